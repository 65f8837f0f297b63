// The four archives at start-up: a damaged one is built again from its
// sources before anything is reported, and a build that stops half way
// leaves nothing that a later start would take for a whole archive.

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "assets/images.h"
#include "display/display_device.h"
#include "play/play_mode.h"
#include "services/play_state.h"
#include "services/settings.h"
#include "sound/music.h"
#include "sound/sound.h"
#include "tests/support/fixture_data.h"
#include "tests/support/game_test.h"

namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<uint8_t>;

constexpr const char* kArchives[] = {"Gravity.dat", "Wave.dat", "CMaps.dat", "Bitmaps.dat"};

Bytes ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteFile(const fs::path& path, const Bytes& bytes) {
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// The first record of an archive of any kind: what an earlier build that
// stopped after one record left behind.
Bytes FirstRecord(const std::string& archive, const Bytes& bytes) {
    const uint32_t nameLength = bytes[0] | bytes[1] << 8 | bytes[2] << 16 | uint32_t{bytes[3]} << 24;
    size_t at = 4 + nameLength;
    auto u32 = [&](size_t p) { return bytes[p] | bytes[p + 1] << 8 | bytes[p + 2] << 16 | uint32_t{bytes[p + 3]} << 24; };
    if (archive == "Bitmaps.dat") at += 8 + size_t{u32(at)} * u32(at + 4);
    else if (archive == "Wave.dat") at += 18 + 4 + u32(at + 18);
    else at += 4 + u32(at);
    return Bytes(bytes.begin(), bytes.begin() + static_cast<long>(at));
}

// A record that is whole but of a shape the archive never holds.
Bytes WrongShape(const std::string& archive) {
    Bytes record = {4, 0, 0, 0, 'G', 'R', 'A', 'Y'};
    const Bytes body = archive == "Bitmaps.dat" ? Bytes{0, 0, 0, 0, 5, 0, 0, 0}  // no width
                       : archive == "Wave.dat"  ? Bytes(18 + 4, 0)                // no format
                                                : Bytes{3, 0, 0, 0, 1, 2, 3};     // 3 bytes of data
    record.insert(record.end(), body.begin(), body.end());
    return record;
}

class ArchiveRepairTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        ResetSettings();
        ResetSound();
        ResetMusic();
        ResetDisplay();
        previous_ = fs::current_path();
        WriteFixtureDataFolder(TempDir());
        fs::current_path(TempDir());
        gPlay.windowed = 0;
        ASSERT_TRUE(Succeeded(OpenFullScreenDisplay()));
    }
    void TearDown() override {
        FreeGameAssets();
        CloseDisplay();
        fs::current_path(previous_);
        GameTest::TearDown();
    }
    // A start: the archives are made ready and loaded, then let go again.
    void Start() {
        EXPECT_TRUE(Succeeded(LoadGameAssets()));
        FreeGameAssets();
    }

private:
    fs::path previous_;
};

TEST_F(ArchiveRepairTest, ADamagedArchiveIsBuiltAgainBeforeAnythingIsReported) {
    Start();
    std::map<std::string, Bytes> whole;
    for (const char* archive : kArchives) whole[archive] = ReadFile(archive);

    for (const char* archive : kArchives) {
        const Bytes& good = whole[archive];
        Bytes garbage(good.size() / 2);
        for (size_t i = 0; i < garbage.size(); ++i) garbage[i] = static_cast<uint8_t>(i * 151 + 7);
        const struct {
            const char* damage;
            Bytes bytes;
        } cases[] = {
            {"empty", {}},
            {"cut 700 bytes short", Bytes(good.begin(), good.end() - 700)},
            {"garbage", garbage},
            {"a record of the wrong shape", WrongShape(archive)},
            {"left by a build that stopped after one record", FirstRecord(archive, good)},
        };
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(archive) + ", " + c.damage);
            WriteFile(archive, c.bytes);
            Start();
            EXPECT_TRUE(ReadFile(archive) == good) << "not built again";
        }
    }
}

TEST_F(ArchiveRepairTest, ABuildThatStopsLeavesNoArchiveAndTheRepairedSourceIsBuiltNextTime) {
    const Bytes dot = ReadFile("Bmp/DOT.BMP");
    WriteFile("Bmp/ZZZ.BMP", {'B', 'M', 0, 0});  // scanned last
    EXPECT_EQ(LoadGameAssets().Message(), "Bitmap Bmp/ZZZ.BMP is not a bitmap");
    FreeGameAssets();
    EXPECT_FALSE(fs::exists("Bitmaps.dat"));
    EXPECT_FALSE(fs::exists("Bitmaps.dat.building"));

    WriteFile("Bmp/ZZZ.BMP", dot);
    Start();
    ASSERT_TRUE(Succeeded(LoadGameAssets()));
    EXPECT_NE(LookupImage("ZZZ"), nullptr);
}

}  // namespace
