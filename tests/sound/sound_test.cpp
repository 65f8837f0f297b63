/*
 * Follows sound from loose wave files to playing buffers: the builder packs the folder Wav into
 * Wave.dat, the loader turns its records into cWAV objects in gSound.waves, FindWave looks names
 * up in that list, and StartWave or PlayAmbience makes them heard. The helpers at the top assemble
 * wave files and archive records byte by byte, so expected contents can be compared whole. File
 * names are relative, so the fixture moves the process into its temporary folder. Buffers come
 * from platform::gMachine.sound, which has to be set before an archive is loaded.
 */
#include "sound/sound.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "core/random.h"
#include "platform/mixer.h"
#include "services/game_clock.h"
#include "services/report.h"
#include "tests/support/game_test.h"

namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<uint8_t>;

// Low byte first whatever the host's own order: 0xBEEF becomes EF BE.
void PutU16(Bytes& out, uint16_t v) {
    out.push_back(uint8_t(v));
    out.push_back(uint8_t(v >> 8));
}
void PutU32(Bytes& out, uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(uint8_t(v >> (8 * i)));
}
void PutText(Bytes& out, const std::string& text) { out.insert(out.end(), text.begin(), text.end()); }

// The 18 bytes of a wave format block; the extra-size field holds a marker
// so that tests can see it is copied as it stands.
Bytes FormatBlock(uint16_t channels, uint32_t rate, uint16_t bits, uint16_t tag = 1, uint16_t extra = 0xBEEF) {
    Bytes out;
    // Bytes per frame, multiplied in 32 bits since two uint16_t would be promoted to int and could
    // overflow. Two channels of 8 bits give 2; 65535 channels of 65535 bits give 536854528, of
    // which the cast keeps 49152.
    const uint16_t align = static_cast<uint16_t>(uint32_t{channels} * bits / 8);
    PutU16(out, tag);
    PutU16(out, channels);
    PutU32(out, rate);
    PutU32(out, rate * align);
    PutU16(out, align);
    PutU16(out, bits);
    PutU16(out, extra);
    return out;
}

// A wave file with the plain 44-byte header.
Bytes WaveFile(uint16_t channels, uint32_t rate, uint16_t bits, const Bytes& samples) {
    Bytes out;
    PutText(out, "RIFF");
    PutU32(out, static_cast<uint32_t>(36 + samples.size()));
    PutText(out, "WAVEfmt ");
    PutU32(out, 16);
    const Bytes format = FormatBlock(channels, rate, bits);
    out.insert(out.end(), format.begin(), format.end() - 2);  // the header's format chunk has 16 bytes
    PutText(out, "data");
    PutU32(out, static_cast<uint32_t>(samples.size()));
    out.insert(out.end(), samples.begin(), samples.end());
    return out;
}

// One archive record: name length, name without a terminator, the 18 format bytes, sample size,
// samples. The size is passed separately so that tests can announce more than there is.
Bytes Record(const std::string& name, const Bytes& format, uint32_t size, const Bytes& samples) {
    Bytes out;
    PutU32(out, static_cast<uint32_t>(name.size()));
    PutText(out, name);
    out.insert(out.end(), format.begin(), format.end());
    PutU32(out, size);
    out.insert(out.end(), samples.begin(), samples.end());
    return out;
}

// Takes the left side as a copy, so that kGood stays intact when records are appended to it.
Bytes operator+(Bytes a, const Bytes& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

void WriteFile(const fs::path& path, const Bytes& bytes) {
    if (path.has_parent_path()) fs::create_directories(path.parent_path());
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// A file that is not there reads as empty, the same as an empty one.
Bytes ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::vector<std::string> WaveNames() {
    std::vector<std::string> names;
    for (cWAV* wave = First<cWAV>(gSound.waves); wave; wave = NextOf(wave)) names.push_back(wave->Name());
    return names;
}

// Runs each test in its own data folder with fresh sound state.
class SoundTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        // The working directory belongs to the process: it is kept here and put back in TearDown
        // before the base class has its turn.
        previous_ = fs::current_path();
        fs::current_path(TempDir());
    }
    void TearDown() override {
        fs::current_path(previous_);
        GameTest::TearDown();
    }
    // Wave.dat holding these records, loaded.
    void Load(const Bytes& archive) {
        WriteFile("Wave.dat", archive);
        EXPECT_TRUE(Succeeded(LoadSoundArchive()));
    }

private:
    fs::path previous_;
};

TEST_F(SoundTest, BuildingWritesOneRecordPerWaveFileSubfoldersFirst) {
    const Bytes a = WaveFile(1, 22050, 16, {1, 2, 3, 4});
    const Bytes b = WaveFile(2, 11025, 8, {9, 8});
    WriteFile("Wav/Alarm.WAV", a);
    WriteFile("Wav/Inner/creak.wav", b);
    WriteFile("Wav/Empty.WAV", WaveFile(1, 8000, 8, {}));
    WriteFile("Wav/notes.txt", {1, 2, 3});
    ASSERT_TRUE(Succeeded(BuildSoundArchive()));

    // The archive holds 18 bytes from offset 20, but the header's format chunk ends after 16. The
    // last two are therefore the "da" of the following "data" and land in the extra-size field.
    const Bytes fa(a.begin() + 20, a.begin() + 38);
    const Bytes fb(b.begin() + 20, b.begin() + 38);
    const Bytes empty = WaveFile(1, 8000, 8, {});
    const Bytes fe(empty.begin() + 20, empty.begin() + 38);
    // The name loses its extension and keeps its case. Both .WAV and .wav are taken, notes.txt is
    // skipped, and a wave without samples still gets its record.
    const Bytes expected =
        Record("creak", fb, 2, {9, 8}) + Record("Alarm", fa, 4, {1, 2, 3, 4}) + Record("Empty", fe, 0, {});
    EXPECT_EQ(ReadFile("Wave.dat"), expected);
}

TEST_F(SoundTest, BuildingReplacesAnArchiveThatIsThere) {
    WriteFile("Wave.dat", {7, 7});
    const Bytes a = WaveFile(1, 22050, 8, {5});
    WriteFile("Wav/A.WAV", a);
    ASSERT_TRUE(Succeeded(BuildSoundArchive()));
    EXPECT_EQ(ReadFile("Wave.dat"), Record("A", Bytes(a.begin() + 20, a.begin() + 38), 1, {5}));
    EXPECT_FALSE(fs::exists("Wave.dat.building"));
}

// What the device cannot play is refused where it enters, naming the file:
// no channel count or sample size reaches a buffer's arithmetic, and the
// archive that was there stays as it was.
TEST_F(SoundTest, WaveFilesTheDeviceCannotPlayAreRefusedByName) {
    const Bytes shorterThanItsHeader(30, 0x11);
    const struct {
        const char* what;
        Bytes file;
    } cases[] = {
        {"shorter than its header", shorterThanItsHeader},
        {"not PCM", WaveFile(1, 22050, 16, {}) + Bytes{}},
        {"three channels", WaveFile(3, 22050, 16, {0, 0, 0, 0, 0, 0})},
        {"twelve bits", WaveFile(1, 22050, 12, {0, 0})},
        {"no rate", WaveFile(1, 0, 16, {0, 0})},
        {"channels times bits past 16 bits", WaveFile(65535, 22050, 65535, {0, 0})},
    };
    WriteFile("Wave.dat", {7, 7});
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Bytes file = c.file;
        if (std::string(c.what) == "not PCM") file[20] = 3;  // IEEE floating point
        WriteFile("Wav/BAD.WAV", file);
        EXPECT_EQ(BuildSoundArchive().Message(), "Wave file Wav/BAD.WAV is not 8 or 16 bit PCM in one or two channels");
        EXPECT_EQ(ReadFile("Wave.dat"), (Bytes{7, 7}));
        EXPECT_FALSE(fs::exists("Wave.dat.building"));
    }
}

TEST_F(SoundTest, LoadingMakesOneWavePerRecordInArchiveOrder) {
    const Bytes samples16 = {0x10, 0x27, 0xf0, 0xd8};
    Load(Record("SPLASH", FormatBlock(1, 22050, 16), 4, samples16) + Record("Stereo", FormatBlock(2, 11025, 8), 2, {1, 2}) +
         Record("SPLASH", FormatBlock(1, 8000, 8), 1, {3}) + Record("", FormatBlock(1, 8000, 8), 0, {}));
    EXPECT_EQ(WaveNames(), (std::vector<std::string>{"SPLASH", "Stereo", "SPLASH", ""}));
    cWAV* first = First<cWAV>(gSound.waves);
    EXPECT_EQ(first->Format().channels, 1);
    EXPECT_EQ(first->Format().samplesPerSecond, 22050u);
    EXPECT_EQ(first->Format().bitsPerSample, 16);
    // Counted in bytes, not samples: 4 bytes hold two 16-bit mono samples.
    EXPECT_EQ(first->Buffer().Size(), 4u);
    EXPECT_EQ(NextOf(first)->Format().channels, 2);
    // The first of two equal names wins, whatever the letter case.
    EXPECT_EQ(*FindWave("splash"), first);
    EXPECT_EQ(*FindWave("STEREO"), NextOf(first));
    EXPECT_EQ(FindWave("CRASH").Message(), "Wave file CRASH not found");
}

struct CorruptCase {
    // Becomes part of the test's name, where GoogleTest accepts only letters, digits and
    // underscores.
    const char* name;
    Bytes archive;
    std::vector<std::string> waves;
    std::vector<uint32_t> sizes;
};

class SoundCorruptTest : public SoundTest, public ::testing::WithParamInterface<CorruptCase> {};

// Lengths are believed only as far as the file reaches.
TEST_P(SoundCorruptTest, LengthsPastTheEndTakeWhatIsThere) {
    const CorruptCase& c = GetParam();
    // Load itself checks for success, so a damaged archive must load and not fail.
    Load(c.archive);
    EXPECT_EQ(LastStop(), "");
    EXPECT_EQ(WaveNames(), c.waves);
    std::vector<uint32_t> sizes;
    for (cWAV* wave = First<cWAV>(gSound.waves); wave; wave = NextOf(wave)) sizes.push_back(wave->Buffer().Size());
    EXPECT_EQ(sizes, c.sizes);
}

const Bytes kGood = Record("GOOD", FormatBlock(1, 22050, 8), 3, {1, 2, 3});

// A record is kept once its size field is complete: HUGE announces 0xFFFFFFF0 bytes, has 2 and
// gets a buffer of 2. A file that ends within the name length, name, format or size yields no wave
// for that record, and the good one before it stays.
INSTANTIATE_TEST_SUITE_P(
    Archives, SoundCorruptTest,
    ::testing::Values(
        CorruptCase{"Empty", {}, {}, {}},
        CorruptCase{"SizePastTheEnd", kGood + Record("HUGE", FormatBlock(1, 22050, 8), 0xFFFFFFF0u, {4, 5}),
                    {"GOOD", "HUGE"}, {3, 2}},
        CorruptCase{"NameLengthPastTheEnd", kGood + Bytes{0xFF, 0xFF, 0xFF, 0x7F, 'A', 'B'}, {"GOOD"}, {3}},
        CorruptCase{"EmptyRecordAtTheEnd", kGood + Record("NONE", FormatBlock(1, 22050, 8), 0, {}), {"GOOD", "NONE"}, {3, 0}},
        CorruptCase{"CutInsideTheFormat", kGood + Bytes{4, 0, 0, 0, 'H', 'A', 'L', 'F', 1, 0, 1, 0, 0x22}, {"GOOD"}, {3}},
        CorruptCase{"CutInsideTheName", kGood + Bytes{4, 0, 0, 0, 'H', 'A'}, {"GOOD"}, {3}},
        CorruptCase{"CutInsideTheSize", kGood + Bytes{1, 0, 0, 0, 'X'} + FormatBlock(1, 22050, 8) + Bytes{9, 0},
                    {"GOOD"}, {3}},
        CorruptCase{"ShortNameLengthAtTheEnd", kGood + Bytes{1, 0}, {"GOOD"}, {3}}),
    [](const auto& info) { return std::string(info.param.name); });

struct RefusedCase {
    const char* name;
    Bytes format;
};

class SoundRefusedTest : public SoundTest, public ::testing::WithParamInterface<RefusedCase> {};

// Samples that our mixer cannot play are refused before any device, even
// the silent one that would take anything, makes a buffer of them.
TEST_P(SoundRefusedTest, AFormatTheDeviceCannotTakeIsRefused) {
    platform::Mixer mixer;
    // The list is built once before the first pass, so its second element is the machine's own
    // device, although the body overwrites gMachine.sound. The last pass thereby puts that device
    // back before the mixer is gone.
    for (platform::SoundDevice* device : {static_cast<platform::SoundDevice*>(&mixer), platform::gMachine.sound}) {
        ResetSound();
        platform::gMachine.sound = device;
        WriteFile("Wave.dat", Record("ODD", GetParam().format, 4, {0, 0, 0, 0}));
        EXPECT_EQ(LoadSoundArchive().Message(), "Unable to create sound buffer");
    }
}

INSTANTIATE_TEST_SUITE_P(Formats, SoundRefusedTest,
                         ::testing::Values(RefusedCase{"NotPcm", FormatBlock(1, 22050, 16, 3)},
                                           RefusedCase{"ThreeChannels", FormatBlock(3, 22050, 16)},
                                           RefusedCase{"TwelveBits", FormatBlock(1, 22050, 12)},
                                           RefusedCase{"NoRate", FormatBlock(1, 0, 16)},
                                           RefusedCase{"ChannelsTimesBitsPast16Bits", FormatBlock(65535, 22050, 65535)}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SoundTest, AMissingArchiveCannotBeOpened) {
    EXPECT_EQ(LoadSoundArchive().Message(), "Unable to open Wave.dat");
}

// Without a device the game runs silent: no message, no archive opened, no
// wave ever found, and the flag stays for the whole run.
TEST_F(SoundTest, WithoutADeviceSoundIsOffSilently) {
    platform::gMachine.sound = nullptr;
    CreateSoundDevice();
    EXPECT_TRUE(IsSoundOff());
    EXPECT_TRUE(Succeeded(PrepareSoundArchive()));  // neither Wave.dat nor loose waves here: no sounds
    EXPECT_TRUE(Succeeded(OpenSoundDevice()));
    // With sound off a lookup succeeds with a null pointer, whereas with a device an unknown name
    // is a failure. Callers have to expect both.
    EXPECT_EQ(*FindWave("ANYTHING"), nullptr);
    PlayAmbience();
    CloseSoundDevice();
    EXPECT_TRUE(machine.messages.entries.empty());

    platform::gMachine.sound = &machine.sound;
    CreateSoundDevice();
    EXPECT_TRUE(IsSoundOff());
    EXPECT_EQ(gSound.device, nullptr);
}

namespace output {
// Set by the output functions below and shared by the whole program run, so the test clears them
// before it starts.
bool started = false;
bool stopped = false;
bool Starts() { return started = true; }
bool Fails() { return false; }
void Stops() { stopped = true; }
}  // namespace output

TEST_F(SoundTest, OpeningStartsTheOutputAndClosingStopsIt) {
    output::started = output::stopped = false;
    CreateSoundDevice();
    EXPECT_EQ(gSound.device, &machine.sound);
    // Both functions are hooked in before OpenSoundDevice, which calls the first; CloseSoundDevice
    // calls the second and lets go of the device.
    gSound.startOutput = output::Starts;
    gSound.stopOutput = output::Stops;
    ASSERT_TRUE(Succeeded(OpenSoundDevice()));
    EXPECT_TRUE(output::started);
    CloseSoundDevice();
    EXPECT_TRUE(output::stopped);
    EXPECT_EQ(gSound.device, nullptr);
}

TEST_F(SoundTest, AnOutputThatCannotStartIsReported) {
    CreateSoundDevice();
    gSound.startOutput = output::Fails;
    EXPECT_EQ(OpenSoundDevice().Message(), "Unable to create primary sound buffer");
}

// The expected pans follow x * 4000 / width - 2000, with the division cut toward zero. For width
// 560, x = 1 gives 7 - 2000 = -1993, x = 559 gives 3992 - 2000 = 1992, and x = -10, left of the
// surface, gives -71 - 2000 = -2071.
struct PanCase {
    int x;
    int width;
    int pan;
};

class SoundPanTest : public ::testing::TestWithParam<PanCase> {};

TEST_P(SoundPanTest, PanFollowsThePositionOnTheSurface) {
    EXPECT_EQ(PanForPosition(GetParam().x, GetParam().width), GetParam().pan);
}

INSTANTIATE_TEST_SUITE_P(Positions, SoundPanTest,
                         ::testing::Values(PanCase{0, 560, -2000}, PanCase{280, 560, 0}, PanCase{560, 560, 2000},
                                           PanCase{1, 560, -1993}, PanCase{559, 560, 1992},
                                           PanCase{-10, 560, -2071}));

// Objects start copies of a wave: the copy plays, marked with position 1,
// at the object's volume and pan, and the wave's own buffer stays still.
TEST_F(SoundTest, StartWavePlaysACopyWithVolumeAndPan) {
    platform::Mixer mixer;
    // The mixer takes the place of the test device before loading, because a wave's buffer is made
    // by the device that is set at that time.
    platform::gMachine.sound = &mixer;
    Bytes samples;
    for (int i = 0; i < 1000; ++i) PutU16(samples, 16000);
    Load(Record("HUM", FormatBlock(1, 44100, 16), static_cast<uint32_t>(samples.size()), samples));
    cWAV* hum = *FindWave("HUM");
    auto copy = StartWave(*hum, -600, 2000, false);
    EXPECT_TRUE(copy->IsPlaying());
    EXPECT_EQ(copy->Position(), 1u);
    EXPECT_FALSE(hum->Buffer().IsPlaying());
    std::vector<int16_t> out(2 * 10);
    mixer.Mix(out.data(), 10);
    // Index 10 and 11 are left and right of frame 5. Volume and pan count hundredths of a decibel:
    // -600 scales 16000 by 10^-0.3 to about 8019, and pan 2000 takes another 20 dB from the left,
    // leaving 802.
    EXPECT_NEAR(out[10], 802, 1);
    EXPECT_NEAR(out[11], 8019, 1);
    auto looping = StartWave(*hum, 0, 0, true);
    std::vector<int16_t> more(2 * 1500);
    // With the 10 frames before, 1510 frames have gone by and the copy had only 1000, so it has
    // stopped and gone back to 0; the looping one started over.
    mixer.Mix(more.data(), 1500);
    EXPECT_FALSE(copy->IsPlaying());
    EXPECT_EQ(copy->Position(), 0u);
    EXPECT_TRUE(looping->IsPlaying());
    // Everything the mixer made is released while it still exists: it is local to this test, but
    // the waves in gSound would outlive it.
    copy.reset();
    looping.reset();
    FreeSoundArchive();
}

// Lets waves load through the inner device but refuses copies with null, which is how a failed
// duplicate is reported.
class NoDuplicates : public platform::SoundDevice {
public:
    explicit NoDuplicates(platform::SoundDevice& inner) : inner_(inner) {}
    std::unique_ptr<platform::SoundBuffer> CreateBuffer(const platform::PcmFormat& f, const uint8_t* s,
                                                        uint32_t n) override {
        return inner_.CreateBuffer(f, s, n);
    }
    std::unique_ptr<platform::SoundBuffer> Duplicate(const platform::SoundBuffer&) override { return nullptr; }

private:
    platform::SoundDevice& inner_;
};

TEST_F(SoundTest, ACopyThatCannotBeMadeIsFatal) {
    NoDuplicates device(machine.sound);
    platform::gMachine.sound = &device;
    Load(kGood);
    EXPECT_FATAL(StartWave(**FindWave("GOOD"), 0, 0, false), "Unable to allocate sound buffer duplicate");
}

class AmbienceTest : public SoundTest {
protected:
    void SetUp() override {
        SoundTest::SetUp();
        const Bytes second(22050, 128);  // a second at 22050 Hz
        Load(Record("ALARM", FormatBlock(1, 22050, 8), 22050, second) +
             Record("CREAK", FormatBlock(1, 22050, 8), 22050, second));
        alarm = *FindWave("ALARM");
        creak = *FindWave("CREAK");
    }
    // What the ambience's next two draws will be, without drawing them.
    static std::pair<int, int> NextDraws() {
        // Works on a copy of the generator, so PlayAmbience still gets the same numbers. The order
        // has to match its own: first the choice, 0 for ALARM and 1 for CREAK, then the delay of 0
        // to 2519 ticks.
        kq::cRandomState ahead = gSound.ambienceRandom;
        const int choice = kq::NextRandom(ahead) % 2;
        const int delay = kq::NextRandom(ahead) % 2520;
        return {choice, delay};
    }
    // The clock is moved by an amount, so the distance to the wanted time is worked out first; 16
    // clock units make a tick.
    void SetTicks(int32_t ticks) { AdvanceClock(ticks * 16 - ReadClock()); }
    // Stops what the last call left playing; otherwise a wave from an earlier round would count as
    // started now.
    void Silence() {
        alarm->Buffer().Stop();
        creak->Buffer().Stop();
    }
    cWAV* alarm = nullptr;
    cWAV* creak = nullptr;
};

TEST_F(AmbienceTest, EachDueTimePlaysExactlyOneOfAlarmAndCreak) {
    gSound.ambienceRandom.seed = 12345;
    kq::srand(777);
    int alarms = 0, creaks = 0;
    int32_t now = 0;
    for (int round = 0; round < 40; ++round) {
        Silence();
        // Has to come before PlayAmbience, which uses these two draws up.
        const auto [choice, delay] = NextDraws();
        SetTicks(now);
        PlayAmbience();
        EXPECT_EQ(alarm->Buffer().IsPlaying(), choice == 0) << round;
        EXPECT_EQ(creak->Buffer().IsPlaying(), choice == 1) << round;
        EXPECT_EQ(gSound.nextAmbienceTick, now + delay);
        (choice == 0 ? alarms : creaks)++;
        // Not due again before the drawn delay has passed.
        if (delay > 0) {
            Silence();
            // One tick before the next due time. With a delay of 0 there is no such moment after
            // the last call, so the check is left out.
            SetTicks(now + delay - 1);
            PlayAmbience();
            EXPECT_FALSE(alarm->Buffer().IsPlaying());
            EXPECT_FALSE(creak->Buffer().IsPlaying());
        }
        now += delay;
    }
    EXPECT_GT(alarms, 0);
    EXPECT_GT(creaks, 0);
    EXPECT_EQ(kq::gRandom.seed, 777u) << "the game's generator is the world's alone";
}

TEST_F(AmbienceTest, TheFirstCallPlaysAtOnceFromTheStart) {
    SetTicks(5000);
    // Starting away from 0 shows that the wave is rewound before it plays.
    alarm->Buffer().SetPosition(100);
    creak->Buffer().SetPosition(100);
    const int choice = NextDraws().first;
    PlayAmbience();
    cWAV* played = choice == 0 ? alarm : creak;
    EXPECT_TRUE(played->Buffer().IsPlaying());
    EXPECT_EQ(played->Buffer().Position(), 0u);
}

TEST_F(SoundTest, AMissingAmbienceWaveIsFatalWhenDrawn) {
    Load(kGood);
    // kGood holds neither ambience wave, so the draw decides which name the error gives.
    kq::cRandomState ahead = gSound.ambienceRandom;
    const char* expected = kq::NextRandom(ahead) % 2 == 0 ? "Wave file ALARM not found" : "Wave file CREAK not found";
    EXPECT_FATAL(PlayAmbience(), expected);
}

}  // namespace
