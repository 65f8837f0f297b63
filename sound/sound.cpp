#include "sound/sound.h"

#include <algorithm>
#include <cstring>

#include "assets/archive_reader.h"
#include "assets/archive_writer.h"
#include "assets/files.h"
#include "assets/output_folder.h"
#include "core/random.h"
#include "platform/platform.h"
#include "services/game_clock.h"
#include "services/report.h"

cSoundState gSound;

namespace {

constexpr const char* kArchive = "Wave.dat";
// Where a wave file with the plain 44-byte header keeps its format block
// and its samples; nothing else of the header is read.
constexpr size_t kFormatOffset = 20;
constexpr size_t kFormatBytes = 18;
constexpr size_t kSamplesOffset = 44;
constexpr uint16_t kPcmTag = 1;
// The ambience is due again up to this many ticks (40 seconds) later.
constexpr int kAmbienceSpread = 2520;

bool SameName(const std::string& a, const char* b) {
    const size_t length = std::strlen(b);
    if (a.size() != length) return false;
    for (size_t i = 0; i < length; ++i) {
        const auto upper = [](unsigned char c) { return c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c; };
        if (upper(static_cast<unsigned char>(a[i])) != upper(static_cast<unsigned char>(b[i]))) return false;
    }
    return true;
}

uint16_t U16At(const uint8_t* p) { return static_cast<uint16_t>(p[0] | p[1] << 8); }
uint32_t U32At(const uint8_t* p) { return uint32_t{p[0]} | uint32_t{p[1]} << 8 | uint32_t{p[2]} << 16 | uint32_t{p[3]} << 24; }

// The formats the sound device plays: PCM, one or two channels of 8 or 16
// bits, 1 Hz to 1 MHz. Anything else is refused where it enters, so that no
// channel count or sample size can reach the arithmetic of a buffer.
bool IsPlayable(const uint8_t* format) {
    const uint16_t channels = U16At(format + 2), bits = U16At(format + 14);
    const uint32_t rate = U32At(format + 4);
    return U16At(format) == kPcmTag && (channels == 1 || channels == 2) && (bits == 8 || bits == 16) && rate >= 1 &&
           rate <= 1000000;
}

// The device, taken from the machine on first need when start-up has not
// done so yet.
platform::SoundDevice* Device() {
    if (!gSound.device && !gSound.soundOff) CreateSoundDevice();
    return gSound.device;
}

}  // namespace

cWAV::cWAV(std::string name, const platform::PcmFormat& format, uint32_t bytes,
           std::unique_ptr<platform::SoundBuffer> buffer)
    : name_(std::move(name)), format_(format), buffer_(std::move(buffer)) {
    const uint32_t frameBytes = std::max<uint32_t>(format.BlockAlign(), 1);
    const uint32_t rate = std::max<uint32_t>(format.samplesPerSecond, 1);
    const uint64_t milliseconds = uint64_t{bytes / frameBytes} * 1000 / rate;
    lengthTicks_ = static_cast<int32_t>((milliseconds + 15) / 16);
}

cWAV::~cWAV() = default;

void ResetSound() {
    FreeSoundArchive();
    gSound = cSoundState{};
}

void CreateSoundDevice() {
    if (gSound.soundOff) return;
    gSound.device = platform::gMachine.sound;
    if (!gSound.device) gSound.soundOff = 1;
}

cStatus OpenSoundDevice() {
    if (gSound.soundOff) return {};
    if (gSound.startOutput && !gSound.startOutput()) return cStatus::Failure("Unable to create primary sound buffer");
    gSound.outputRunning = true;
    return {};
}

void CloseSoundDevice() {
    if (gSound.outputRunning && gSound.stopOutput) gSound.stopOutput();
    gSound.outputRunning = false;
    gSound.device = nullptr;
}

cStatus BuildSoundArchive() { return BuildArchiveOfFiles(kArchive, "Wav", "*.WAV", WaveFileRecord); }

cStatus AddWaveFile(const char* path, const char* title) {
    const cResult<cRecordWriter> record = WaveFileRecord(path, title);
    if (!record) return record.Status();
    return AppendRecord(kArchive, *record);  // "Unable to open Wave.dat"
}

cResult<cRecordWriter> WaveFileRecord(const char* path, const char* title) {
    size_t length = 0;
    const cResult<cFileBytes> file = ReadWholeFile(path, &length);
    if (!file) return file.Status();
    return WaveRecord(file->get(), length, path, title);
}

cResult<cRecordWriter> WaveRecord(const uint8_t* bytes, size_t length, const char* path, const char* title) {
    // A file too short for its header reads zeros where the format would
    // be, never bytes from past its end, and is refused for that format.
    uint8_t format[kFormatBytes] = {};
    if (length > kFormatOffset)
        std::memcpy(format, bytes + kFormatOffset, std::min(kFormatBytes, length - kFormatOffset));
    if (!IsPlayable(format))
        return cStatus::Failure("Wave file %s is not 8 or 16 bit PCM in one or two channels", path);
    const uint32_t size = length > kSamplesOffset ? static_cast<uint32_t>(length - kSamplesOffset) : 0;
    cRecordWriter record(title);
    record.PutBytes(format, kFormatBytes);
    record.PutU32(size);
    if (size) record.PutBytes(bytes + kSamplesOffset, size);
    return record;
}

cStatus LoadSoundArchive() {
    // Read whole, so that no length inside the file can make a record ask
    // for more memory than the file itself holds. "Unable to open Wave.dat".
    size_t length = 0;
    const cResult<cFileBytes> bytes = ReadWholeFile(OutputPath(kArchive).c_str(), &length);
    if (!bytes) return bytes.Status();
    return LoadSoundArchiveFromMemory(bytes->get(), length);
}

cStatus LoadSoundArchiveFromMemory(const uint8_t* bytes, size_t length) {
    platform::SoundDevice* device = Device();
    cArchiveReader reader(bytes, length);
    std::string name;
    while (reader.BeginRecord(&name)) {
        uint8_t format[kFormatBytes] = {};
        reader.Read(format, kFormatBytes);
        uint32_t size = 0;
        reader.ReadU32(&size);
        // A record that the end of the file cuts before its samples has no
        // format to make a buffer with; it is the last one, and is dropped.
        if (reader.Cut()) break;
        const uint8_t* samples = nullptr;
        const uint32_t got = static_cast<uint32_t>(reader.Take(size, &samples));

        platform::PcmFormat pcm;
        pcm.channels = U16At(format + 2);
        pcm.samplesPerSecond = U32At(format + 4);
        pcm.bitsPerSample = U16At(format + 14);
        if (!IsPlayable(format)) {
            if (device) return cStatus::Failure("Unable to create sound buffer");
            continue;  // heard nowhere, so timed as no sound at all
        }
        std::unique_ptr<platform::SoundBuffer> buffer;
        if (device) {
            buffer = device->CreateBuffer(pcm, samples, got);
            if (!buffer) return cStatus::Failure("Unable to create sound buffer");
        }
        (new cWAV(name, pcm, got, std::move(buffer)))->InsertLast(&gSound.waves);
    }
    return {};
}

bool SoundArchiveIsWhole(const uint8_t* bytes, size_t length, const std::vector<std::string>& titles) {
    cArchiveReader reader(bytes, length);
    std::vector<bool> found(titles.size(), false);
    int records = 0;
    std::string entry;
    while (reader.Left() > 0) {
        if (!reader.ReadWholeName(&entry)) return false;
        uint8_t format[kFormatBytes] = {};
        uint32_t size = 0;
        if (reader.Read(format, kFormatBytes) != kFormatBytes || !IsPlayable(format)) return false;
        if (!reader.ReadU32(&size) || reader.Skip(size) != size) return false;
        for (size_t i = 0; i < titles.size(); ++i)
            if (!found[i] && SameArchiveName(entry, titles[i].c_str())) found[i] = true;
        ++records;
    }
    return records > 0 && std::find(found.begin(), found.end(), false) == found.end();
}

cStatus PrepareSoundArchive() {
    // With sound or without, the same archive: its lengths time the
    // world's sounds either way. Only a game without a device may do
    // without sounds at all.
    if (!Device()) {
        if (!FileExists(OutputPath(kArchive).c_str()))
            if (cStatus built = BuildSoundArchive(); !built) return built;
        if (!FileExists(OutputPath(kArchive).c_str())) return {};
    }
    std::vector<std::string> titles;
    for (cLooseFile& file : LooseFiles("Wav", "*.WAV")) titles.push_back(std::move(file.title));
    size_t length = 0;
    const cResult<cFileBytes> bytes =
        ReadWholeArchive(kArchive, &length, BuildSoundArchive,
                         [&titles](const uint8_t* b, size_t l) { return SoundArchiveIsWhole(b, l, titles); });
    if (!bytes) return bytes.Status();
    return LoadSoundArchiveFromMemory(bytes->get(), length);
}

void FreeSoundArchive() {
    if (gSound.waves) cList::DeleteAll(gSound.waves);
}

cResult<cWAV*> FindWave(const char* name) {
    for (cWAV* wave = First<cWAV>(gSound.waves); wave; wave = NextOf(wave))
        if (SameName(wave->Name(), name)) return wave;
    if (gSound.soundOff) return nullptr;
    return cStatus::Failure("Wave file %s not found", name);
}

std::unique_ptr<platform::SoundBuffer> DuplicateWave(const cWAV& wave) {
    platform::SoundDevice* device = Device();
    std::unique_ptr<platform::SoundBuffer> copy = device ? device->Duplicate(wave.Buffer()) : nullptr;
    if (!copy) FatalError("Unable to allocate sound buffer duplicate");
    return copy;
}

std::unique_ptr<platform::SoundBuffer> StartWave(const cWAV& wave, int volume, int pan, bool looping) {
    std::unique_ptr<platform::SoundBuffer> copy = DuplicateWave(wave);
    copy->SetPosition(1);
    copy->SetVolume(volume);
    copy->SetPan(pan);
    copy->Play(looping);
    return copy;
}

void PlayAmbience() {
    const int32_t now = ReadTicks();
    if (!gSound.ambienceStarted) {
        gSound.ambienceStarted = true;
        gSound.nextAmbienceTick = now;
    }
    if (now < gSound.nextAmbienceTick || gSound.soundOff) return;
    const cResult<cWAV*> wave = FindWave(kq::NextRandom(gSound.ambienceRandom) % 2 == 0 ? "ALARM" : "CREAK");
    // The ambience is the game's own: without its waves in the archive the
    // data folder is broken, and play cannot go on.
    if (!wave) FatalError("%s", wave.Message().c_str());
    if (*wave && (*wave)->HasBuffer() && !gSound.muted) {
        platform::SoundBuffer& buffer = (*wave)->Buffer();
        buffer.SetPosition(0);
        buffer.SetVolume(0);
        buffer.Play(false);
    }
    gSound.nextAmbienceTick = now + kq::NextRandom(gSound.ambienceRandom) % kAmbienceSpread;
}
