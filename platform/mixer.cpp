#include "platform/mixer.h"

#include "platform/block_pool.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

namespace platform {

namespace {

// Positions are source frames in 32.32 fixed point, so that any ratio of
// source rate to device rate steps exactly enough for minutes of sound.
constexpr int kFractionBits = 32;
constexpr uint64_t kOneFrame = uint64_t{1} << kFractionBits;
constexpr uint32_t kMaxSourceRate = 1000000;

// The limiter keeps the sum this far below full scale and lets go again
// over about a tenth of a second.
constexpr float kCeiling = 0.98f;
constexpr float kReleaseSeconds = 0.1f;

// The samples of one created buffer, as 16-bit values whatever the source
// layout was, so that one loop per channel count mixes them all. Positions
// are still counted in bytes of the source layout.
struct SampleBlock {
    PcmFormat format;
    uint16_t blockAlign = 0;
    uint32_t bytes = 0;   // as created, including a trailing partial frame
    uint32_t frames = 0;  // whole frames
    uint64_t step = 0;    // source frames per device frame, 32.32
    std::vector<int16_t> pcm;
};

}  // namespace

class MixerBuffer;

struct Mixer::Core {
    explicit Core(int deviceRate)
        : rate(deviceRate), release(1.0f - std::exp(-1.0f / (kReleaseSeconds * float(deviceRate)))) {}

    const int rate;
    std::mutex mutex;  // every buffer's play state and the playing list
    MixerBuffer* playing = nullptr;

    std::mutex musicMutex;
    MusicSource* music = nullptr;
    float musicGain = 1.0f;

    // Used by Mix alone, which only one thread calls at a time.
    const float release;
    float limiterGain = 1.0f;
    float sum[kBlockFrames * 2] = {};
    float musicFrames[kBlockFrames * 2] = {};
};

float GainOfHundredths(int hundredthsOfDecibel) {
    if (hundredthsOfDecibel <= -10000) return 0.0f;
    if (hundredthsOfDecibel >= 0) return 1.0f;
    return static_cast<float>(std::pow(10.0, hundredthsOfDecibel / 2000.0));
}

namespace {

// Made on first use and never ended: a buffer may outlive everything else.
SharedBlockPool& CopyBlocks() {
    static auto* pool = new SharedBlockPool();
    return *pool;
}

}  // namespace

class MixerBuffer : public SoundBuffer {
public:
    // A copy is made each time an object starts a sound: the memory of
    // ended copies is reused.
    static void* operator new(std::size_t size) { return CopyBlocks().Take(size); }
    static void operator delete(void* block, std::size_t size) noexcept { CopyBlocks().GiveBack(block, size); }

    MixerBuffer(std::shared_ptr<Mixer::Core> core, std::shared_ptr<const SampleBlock> block)
        : core_(std::move(core)), block_(std::move(block)) {}

    ~MixerBuffer() override {
        std::lock_guard lock(core_->mutex);
        UnlinkLocked();
    }

    void Play(bool looping) override {
        std::lock_guard lock(core_->mutex);
        looping_ = looping;
        playing_ = true;
        if (!linked_) LinkLocked();
    }

    // Stopping keeps the position: playing again goes on from there.
    void Stop() override {
        std::lock_guard lock(core_->mutex);
        playing_ = false;
        UnlinkLocked();
    }

    bool IsPlaying() const override {
        std::lock_guard lock(core_->mutex);
        return playing_;
    }

    uint32_t Position() const override {
        std::lock_guard lock(core_->mutex);
        const uint64_t frame = std::min<uint64_t>(position_ >> kFractionBits, block_->frames);
        const uint64_t bytes = frame * block_->blockAlign + partialBytes_;
        return static_cast<uint32_t>(std::min<uint64_t>(bytes, block_->bytes));
    }

    // A byte position inside a frame is kept as set until the buffer plays
    // on into the next frame; a caller can then tell its own mark (such as
    // 1) from the 0 of a buffer that has stopped by itself.
    void SetPosition(uint32_t bytes) override {
        std::lock_guard lock(core_->mutex);
        bytes = std::min(bytes, block_->bytes);
        const uint32_t frame = std::min(bytes / block_->blockAlign, block_->frames);
        position_ = uint64_t{frame} << kFractionBits;
        partialBytes_ = bytes - frame * block_->blockAlign;
    }

    void SetVolume(int hundredthsOfDecibel) override {
        std::lock_guard lock(core_->mutex);
        volume_ = std::clamp(hundredthsOfDecibel, -10000, 0);
        UpdateGainsLocked();
    }

    void SetPan(int pan) override {
        std::lock_guard lock(core_->mutex);
        pan_ = std::clamp(pan, -10000, 10000);
        UpdateGainsLocked();
    }

    uint32_t Size() const override { return block_->bytes; }

    // A fresh buffer over the same samples, with this one's volume and pan.
    std::unique_ptr<MixerBuffer> Copy() const {
        auto copy = std::make_unique<MixerBuffer>(core_, block_);
        std::lock_guard lock(core_->mutex);
        copy->volume_ = volume_;
        copy->pan_ = pan_;
        copy->left_ = left_;
        copy->right_ = right_;
        return copy;
    }

    const Mixer::Core* Owner() const { return core_.get(); }

    // Adds this buffer's next frames to sum; false when it has stopped by
    // itself, after which it reads position 0. Called with the lock held.
    bool MixLocked(float* sum, int frames) {
        const uint64_t before = position_ >> kFractionBits;
        const bool goesOn = block_->format.channels == 2 ? MixFrames<2>(sum, frames) : MixFrames<1>(sum, frames);
        if (!goesOn) {
            playing_ = false;
            position_ = 0;
            partialBytes_ = 0;
        } else if ((position_ >> kFractionBits) != before) {
            partialBytes_ = 0;
        }
        return goesOn;
    }

    void UnlinkLocked() {
        if (!linked_) return;
        if (prev_) prev_->next_ = next_;
        else core_->playing = next_;
        if (next_) next_->prev_ = prev_;
        prev_ = next_ = nullptr;
        linked_ = false;
    }

    MixerBuffer* NextPlaying() const { return next_; }

private:
    void LinkLocked() {
        prev_ = nullptr;
        next_ = core_->playing;
        if (next_) next_->prev_ = this;
        core_->playing = this;
        linked_ = true;
    }

    void UpdateGainsLocked() {
        const float base = GainOfHundredths(volume_);
        left_ = base * (pan_ > 0 ? GainOfHundredths(-pan_) : 1.0f);
        right_ = base * (pan_ < 0 ? GainOfHundredths(pan_) : 1.0f);
    }

    // One loop per channel count. Frames whose successor lies inside the
    // block go through the tight loop; the last frame of the block is
    // interpolated towards the first (looping) or held (playing once).
    template <int Channels>
    bool MixFrames(float* sum, int frames) {
        const SampleBlock& block = *block_;
        const int16_t* pcm = block.pcm.data();
        const uint64_t end = uint64_t{block.frames} << kFractionBits;
        const uint64_t step = block.step;
        const float left = left_ * (1.0f / 32768.0f);
        const float right = right_ * (1.0f / 32768.0f);
        constexpr float kFraction = 1.0f / float(1 << 24);
        if (block.frames == 0) return false;
        uint64_t position = position_;
        int done = 0;
        while (done < frames) {
            if (position >= end) {
                if (!looping_) {
                    position_ = position;
                    return false;
                }
                position %= end;
            }
            const uint64_t inner = end - kOneFrame;  // positions whose next frame exists
            if (position < inner) {
                const uint64_t fit = (inner - position - 1) / step + 1;
                const int run = static_cast<int>(std::min<uint64_t>(fit, uint64_t(frames - done)));
                float* out = sum + 2 * done;
                for (int i = 0; i < run; ++i) {
                    const uint32_t index = static_cast<uint32_t>(position >> kFractionBits);
                    const float f = float(static_cast<uint32_t>(position) >> 8) * kFraction;
                    if constexpr (Channels == 1) {
                        const float a = pcm[index], b = pcm[index + 1];
                        const float x = a + (b - a) * f;
                        out[2 * i] += x * left;
                        out[2 * i + 1] += x * right;
                    } else {
                        const int16_t* s = pcm + 2 * size_t{index};
                        const float l = s[0] + (s[2] - s[0]) * f;
                        const float r = s[1] + (s[3] - s[1]) * f;
                        out[2 * i] += l * left;
                        out[2 * i + 1] += r * right;
                    }
                    position += step;
                }
                done += run;
                continue;
            }
            // The last frame of the block.
            const uint32_t index = block.frames - 1;
            const uint32_t next = looping_ ? 0 : index;
            const float f = float(static_cast<uint32_t>(position) >> 8) * kFraction;
            const int16_t* a = pcm + size_t{index} * Channels;
            const int16_t* b = pcm + size_t{next} * Channels;
            const float l = a[0] + (b[0] - a[0]) * f;
            const float r = Channels == 2 ? a[1] + (b[1] - a[1]) * f : l;
            sum[2 * done] += l * left;
            sum[2 * done + 1] += r * right;
            position += step;
            ++done;
        }
        position_ = position;
        return true;
    }

    std::shared_ptr<Mixer::Core> core_;
    std::shared_ptr<const SampleBlock> block_;

    // Guarded by core_->mutex.
    uint64_t position_ = 0;
    uint32_t partialBytes_ = 0;
    bool playing_ = false;
    bool looping_ = false;
    int volume_ = 0;
    int pan_ = 0;
    float left_ = 1.0f;
    float right_ = 1.0f;
    bool linked_ = false;
    MixerBuffer* prev_ = nullptr;
    MixerBuffer* next_ = nullptr;
};

Mixer::Mixer(int deviceRate) : core_(std::make_shared<Core>(std::max(deviceRate, 1))) {}

Mixer::~Mixer() = default;

int Mixer::DeviceRate() const { return core_->rate; }

std::unique_ptr<SoundBuffer> Mixer::CreateBuffer(const PcmFormat& format, const uint8_t* samples, uint32_t bytes) {
    if (format.channels != 1 && format.channels != 2) return nullptr;
    if (format.bitsPerSample != 8 && format.bitsPerSample != 16) return nullptr;
    if (format.samplesPerSecond == 0 || format.samplesPerSecond > kMaxSourceRate) return nullptr;
    if (bytes > 0 && samples == nullptr) return nullptr;

    auto block = std::make_shared<SampleBlock>();
    block->format = format;
    block->blockAlign = format.BlockAlign();
    block->bytes = bytes;
    block->frames = bytes / block->blockAlign;
    block->step = (uint64_t{format.samplesPerSecond} << kFractionBits) / uint64_t(core_->rate);
    if (block->step == 0) block->step = 1;
    const size_t values = size_t{block->frames} * format.channels;
    block->pcm.resize(values);
    if (format.bitsPerSample == 8) {
        for (size_t i = 0; i < values; ++i) block->pcm[i] = static_cast<int16_t>((int(samples[i]) - 128) * 256);
    } else {
        for (size_t i = 0; i < values; ++i)
            block->pcm[i] = static_cast<int16_t>(uint16_t(samples[2 * i]) | uint16_t(samples[2 * i + 1]) << 8);
    }
    return std::make_unique<MixerBuffer>(core_, std::move(block));
}

std::unique_ptr<SoundBuffer> Mixer::Duplicate(const SoundBuffer& original) {
    const auto* ours = dynamic_cast<const MixerBuffer*>(&original);
    if (!ours || ours->Owner() != core_.get()) return nullptr;
    return ours->Copy();
}

void Mixer::SetMusicSource(MusicSource* source) {
    std::lock_guard lock(core_->musicMutex);
    core_->music = source;
}

void Mixer::SetMusicGain(float gain) {
    std::lock_guard lock(core_->musicMutex);
    core_->musicGain = gain;
}

int Mixer::PlayingCount() const {
    std::lock_guard lock(core_->mutex);
    int count = 0;
    for (MixerBuffer* b = core_->playing; b; b = b->NextPlaying()) ++count;
    return count;
}

void Mixer::Mix(int16_t* out, int frames) {
    Core& core = *core_;
    while (frames > 0) {
        const int block = std::min(frames, kBlockFrames);
        float* sum = core.sum;
        std::memset(sum, 0, sizeof(float) * 2 * size_t(block));
        {
            std::lock_guard lock(core.mutex);
            MixerBuffer* b = core.playing;
            while (b) {
                MixerBuffer* next = b->NextPlaying();
                if (!b->MixLocked(sum, block)) b->UnlinkLocked();
                b = next;
            }
        }
        {
            std::lock_guard lock(core.musicMutex);
            if (core.music) {
                core.music->Render(core.musicFrames, block);
                const float gain = core.musicGain;
                for (int i = 0; i < 2 * block; ++i) sum[i] += core.musicFrames[i] * gain;
            }
        }
        // The peak limiter: the gain drops at once to what keeps this frame
        // under the ceiling and recovers slowly, so that a crowd of voices
        // is turned down instead of being clipped into noise.
        float gain = core.limiterGain;
        for (int i = 0; i < block; ++i) {
            const float l = sum[2 * i], r = sum[2 * i + 1];
            const float peak = std::max(std::fabs(l), std::fabs(r));
            const float allowed = peak > kCeiling ? kCeiling / peak : 1.0f;
            gain = std::min(allowed, gain + (1.0f - gain) * core.release);
            const long left = std::lrint(l * gain * 32767.0f);
            const long right = std::lrint(r * gain * 32767.0f);
            out[2 * i] = static_cast<int16_t>(std::clamp(left, -32768L, 32767L));
            out[2 * i + 1] = static_cast<int16_t>(std::clamp(right, -32768L, 32767L));
        }
        core.limiterGain = gain;
        out += 2 * block;
        frames -= block;
    }
}

}  // namespace platform
