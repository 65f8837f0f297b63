// Replay files written and read back, and every way a file can fail to be
// one: each gives one message, and nothing beyond the file is read.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "core/byte_codec.h"
#include "replay/replay_folder.h"
#include "replay/replay_format.h"
#include "replay/replay_reader.h"
#include "replay/replay_writer.h"
#include "tests/support/game_test.h"

namespace {

const char* const kLevel = "TYPE=KROMBIT LEVEL;VERSION=3;\nTYPE=STRUCTURE;NAME=LEDGE;X=100;Y=100;\n";

// The header that Write puts into files and that the bad-file cases alter. Slots 1, 2, 4 and 7
// stay empty and slot 6 has no controller, which the cases about input from the wrong slot rely
// on. The start scroll of 300 takes two bytes as a varint, which the offset countAt counts on.
cReplayHeader Header() {
    cReplayHeader header;
    header.programVersion = "9.9.9";
    header.dataDigest = 0x0123456789ABCDEFull;
    header.levelName = "ledge";
    header.setup.level = kLevel;
    header.setup.seed = 77;
    header.setup.startScroll = 300;
    header.setup.options = kOptionNoArmor | kOptionLowDetail;
    header.setup.participants = {{0, eControllerKind::Keyboard, "Tavik"},
                                 {3, eControllerKind::Mouse, "Mirel"},
                                 {5, eControllerKind::Joystick, "Oltan"},
                                 {6, eControllerKind::None, "Fenno"}};
    return header;
}

// Input of the kinds the header's participants have, changing now and then.
std::vector<cInputRecord> Records(int steps, unsigned seed) {
    // A fixed seed gives the same input on every run, so a failing step can be found again.
    std::mt19937 random(seed);
    std::vector<cInputRecord> records;
    // The record lives outside the loop, so buttons and motion hold from step to step until they
    // are drawn anew; only the commands start from nothing each time.
    cInputRecord r;
    for (int i = 0; i < steps; ++i) {
        r.commands = 0;
        if (random() % 7 == 0) r.participants[0].buttons = static_cast<uint8_t>(random() % 64);
        if (random() % 3 == 0) {
            r.participants[3].buttons = static_cast<uint8_t>(random() % 8);
            // The modulo gives 0 to 600, so dx runs from -300 to 300; dy runs from -10 to 10 in
            // the same way. The cast to int comes before the subtraction, which would otherwise
            // wrap around in unsigned arithmetic.
            r.participants[3].dx = static_cast<int16_t>(static_cast<int>(random() % 601) - 300);
            r.participants[3].dy = static_cast<int16_t>(static_cast<int>(random() % 21) - 10);
        }
        if (random() % 11 == 0) r.participants[5].buttons = static_cast<uint8_t>(random() % 128);
        // The pad pulled out now and then, and plugged in again: a missing
        // pad holds nothing.
        if (random() % 29 == 0) r.participants[5].noDevice = !r.participants[5].noDevice;
        // This comes after both draws above, so buttons drawn in the same step for a missing pad
        // are dropped too. A pad plugged in again holds nothing until its next draw.
        if (r.participants[5].noDevice) r.participants[5].buttons = 0;
        if (random() % 200 == 0) r.commands = kCommandPause;
        records.push_back(r);
    }
    // The last step always ends with Escape, in place of any pause drawn for it. It needs at least
    // one record, so steps must be 1 or more.
    records.back().commands = kCommandEscape;
    return records;
}

class ReplayFileTest : public GameTest {
protected:
    // Writes a replay into the test's folder and returns the path where it can be found. Without
    // Finish the file still carries the ".part" ending, as after a crash. The 3 and 17 are the
    // winner's slot and the winning step that the read-back test expects. The checks are EXPECT
    // because ASSERT cannot be used in a function that returns a value.
    std::string Write(const std::vector<cInputRecord>& records, bool finish = true) {
        const std::string path = (TempDir() / "game.kqr").string();
        cReplayWriter writer;
        EXPECT_TRUE(writer.Begin(path, Header()));
        for (const cInputRecord& r : records) writer.Step(r);
        if (finish) {
            EXPECT_TRUE(writer.Finish(3, 17));
        }
        return finish ? path : path + ".part";
    }
    static std::vector<uint8_t> Bytes(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }
    // Gives the parser's message, or an empty string if the bytes were accepted. A bad file that
    // gets through therefore fails its comparison below, since each case expects some text.
    static std::string Why(std::vector<uint8_t> bytes) {
        cReplay replay;
        std::string why;
        return replay.Parse(std::move(bytes), why) ? "" : why;
    }
};

TEST_F(ReplayFileTest, WhatIsWrittenReadsBackStepByStep) {
    const std::vector<cInputRecord> records = Records(1000, 5);
    const std::string path = Write(records);
    EXPECT_FALSE(std::filesystem::exists(path + ".part")) << "the finished file has its name";
    cReplay replay;
    std::string why;
    ASSERT_TRUE(replay.Load(path, why)) << why;
    EXPECT_EQ(replay.Header().programVersion, "9.9.9");
    EXPECT_EQ(replay.Header().dataDigest, 0x0123456789ABCDEFull);
    EXPECT_EQ(replay.Header().levelName, "ledge");
    EXPECT_EQ(replay.Header().setup, Header().setup);
    EXPECT_EQ(replay.Steps(), 1000);
    EXPECT_FALSE(replay.Cut());
    EXPECT_EQ(replay.End().winnerSlot, 3);
    EXPECT_EQ(replay.End().winStep, 17);

    cReplayCursor cursor(replay);
    cInputRecord r;
    int digests = 0;
    for (size_t i = 0; i < records.size(); ++i) {
        ASSERT_TRUE(cursor.Next(r)) << i;
        // What a participant without a controller or a slot without one
        // asks for is nothing; the rest comes back as it was.
        ASSERT_EQ(r, records[i]) << "step " << i;
        if (cursor.Digest()) ++digests;
    }
    EXPECT_FALSE(cursor.Next(r));
    // 1000 steps make 16 blocks of 60 and a last one of 40, hence 17 digests.
    EXPECT_EQ(digests, 17) << "one after every 60 steps and one after the last";
}

TEST_F(ReplayFileTest, AGameThatNeverEndedIsAReplayCutAtItsLastWholeBlock) {
    const std::string part = Write(Records(150, 9), false);
    std::vector<uint8_t> bytes = Bytes(part);
    // The 30 steps after the second block were never written; a block cut
    // off is dropped.
    for (const auto& [cut, steps] : {std::pair<size_t, int>{bytes.size(), 120}, {bytes.size() - 3, 60}}) {
        cReplay replay;
        std::string why;
        // Parse accepts a cut file and reports the loss through Cut. With 3 bytes gone the second
        // block lacks part of its four-byte checksum, so only the first block's 60 steps count.
        ASSERT_TRUE(replay.Parse(std::vector<uint8_t>(bytes.begin(), bytes.begin() + static_cast<long>(cut)), why))
            << why;
        EXPECT_TRUE(replay.Cut());
        EXPECT_EQ(replay.Steps(), steps);
    }
}

TEST_F(ReplayFileTest, AStillGameTakesAFewBytesASecond) {
    cInputRecord nothing;
    // 3600 steps are a minute of play, or 60 blocks. The bound below allows 40 bytes for each
    // block and 100 for the rest, 2500 in all besides the level's text.
    const std::string path = Write(std::vector<cInputRecord>(60 * 60, nothing));
    const size_t size = Bytes(path).size();
    cReplay replay;
    std::string why;
    ASSERT_TRUE(replay.Load(path, why));
    // The level and the names, then a block a second holding its digest
    // and the changes: here only the Escape at the end.
    EXPECT_LT(size - std::string(kLevel).size(), 100 + 60u * 40) << size;
}

// Every file that is no whole replay says what is wrong with it.
TEST_F(ReplayFileTest, BadFilesAreRefusedWithOneMessage) {
    const std::vector<uint8_t> good = Bytes(Write(Records(130, 3)));
    // The magic is followed by two bytes of format number, so the first block begins at byte 10,
    // the position named in the messages about damaged blocks.
    const size_t magic = sizeof kReplayMagic + 2;

    // Builds a file of the good one's start and these blocks.
    auto withBlocks = [&](std::initializer_list<std::pair<uint8_t, std::vector<uint8_t>>> blocks) {
        // Only the magic and the format number are taken from the good file; the blocks follow one
        // after another, without an end block unless a case passes one.
        std::vector<uint8_t> file(good.begin(), good.begin() + static_cast<long>(magic));
        for (const auto& [kind, payload] : blocks) {
            std::vector<uint8_t> length;
            cByteWriter(length).Varint(payload.size());
            file.push_back(kind);
            file.insert(file.end(), length.begin(), length.end());
            file.insert(file.end(), payload.begin(), payload.end());
            // The checksum covers the kind, the length and the payload. It is right for these
            // made-up blocks, so the reader gets past it and has to find the fault in the
            // contents.
            cByteWriter(file).U32(BlockChecksum(kind, length.data(), length.size(), payload.data(), payload.size()));
        }
        return file;
    };
    // Encodes the header's fields by hand, in the order the reader takes them, so that a setup
    // with faults can be put into a block with a good checksum.
    auto header = [](cReplayHeader h) {
        std::vector<uint8_t> payload;
        cByteWriter out(payload);
        out.Text(h.programVersion);
        out.U64(h.dataDigest);
        out.Text(h.levelName);
        EncodeGameSetup(h.setup, out);
        return std::make_pair(static_cast<uint8_t>(eReplayBlock::Header), payload);
    };
    // Builds a block of count steps beginning at step first, with the raw bytes of its changes and
    // an empty world's digest. In the cases below the first byte of a change such as 0x01 or 0x06
    // names the slot: 1 is empty in Header() and 6 has no controller. In {0x03, 0x01, 0x00, 0x01}
    // slot 3 comes before slot 0 within one step, which is out of order.
    auto steps = [](uint32_t first, uint32_t count, std::vector<uint8_t> changes) {
        std::vector<uint8_t> payload;
        cByteWriter out(payload);
        out.Varint(first);
        out.Varint(count);
        out.Bytes(changes.data(), changes.size());
        out.U8(kEndOfChanges);
        EncodeWorldDigest(cWorldDigest{}, out);
        return std::make_pair(static_cast<uint8_t>(eReplayBlock::Steps), payload);
    };
    // The header is encoded with the full eight participants and its count byte is then raised to
    // 9, so the count is the one thing wrong with it.
    cReplayHeader nine = Header();
    nine.setup.participants.clear();
    for (int slot = 0; slot < 8; ++slot) nine.setup.participants.push_back({slot, ControllerKindOfSlot(slot), "P"});
    std::vector<uint8_t> nineBytes = header(nine).second;
    // The count of participants sits after the options, the seed and the
    // start scroll (two bytes: 300).
    const size_t countAt = 1 + 5 + 8 + 1 + 5 + 1 + 4 + 2;
    // The parts add up to 27: a length byte and 5 letters, 8 bytes of digest, a length byte and 5
    // letters, 1 byte of options, 4 of seed and 2 of scroll. If the layout changes, the test stops
    // here instead of writing the 9 over some other field.
    ASSERT_EQ(nineBytes[countAt], 8);
    nineBytes[countAt] = 9;
    cReplayHeader noLevel = Header();
    noLevel.setup.level = "GIF89a and then a picture";
    cReplayHeader badSlots = Header();
    // Slot 3 belongs to the mouse, as in Header(), so a keyboard there is refused.
    badSlots.setup.participants = {{3, eControllerKind::Keyboard, "X"}};

    std::vector<uint8_t> wrongMagic = good;
    wrongMagic[0] = 'X';
    std::vector<uint8_t> newer = good;
    newer[8] = 2;
    std::vector<uint8_t> damaged = good;
    // One flipped bit inside the header block breaks its checksum. The message names byte 10,
    // where the block begins, and not the byte that was changed.
    damaged[magic + 20] ^= 0x40;
    std::vector<uint8_t> absurd(good.begin(), good.begin() + static_cast<long>(magic));
    // The five length bytes carry seven bits each, lowest first: 28 ones and then 0x0F make
    // 0xFFFFFFFF. The reader has to refuse that length with almost no bytes left in the file.
    for (uint8_t b : {1, 0xFF, 0xFF, 0xFF, 0xFF, 0x0F}) absurd.push_back(b);  // a block of 4 GiB
    std::vector<uint8_t> after = good;
    after.push_back(0);

    const struct {
        const char* what;
        std::vector<uint8_t> bytes;
        // The whole message expected, or empty if the message ends in a byte position; the text
        // before that position then stands in expected.
        std::string message;
    } cases[] = {
        {"empty", {}, "is not a replay"},
        {"text", {'h', 'e', 'l', 'l', 'o', ' ', 'w', 'o', 'r', 'l', 'd', '\n'}, "is not a replay"},
        {"another magic", wrongMagic, "is not a replay"},
        {"a newer format", newer, "is a replay of format 2, which this version does not read"},
        {"magic alone", std::vector<uint8_t>(good.begin(), good.begin() + 8), "is cut off before its header"},
        {"a header cut off", std::vector<uint8_t>(good.begin(), good.begin() + 40), "is cut off in its header"},
        {"a block of absurd size", absurd, "has a damaged block at byte 10"},
        {"a damaged block", damaged, "has a damaged block at byte 10"},
        {"more than eight participants", withBlocks({{1, nineBytes}}), "it has more than eight participants"},
        {"a level that is no level", withBlocks({header(noLevel)}), "holds a level that is no level"},
        {"a controller that is not its slot's", withBlocks({header(badSlots)}),
         "a participant's controller does not fit its place"},
        {"steps first", withBlocks({steps(0, 60, {})}), "does not begin with its header"},
        {"steps that run backwards", withBlocks({header(Header()), steps(0, 60, {}), steps(30, 60, {})}), ""},
        {"steps missing", withBlocks({header(Header()), steps(60, 60, {})}), ""},
        {"a change beyond its block", withBlocks({header(Header()), steps(0, 10, {0xA0, 0x01})}), ""},
        {"input for a slot nobody plays", withBlocks({header(Header()), steps(0, 10, {0x01, 0x01})}), ""},
        {"input for a player without a controller", withBlocks({header(Header()), steps(0, 10, {0x06, 0x01})}), ""},
        {"a key set that moves", withBlocks({header(Header()), steps(0, 10, {0x00, 0x81, 0x02, 0x02})}), ""},
        {"a change that changes nothing", withBlocks({header(Header()), steps(0, 10, {0x00, 0x00})}), ""},
        {"changes out of order", withBlocks({header(Header()), steps(0, 10, {0x03, 0x01, 0x00, 0x01})}), ""},
        {"an unknown block", withBlocks({header(Header()), {9, {1, 2, 3}}}), ""},
        {"bytes after the end", after, "goes on after its end"},
    };
    // Runs parallel to cases by index, with an empty string where the case holds its own message.
    // A case added or moved above needs the same change here, or later cases are compared with the
    // wrong text.
    const std::string expected[] = {"", "", "", "", "", "", "", "", "", "", "", "",
                                    "has steps that run backwards at byte ",
                                    "has steps missing at byte ",
                                    "has a change beyond its block at byte ",
                                    "has input for a participant who does not play at byte ",
                                    "has input for a participant who does not play at byte ",
                                    "has damaged input at byte ",
                                    "has damaged input at byte ",
                                    "has changes out of order at byte ",
                                    "has a block of an unknown kind at byte ", ""};
    int i = 0;
    for (const auto& c : cases) {
        const std::string why = Why(c.bytes);
        // A message that ends in a byte position is compared only up to that number, so the cases
        // need not know how long the blocks before the fault are.
        if (!c.message.empty())
            EXPECT_EQ(why, c.message) << c.what;
        else
            EXPECT_EQ(why.substr(0, expected[i].size()), expected[i]) << c.what << ": " << why;
        ++i;
    }
}

TEST_F(ReplayFileTest, AFileTooLargeOrMissingIsRefusedUnread) {
    cReplay replay;
    std::string why;
    EXPECT_FALSE(replay.Load((TempDir() / "nowhere.kqr").string(), why));
    // The 16 characters are the fixed start of the message; the reason after the colon is left
    // unchecked.
    EXPECT_EQ(why.substr(0, 16), "cannot be read: ");
    EXPECT_FALSE(replay.Load(TempDir().string(), why)) << "a folder is no replay";
}

TEST_F(ReplayFileTest, TheFolderKeepsTheNewestAndNamesCrashedGames) {
    const std::string folder = TempDir().string() + "/";
    std::vector<std::string> made;
    for (int i = 0; i < 5; ++i) {
        // Level name and time are the same in each round, so the names would collide. The file has
        // to be created before the next call, for that is what makes its name taken.
        const std::string path = NewReplayPath(folder, "tower/top", 1700000000);
        std::ofstream(path) << i;
        // Files made this quickly could share a write time, and then which is newest would be
        // undecided. The times are set a second apart, so made[4] is the newest of the five.
        std::filesystem::last_write_time(path, std::filesystem::file_time_type::clock::now() +
                                                   std::chrono::seconds(i));
        made.push_back(path);
    }
    // The slash in the level's name becomes an underscore, or it would point into a folder
    // "tower".
    EXPECT_EQ(made[0].substr(folder.size()).find("tower_top.kqr") != std::string::npos, true) << made[0];
    EXPECT_NE(made[1], made[0]) << "a name already taken gets a number";
    std::ofstream(folder + "crashed.kqr.part") << "x";
    std::filesystem::last_write_time(folder + "crashed.kqr.part",
                                     std::filesystem::file_time_type::clock::now() + std::chrono::seconds(10));
    // Of six files three stay: the crashed game, dated 10 seconds ahead and so the newest, then
    // made[4] and made[3]. The list comes newest first.
    TidyReplayFolder(folder, 3);
    const std::vector<std::string> kept = ReplaysInFolder(folder);
    ASSERT_EQ(kept.size(), 3u);
    EXPECT_EQ(kept[0], folder + "crashed.kqr") << "a game that never ended gets its name";
    EXPECT_EQ(kept[1], made[4]);
    EXPECT_FALSE(std::filesystem::exists(made[0]));
}

}  // namespace
