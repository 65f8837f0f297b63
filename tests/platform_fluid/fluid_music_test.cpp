// The MIDI synthesiser, rendered offline: no audio device is opened.

#include "platform/fluid/fluid_music.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/mixer.h"

namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<uint8_t>;

// Renders a small MIDI piece through the synthesiser in blocks and checks loudness, length, the
// end notice, closing and refusal of broken files. The fixture builds the synthesiser and a folder
// of its own holding MAIN.MID; the tests built on it open files from there, start them and pull
// samples, so time passes only as frames are rendered. Where no General MIDI SoundFont is
// installed, the fixture's tests are skipped. A piece has to be opened and then started before it
// sounds, and the end notice is taken by polling after a block.
constexpr int kRate = 44100;

// A format-0 file of three half-second piano notes at 120 beats a minute
// (96 ticks a beat), 1.5 s in all.
Bytes ThreeNotes() {
    // Each event begins with its delay in ticks: 0x60 is 96 ticks, one beat. With no tempo event
    // in the track, the MIDI default of 120 beats a minute holds, so a beat lasts half a second.
    const Bytes track = {
        0x00, 0xC0, 0x00,        // piano
        0x00, 0x90, 0x3C, 0x64,  // C on
        0x60, 0x80, 0x3C, 0x40,  // half a second later, off
        0x00, 0x90, 0x40, 0x64,  // E
        0x60, 0x80, 0x40, 0x40,  //
        0x00, 0x90, 0x43, 0x64,  // G
        0x60, 0x80, 0x43, 0x40,  //
        0x00, 0xFF, 0x2F, 0x00,  // end of track
    };
    // The chunk lengths are big-endian. The track's length goes into the last of its four bytes
    // alone, so the track must stay under 256 bytes; it has 31.
    const Bytes header = {'M', 'T', 'h', 'd', 0, 0, 0, 6, 0, 0, 0, 1, 0, 96, 'M', 'T', 'r', 'k', 0, 0, 0,
                          static_cast<uint8_t>(track.size())};
    Bytes file(header.size() + track.size());
    std::copy(header.begin(), header.end(), file.begin());
    std::copy(track.begin(), track.end(), file.begin() + static_cast<long>(header.size()));
    return file;
}

class FluidMusicTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A skip leaves SetUp at once, with music null and folder empty; TearDown still runs and
        // has to cope with both.
        if (!fs::exists(platform::FluidMusic::kDefaultSoundFont)) GTEST_SKIP() << "no General MIDI SoundFont";
        music = platform::FluidMusic::Create(kRate);
        ASSERT_NE(music, nullptr);
        // The test's name in the folder name keeps tests of this fixture apart when they run side
        // by side.
        folder = fs::temp_directory_path() / ("kq-fluid-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
                                              "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(folder);
        Write("MAIN.MID", ThreeNotes());
    }
    void TearDown() override {
        // The synthesiser goes before the folder its files lie in.
        music.reset();
        std::error_code ignored;
        // Without the check a skipped test would hand an empty path to remove_all. Errors go into
        // the error code, so a failed removal does not fail the test.
        if (!folder.empty()) fs::remove_all(folder, ignored);
    }
    // The stream closes on return, so the bytes are in the file before the caller opens the path.
    std::string Write(const char* name, const Bytes& bytes) {
        const fs::path path = folder / name;
        std::ofstream out(path, std::ios::binary);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        return path.string();
    }
    std::string PathOf(const char* name) const { return (folder / name).string(); }

    // Renders until the end notice, at most limit seconds; the frames
    // rendered before it and the loudest sample.
    struct Run {
        // Stays -1 when no notice came within the limit.
        int framesToEnd = -1;
        float peak = 0.0f;
    };
    Run RenderToEnd(double limitSeconds) {
        Run run;
        std::vector<float> block(2 * 512);
        // The limit is rounded up to whole blocks: 3 s are 132300 frames, which makes 259 blocks
        // of 512.
        for (int frames = 0; frames < limitSeconds * kRate; frames += 512) {
            music->Render(block.data(), 512);
            for (float v : block) run.peak = std::max(run.peak, std::fabs(v));
            if (music->TakeEndNotice()) {
                // The block just rendered counts too, so the result is a multiple of 512 and the
                // end is known only to within a block.
                run.framesToEnd = frames + 512;
                break;
            }
        }
        return run;
    }

    std::unique_ptr<platform::FluidMusic> music;
    fs::path folder;
};

TEST_F(FluidMusicTest, APiecePlaysAudiblyAndReportsItsEndOnce) {
    ASSERT_TRUE(music->Open(PathOf("MAIN.MID").c_str()));
    EXPECT_FALSE(music->TakeEndNotice());
    ASSERT_TRUE(music->PlayFromStart());
    const Run run = RenderToEnd(10.0);
    EXPECT_GT(run.peak, 0.01f);
    ASSERT_GT(run.framesToEnd, 0) << "no end notice";
    // The notes last 66150 frames. The bounds are 61740 (1.4 s) and 132300 (3 s), which leaves
    // room for notes dying away after the last one is released.
    EXPECT_GE(run.framesToEnd, kRate * 14 / 10);
    EXPECT_LE(run.framesToEnd, kRate * 3);
    // Once only.
    std::vector<float> block(2 * 512);
    for (int i = 0; i < 20; ++i) {
        music->Render(block.data(), 512);
        EXPECT_FALSE(music->TakeEndNotice());
    }
}

TEST_F(FluidMusicTest, PlayingFromTheStartAgainPlaysItAgain) {
    ASSERT_TRUE(music->Open(PathOf("MAIN.MID").c_str()));
    ASSERT_TRUE(music->PlayFromStart());
    const Run first = RenderToEnd(10.0);
    ASSERT_TRUE(music->PlayFromStart());
    const Run second = RenderToEnd(10.0);
    ASSERT_GT(second.framesToEnd, 0);
    // Two blocks of tolerance, about 23 ms.
    EXPECT_NEAR(second.framesToEnd, first.framesToEnd, 1024);
    EXPECT_GT(second.peak, 0.01f);
}

TEST_F(FluidMusicTest, ClosingSilencesAndStopsTheNotices) {
    ASSERT_TRUE(music->Open(PathOf("MAIN.MID").c_str()));
    ASSERT_TRUE(music->PlayFromStart());
    std::vector<float> block(2 * 512);
    // Twenty blocks are 0.23 s, so the piece is closed in the middle of its first note.
    for (int i = 0; i < 20; ++i) music->Render(block.data(), 512);
    music->Close();
    EXPECT_FALSE(music->PlayFromStart());
    music->Render(block.data(), 512);
    EXPECT_EQ(*std::max_element(block.begin(), block.end()), 0.0f);
    // Three seconds reach well past the 1.5 s of the piece, so a notice that was merely late would
    // show up here.
    EXPECT_EQ(RenderToEnd(3.0).framesToEnd, -1);
}

TEST_F(FluidMusicTest, OnlyMidiFilesOpen) {
    EXPECT_FALSE(music->Open(PathOf("MISSING.MID").c_str()));
    // A hundred equal bytes without the MThd mark; the next file has the mark and ends right after
    // it.
    EXPECT_FALSE(music->Open(Write("NOISE.MID", Bytes(100, 0x55)).c_str()));
    EXPECT_FALSE(music->Open(Write("SHORT.MID", Bytes{'M', 'T', 'h', 'd'}).c_str()));
    EXPECT_FALSE(music->PlayFromStart());
}

TEST_F(FluidMusicTest, TheMusicIsMixedIntoTheEffectsStream) {
    platform::Mixer mixer(kRate);
    // The mixer gets a plain pointer; the fixture keeps ownership.
    mixer.SetMusicSource(music.get());
    ASSERT_TRUE(music->Open(PathOf("MAIN.MID").c_str()));
    ASSERT_TRUE(music->PlayFromStart());
    // Half a second in stereo: 22050 frames, 44100 samples.
    std::vector<int16_t> out(2 * kRate / 2);
    mixer.Mix(out.data(), kRate / 2);
    mixer.SetMusicSource(nullptr);
    const auto [low, high] = std::minmax_element(out.begin(), out.end());
    // The spread between lowest and highest sample is taken as int, so it cannot overflow 16 bits.
    EXPECT_GT(*high - *low, 300);
}

// Stands outside the fixture, so it runs on machines without a SoundFont too.
TEST(FluidMusicCreate, AMissingSoundFontGivesNone) {
    EXPECT_EQ(platform::FluidMusic::Create(kRate, "/nonexistent/none.sf2"), nullptr);
}

}  // namespace

