/*
 * Plays the part of keyboard, mouse, joysticks, window, sound, music, messages and settings purely
 * in memory. A script feeds input in through calls such as Press, Attach and Unplug, and the
 * program reads it back through the same seams it uses on a real machine; what the program does in
 * return, such as rumbles, frames, music calls and messages, is kept for inspection. Sound is
 * silent, but its position moves with the clock's milliseconds, so buffers still play, loop and
 * end. HeadlessMachine::Install connects all of it to gMachine.
 */
#include "platform/headless/headless.h"

#include "platform/block_pool.h"

#include <algorithm>
#include <cstdio>

namespace platform {

// --- keyboard -------------------------------------------------------------

bool ScriptedKeyboard::ReadState(std::array<uint8_t, 256>& state) {
    if (!acquired_) return false;
    state = state_;
    return true;
}

int ScriptedKeyboard::ReadEvents(KeyEvent* out, int max) {
    // -1 means the keyboard is not acquired; the events stay queued.
    if (!acquired_) return -1;
    return TakeEvents(events_, out, max);
}

// Updates the state and the event queue together, so both ways of reading agree. Repeats are not
// filtered: two presses in a row queue two events.
void ScriptedKeyboard::Press(uint8_t code, uint32_t milliseconds) {
    state_[code] = 0x80;
    events_.push_back({code, true, milliseconds});
}

void ScriptedKeyboard::Release(uint8_t code, uint32_t milliseconds) {
    state_[code] = 0;
    events_.push_back({code, false, milliseconds});
}

// --- mouse ----------------------------------------------------------------

void ScriptedMouse::Press(int button, uint32_t milliseconds) {
    // at() throws for a button that does not exist, before any event is queued.
    buttons_.at(button) = 0x80;
    events_.push_back({button, true, milliseconds});
}

void ScriptedMouse::Release(int button, uint32_t milliseconds) {
    buttons_.at(button) = 0;
    events_.push_back({button, false, milliseconds});
}

// --- joysticks ------------------------------------------------------------

int ScriptedJoysticks::Attach(const std::string& name, uint8_t identityByte, int buttons, bool rumble) {
    Device device;
    device.info.name = name;
    // All 16 bytes get the same value, so devices need different identity bytes to be told apart;
    // among plugged ones that share it, IndexOf finds the first.
    device.info.identity.fill(identityByte);
    // Held to the size of JoystickState's button array, so that each button listed by Features has
    // a place in the state.
    device.buttons = std::clamp(buttons, 0, static_cast<int>(JoystickState{}.buttons.size()));
    device.rumble = rumble;
    devices_.push_back(device);
    ++plugging_;
    return Count() - 1;
}

// The entry is only marked, not erased, so the indexes of the other devices, which are also their
// handles, stay valid. plugging_ rises only on a real change: unplugging twice counts once.
void ScriptedJoysticks::Unplug(int index) {
    if (!devices_.at(index).plugged) return;
    devices_[index].plugged = false;
    ++plugging_;
}

void ScriptedJoysticks::Plug(int index) {
    if (devices_.at(index).plugged) return;
    devices_[index].plugged = true;
    ++plugging_;
}

std::vector<JoystickInfo> ScriptedJoysticks::List() {
    std::vector<JoystickInfo> list;
    for (const Device& device : devices_)
        if (device.plugged) list.push_back(device.info);
    return list;
}

// Unplugged devices are passed over, so Open and Features treat them as unknown.
int ScriptedJoysticks::IndexOf(const std::array<uint8_t, 16>& identity) const {
    for (size_t i = 0; i < devices_.size(); ++i)
        if (devices_[i].plugged && devices_[i].info.identity == identity) return static_cast<int>(i);
    return -1;
}

JoystickFeatures ScriptedJoysticks::Features(const std::array<uint8_t, 16>& identity) {
    JoystickFeatures features;
    const int index = IndexOf(identity);
    if (index < 0) return features;
    // Numbers start at 0 but names at 1: button 0 is "Button 1".
    for (int button = 0; button < devices_[index].buttons; ++button)
        features.buttons.push_back({button, "Button " + std::to_string(button + 1)});
    features.rumble = devices_[index].rumble;
    return features;
}

int ScriptedJoysticks::Open(const std::array<uint8_t, 16>& identity) { return IndexOf(identity); }

bool ScriptedJoysticks::Read(int handle, JoystickState& state) {
    // The handle is checked on each read, so reading fails as soon as the device is unplugged and
    // works again with the same handle once it is plugged back in.
    if (handle < 0 || handle >= Count() || !devices_[handle].plugged) return false;
    state = devices_[handle].state;
    return true;
}

void ScriptedJoysticks::Rumble(int handle, int strength, uint32_t milliseconds) {
    // Only a rumble that a plugged device with a motor would feel is recorded; others are dropped
    // silently.
    if (handle < 0 || handle >= Count() || !devices_[handle].plugged || !devices_[handle].rumble) return;
    rumbles.push_back({handle, strength, milliseconds});
}

// --- window messages ------------------------------------------------------

bool ScriptedMessageQueue::Take(WindowMessage& message) {
    if (queue_.empty()) return false;
    message = queue_.front();
    queue_.pop_front();
    return true;
}

// --- display --------------------------------------------------------------

bool MemoryDisplay::OpenWindow(int width, int height) {
    // A refused opening changes nothing: a display that was open before stays as it was.
    if (failOpen) return false;
    open_ = true;
    fullScreen_ = false;
    last_ = Surface8(width, height);
    return true;
}

bool MemoryDisplay::OpenFullScreen(int width, int height) {
    if (!OpenWindow(width, height)) return false;
    // Has to follow OpenWindow, which sets fullScreen_ to false.
    fullScreen_ = true;
    return true;
}

void MemoryDisplay::Present(const Surface8& frame) {
    // Frames shown while the display is closed are neither kept nor counted.
    if (!open_) return;
    last_ = frame;
    ++presents_;
}

// --- sound ----------------------------------------------------------------

namespace {

// One set of samples serves a buffer and all its duplicates, and is freed with the last of them.
struct SharedSamples {
    PcmFormat format;
    std::vector<uint8_t> bytes;
};

// Made on first use and never ended: a buffer may outlive everything else.
SharedBlockPool& CopyBlocks() {
    static auto* pool = new SharedBlockPool();
    return *pool;
}

class SilentBuffer : public SoundBuffer {
public:
    // A copy is made each time an object starts a sound: the memory of
    // ended copies is reused.
    static void* operator new(std::size_t size) { return CopyBlocks().Take(size); }
    // The pool needs the size the block was taken with. Deleting through a SoundBuffer pointer
    // passes SilentBuffer's size as long as the base destructor is virtual.
    static void operator delete(void* block, std::size_t size) noexcept { CopyBlocks().GiveBack(block, size); }

    // The clock is held by reference and must outlive the buffer.
    SilentBuffer(Clock& clock, std::shared_ptr<const SharedSamples> samples)
        : clock_(clock), samples_(std::move(samples)) {}

    void Play(bool looping) override {
        // Playing again goes on from the current position. A looping buffer
        // told to play once goes on from where it is in the loop to the end.
        if (IsPlaying()) offset_ = Position();
        // start_ moves only after offset_ has taken in the time already played, which would
        // otherwise be lost.
        start_ = clock_.Milliseconds();
        playing_ = true;
        looping_ = looping;
    }
    void Stop() override {
        // Read while playing_ is still true; afterwards Position would return the old offset_
        // without the time played since.
        offset_ = Position();
        playing_ = false;
    }
    bool IsPlaying() const override {
        Advance();
        return playing_;
    }
    uint32_t Position() const override {
        Advance();
        if (!playing_) return offset_;
        return Wrap(Travelled());
    }
    void SetPosition(uint32_t bytes) override {
        // A position past the end becomes the end, where a playing buffer that does not loop stops
        // at the next query.
        offset_ = std::min(bytes, Size());
        start_ = clock_.Milliseconds();
    }
    void SetVolume(int) override {}
    void SetPan(int) override {}
    uint32_t Size() const override { return static_cast<uint32_t>(samples_->bytes.size()); }

    std::shared_ptr<const SharedSamples> Samples() const { return samples_; }

private:
    uint64_t BytesPerSecond() const {
        return uint64_t(samples_->format.samplesPerSecond) * samples_->format.BlockAlign();
    }
    // Worked out in 64 bits, then capped. At 44100 bytes a second, 500 ms give 44100 * 500 / 1000
    // = 22050 bytes.
    uint32_t BytesForElapsed(uint32_t ms) const {
        return static_cast<uint32_t>(std::min<uint64_t>(BytesPerSecond() * ms / 1000, UINT32_MAX));
    }
    // The byte position reached: where playing started plus the bytes the
    // clock has moved through since.
    uint64_t Travelled() const { return uint64_t(offset_) + BytesForElapsed(clock_.Milliseconds() - start_); }
    // With 1000 bytes of sound and 2500 travelled, a looping buffer is at 500 and any other at
    // 1000. The test for an empty buffer avoids a remainder by zero.
    uint32_t Wrap(uint64_t bytes) const {
        const uint32_t size = Size();
        if (size == 0) return 0;
        return static_cast<uint32_t>(looping_ ? bytes % size : std::min<uint64_t>(bytes, size));
    }
    // A buffer that is not looping stops by itself at its end, and its
    // position then reads 0.
    void Advance() const {
        // No timer ends a sound: the end is noticed when somebody asks, which is why const queries
        // change playing_ and offset_. An empty buffer that does not loop ends at the first query.
        if (!playing_ || looping_) return;
        if (Travelled() >= Size()) {
            playing_ = false;
            offset_ = 0;
        }
    }

    Clock& clock_;
    std::shared_ptr<const SharedSamples> samples_;
    mutable bool playing_ = false;
    bool looping_ = false;
    // The clock reading offset_ belongs to. Unsigned subtraction keeps the elapsed time right when
    // the clock wraps: from 0xFFFFFFF0 to 0x10 is 32 ms.
    uint32_t start_ = 0;
    mutable uint32_t offset_ = 0;
};

}  // namespace

std::unique_ptr<SoundBuffer> SilentSoundDevice::CreateBuffer(const PcmFormat& format, const uint8_t* samples,
                                                             uint32_t bytes) {
    auto shared = std::make_shared<SharedSamples>();
    shared->format = format;
    // The samples are copied, so the caller's array need not outlive this call.
    shared->bytes.assign(samples, samples + bytes);
    return std::make_unique<SilentBuffer>(clock_, std::move(shared));
}

std::unique_ptr<SoundBuffer> SilentSoundDevice::Duplicate(const SoundBuffer& original) {
    // Only this device's own kind of buffer can be duplicated. The duplicate shares the samples
    // but starts stopped at position 0, whatever the original is doing.
    const auto* silent = dynamic_cast<const SilentBuffer*>(&original);
    if (!silent) return nullptr;
    return std::make_unique<SilentBuffer>(clock_, silent->Samples());
}

// --- music ----------------------------------------------------------------

bool RecordingMusic::Open(const char* path) {
    // Logged before the outcome is known, so failed openings appear too. path must not be null.
    calls.push_back(std::string("open ") + path);
    open_ = !failOpen;
    return open_;
}

bool RecordingMusic::PlayFromStart() {
    calls.push_back("play");
    return open_;
}

// --- messages -------------------------------------------------------------

void MessageLog::Add(Entry::Kind kind, std::string_view text) {
    entries.push_back({kind, std::string(text)});
    // A string_view need not end in a zero byte, so its length is passed along.
    if (echoToStderr) std::fprintf(stderr, "%.*s\n", static_cast<int>(text.size()), text.data());
}

// --- settings -------------------------------------------------------------

std::string MemorySettings::KeyOf(std::string_view section, std::string_view name) {
    // Section "Sound" and name "Volume" give the key "Sound/Volume".
    std::string key(section);
    key += '/';
    key += name;
    return key;
}

std::optional<int> MemorySettings::ReadInt(std::string_view section, std::string_view name) {
    auto it = values_.find(KeyOf(section, name));
    // Also empty when the key was last written as a string or binary value.
    return it == values_.end() ? std::nullopt : it->second.integer;
}

std::optional<std::string> MemorySettings::ReadString(std::string_view section, std::string_view name) {
    auto it = values_.find(KeyOf(section, name));
    return it == values_.end() ? std::nullopt : it->second.text;
}

std::optional<std::vector<uint8_t>> MemorySettings::ReadBinary(std::string_view section, std::string_view name) {
    auto it = values_.find(KeyOf(section, name));
    return it == values_.end() ? std::nullopt : it->second.bytes;
}

void MemorySettings::WriteInt(std::string_view section, std::string_view name, int value) {
    // Replaces the whole Value, so a key holds one type at a time and an earlier string or binary
    // value is gone.
    values_[KeyOf(section, name)] = Value{value, std::nullopt, std::nullopt};
}

void MemorySettings::WriteString(std::string_view section, std::string_view name, std::string_view value) {
    values_[KeyOf(section, name)] = Value{std::nullopt, std::string(value), std::nullopt};
}

void MemorySettings::WriteBinary(std::string_view section, std::string_view name, const std::vector<uint8_t>& value) {
    values_[KeyOf(section, name)] = Value{std::nullopt, std::nullopt, value};
}

// --- all together ---------------------------------------------------------

void HeadlessMachine::Install() {
    // gMachine receives pointers to this object's members, so the object must stay alive and in
    // place while they are in use.
    gMachine.clock = &clock;
    gMachine.display = &display;
    gMachine.keyboard = &keyboard;
    gMachine.mouse = &mouse;
    gMachine.joysticks = &joysticks;
    gMachine.messageQueue = &messageQueue;
    gMachine.sound = &sound;
    gMachine.music = &music;
    gMachine.messages = &messages;
    gMachine.settings = &settings;
}

}  // namespace platform
