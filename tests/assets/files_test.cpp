/*
 * Checks folder scanning, wildcard matching, whole and partial file reads, and archives of named
 * records, with missing, empty and cut input among the cases. Archive bytes are put together by
 * hand, written under the test's temporary folder or passed straight from memory, loaded into the
 * global gDataObjects list, and compared as pairs of name and data. Loads append to that one list,
 * so it has to be emptied between independent loads. The pattern and reader tests touch neither
 * files nor the list and run without the fixture.
 */
#include <cstdio>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "assets/archive_reader.h"
#include "assets/files.h"
#include "services/report.h"
#include "tests/support/game_test.h"

namespace {

namespace fs = std::filesystem;

// Creates the parent folders first, since an ofstream does not make them. An existing file is
// replaced, and an empty vector leaves a file of zero bytes. The stream closes on return, so the
// bytes are written out before the code under test opens the file.
void WriteFile(const fs::path& path, const std::vector<uint8_t>& bytes) {
    fs::create_directories(path.parent_path());
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// Binary mode keeps every byte as stored. A file that cannot be opened gives an empty vector
// rather than an error.
std::vector<uint8_t> ReadBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Little builders for archive bytes, so corrupt records can be written by hand.
void U32(std::vector<uint8_t>& out, uint32_t value) {
    // Lowest byte first: 300 becomes 2c 01 00 00.
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(value >> (8 * i)));
}
void Text(std::vector<uint8_t>& out, const std::string& text) { out.insert(out.end(), text.begin(), text.end()); }
// A record is name length, name, data length, data, with no terminator or padding. Record("A",
// "1") is therefore 10 bytes: 1 0 0 0 'A' 1 0 0 0 '1'.
std::vector<uint8_t> Record(const std::string& name, const std::string& data) {
    std::vector<uint8_t> out;
    U32(out, static_cast<uint32_t>(name.size()));
    Text(out, name);
    U32(out, static_cast<uint32_t>(data.size()));
    Text(out, data);
    return out;
}
// The left operand is taken by value, so joining records changes neither argument.
std::vector<uint8_t> operator+(std::vector<uint8_t> a, const std::vector<uint8_t>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// Copies the global list in list order. The strings are built with an explicit size, so zero bytes
// in the data survive, and the copy stays usable after FreeDataObjects.
std::vector<std::pair<std::string, std::string>> Entries() {
    std::vector<std::pair<std::string, std::string>> entries;
    for (cData* data = First<cData>(gDataObjects.list); data; data = NextOf(data))
        entries.emplace_back(data->Name(),
                             std::string(reinterpret_cast<const char*>(data->Data()), data->Size()));
    return entries;
}

class FilesTest : public GameTest {
protected:
    // Runs even when a failed ASSERT has left the test body early, so entries cannot leak into the
    // next test.
    void TearDown() override {
        FreeDataObjects();
        GameTest::TearDown();
    }
    std::string PathOf(const char* name) { return (TempDir() / name).string(); }
};

// Byte order puts capitals before small letters, hence A, Z, b. The folders-first rule holds at
// each level: T/U/X.BMP comes before T/Y.bmp. Paths keep the spelling on disk, and a title loses
// only its last extension.
TEST_F(FilesTest, ScanFilesVisitsSubfoldersFirstThenOwnFilesInByteOrder) {
    const fs::path root = TempDir() / "Bmp";
    for (const char* file : {"b.bmp", "Z.Bmp", "A.BMP", "two.dots.bmp", "notes.txt", "S/B.BMP", "T/Y.bmp",
                             "T/U/X.BMP", "D.BMP/e.bmp", "bmp"})
        WriteFile(root / file, {1});
    fs::create_directories(root / "Empty");

    std::vector<std::pair<std::string, std::string>> seen;
    ScanFiles(root.string().c_str(), "*.BMP",
              [&](const char* path, const char* title) { seen.emplace_back(path, title); });

    const std::string r = root.string();
    const std::vector<std::pair<std::string, std::string>> expected = {
        {r + "/D.BMP/e.bmp", "e"},  // a folder whose name matches is searched, not reported
        {r + "/S/B.BMP", "B"},
        {r + "/T/U/X.BMP", "X"},
        {r + "/T/Y.bmp", "Y"},
        {r + "/A.BMP", "A"},
        {r + "/Z.Bmp", "Z"},
        {r + "/b.bmp", "b"},
        {r + "/two.dots.bmp", "two.dots"},
    };
    EXPECT_EQ(seen, expected);
}

TEST_F(FilesTest, ScanFilesOfMissingFolderFindsNothing) {
    int calls = 0;
    ScanFiles((TempDir() / "Wav").string().c_str(), "*.WAV", [&](const char*, const char*) { ++calls; });
    EXPECT_EQ(calls, 0);
}

// Case is ignored and the whole name must be used up, so "*a*b" rejects "xxaxxbc". A question mark
// stands for exactly one character. "*.*" also accepts a name without a dot, while "*.BMP" needs
// one.
TEST(FilePattern, MatchesLikeTheFileSystemOfTheArchives) {
    struct Case {
        const char* pattern;
        const char* name;
        bool match;
    };
    const Case cases[] = {
        {"*.BMP", "A.BMP", true},      {"*.BMP", "a.bmp", true},      {"*.BMP", "x.Bmp", true},
        {"*.BMP", "a.bmpx", false},    {"*.BMP", "bmp", false},       {"*.BMP", ".bmp", true},
        {"*.WAV", "x.wav.bak", false}, {"*.WAV", "a.b.wav", true},    {"*.*", "README", true},
        {"*.*", "a.b", true},          {"A?C.*", "abc.wav", true},    {"A?C.*", "ac.wav", false},
        {"*a*b", "xxaxxb", true},      {"*a*b", "xxaxxbc", false},    {"*", "", true},
        {"", "a", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(MatchFilePattern(c.pattern, c.name), c.match) << c.pattern << " on " << c.name;
}

// An empty file counts as existing; a folder does not.
TEST_F(FilesTest, FileExistsOnlyForReadableFiles) {
    WriteFile(TempDir() / "here.dat", {});
    EXPECT_TRUE(FileExists(PathOf("here.dat").c_str()));
    EXPECT_FALSE(FileExists(PathOf("missing.dat").c_str()));
    EXPECT_FALSE(FileExists(TempDir().string().c_str()));
}

TEST_F(FilesTest, ReadWholeFileGivesExactContentAndLength) {
    WriteFile(TempDir() / "a.bin", {1, 2, 3, 250});
    size_t length = 0;
    auto bytes = ReadWholeFile(PathOf("a.bin").c_str(), &length);
    ASSERT_TRUE(Succeeded(bytes));
    ASSERT_EQ(length, 4u);
    EXPECT_EQ(std::vector<uint8_t>(bytes->get(), bytes->get() + 4), (std::vector<uint8_t>{1, 2, 3, 250}));

    // length still holds 4 from the read above, so the zero below proves that it is set for an
    // empty file too.
    WriteFile(TempDir() / "empty.bin", {});
    EXPECT_TRUE(Succeeded(ReadWholeFile(PathOf("empty.bin").c_str(), &length)));
    EXPECT_EQ(length, 0u);
    // The length pointer is optional.
    EXPECT_NE(*ReadWholeFile(PathOf("a.bin").c_str(), nullptr), nullptr);
}

// Offset 3 of a 5-byte file leaves only 6 and 5; the other two of the four requested bytes must be
// zero.
TEST_F(FilesTest, ReadFilePartReadsFromOffsetAndZeroFillsPastTheEnd) {
    WriteFile(TempDir() / "p.pal", {9, 8, 7, 6, 5});
    auto part = ReadFilePart(PathOf("p.pal").c_str(), 3, 4);
    ASSERT_TRUE(Succeeded(part));
    EXPECT_EQ(std::vector<uint8_t>(part->get(), part->get() + 4), (std::vector<uint8_t>{6, 5, 0, 0}));
}

TEST_F(FilesTest, UnopenableFilesAreReportedByName) {
    const std::string missing = PathOf("missing.dat");
    const std::string expected = "Unable to open " + missing;
    EXPECT_EQ(ReadWholeFile(missing.c_str(), nullptr).Message(), expected);
    EXPECT_EQ(ReadFilePart(missing.c_str(), 0, 16).Message(), expected);
    EXPECT_EQ(LoadDataObjects(missing.c_str()).Message(), expected);
    // A folder given as an archive fails with the same message as a missing file.
    EXPECT_EQ(LoadDataObjects(TempDir().string().c_str()).Message(), "Unable to open " + TempDir().string());
    // Appending may create the file, but not the folders above it.
    const std::string noFolder = PathOf("no/such/CMaps.dat");
    EXPECT_EQ(AppendDataObject(noFolder.c_str(), "x", 1, "X").Message(), "Unable to open " + noFolder);
    // Failures travel only in the returned result; none of these calls may post a message itself.
    EXPECT_TRUE(machine.messages.entries.empty());
}

TEST_F(FilesTest, AppendedRecordsHaveTheArchiveLayoutAndLoadBack) {
    const std::string path = PathOf("CMaps.dat");
    ASSERT_TRUE(Succeeded(AppendDataObject(path.c_str(), "abc", 3, "GRAY")));
    ASSERT_TRUE(Succeeded(AppendDataObject(path.c_str(), "", 0, "")));
    // The length is passed separately because the data starts with a zero byte.
    ASSERT_TRUE(Succeeded(AppendDataObject(path.c_str(), "\x00\xff", 2, "Light")));

    EXPECT_EQ(ReadBytes(path), Record("GRAY", "abc") + Record("", "") + Record("Light", std::string("\x00\xff", 2)));

    ASSERT_TRUE(Succeeded(LoadDataObjects(path.c_str())));
    const std::vector<std::pair<std::string, std::string>> expected = {
        {"GRAY", "abc"}, {"", ""}, {"Light", std::string("\x00\xff", 2)}};
    EXPECT_EQ(Entries(), expected);
    EXPECT_EQ((*FindDataObjectEntry("light"))->Size(), 2);
    EXPECT_EQ((*FindDataObject("LIGHT"))[1], 0xff);
    // An empty name is an ordinary key: it finds the second record.
    EXPECT_EQ(*FindDataObjectEntry(""), First<cData>(gDataObjects.list)->Next());
}

TEST_F(FilesTest, LoadsAppendToTheOneListAndFirstOfANameWins) {
    const std::string first = PathOf("Gravity.dat");
    const std::string second = PathOf("CMaps.dat");
    WriteFile(first, Record("RIPPLE1", "r"));
    WriteFile(second, Record("GRAY", "first") + Record("gray", "second"));
    ASSERT_TRUE(Succeeded(LoadDataObjects(first.c_str())));
    ASSERT_TRUE(Succeeded(LoadDataObjects(second.c_str())));
    EXPECT_EQ(Entries().size(), 3u);
    // Takes exactly five bytes, as record data carries no terminator.
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(*FindDataObject("gray")), 5), "first");
    EXPECT_EQ((*FindDataObject("ripple1"))[0], 'r');
    // TearDown frees again afterwards, so freeing an empty list has to work.
    FreeDataObjects();
    EXPECT_EQ(gDataObjects.list, nullptr);
}

TEST_F(FilesTest, EmptyArchiveLoadsNothingSilently) {
    WriteFile(TempDir() / "Empty.dat", {});
    EXPECT_TRUE(Succeeded(LoadDataObjects(PathOf("Empty.dat").c_str())));
    EXPECT_EQ(gDataObjects.list, nullptr);
    EXPECT_TRUE(machine.messages.entries.empty());
}

TEST_F(FilesTest, AMissingDataObjectIsReportedByName) {
    EXPECT_EQ(FindDataObject("TRANS20").Message(), "Data object TRANS20 not found");
    // The two temporaries are equal, one giving the pointer and the other the size, and both live
    // until the call ends. The loaded name then shows that a mere prefix, TRANS2, is no match.
    LoadDataObjectsFromMemory(Record("TRANS20", "x").data(), Record("TRANS20", "x").size());
    EXPECT_EQ(FindDataObject("TRANS2").Message(), "Data object TRANS2 not found");
    EXPECT_EQ(FindDataObjectEntry("TRANS2").Message(), "Data object TRANS2 not found");
}

// A damaged archive never ends the program and never gives an entry more
// bytes than the file held after its fields.
TEST_F(FilesTest, CorruptArchivesKeepWhatTheyHold) {
    // Longer than the 255 bytes kept of a name. All 300 must still be skipped, or the size field
    // and the NEXT record would be read from the wrong place.
    const std::string longName(300, 'N');
    struct Case {
        const char* what;
        std::vector<uint8_t> bytes;
        std::vector<std::pair<std::string, std::string>> entries;
    };
    auto bytes = [](std::initializer_list<uint8_t> list) { return std::vector<uint8_t>(list); };
    // A complete name length makes an entry even with nothing behind it, while a partial one at
    // the end makes none. Later fields shrink to what is left: a size of 0xffffffff with four
    // bytes remaining gives "data".
    const Case cases[] = {
        {"name length beyond the end", bytes({0xff, 0xff, 0xff, 0xff, 'a', 'b', 'c'}), {{"abc", ""}}},
        {"name length with nothing after", Record("A", "1") + bytes({0xff, 0xff, 0xff, 0xff}),
         {{"A", "1"}, {"", ""}}},
        {"size beyond the end", bytes({1, 0, 0, 0, 'K', 0xff, 0xff, 0xff, 0xff, 'd', 'a', 't', 'a'}),
         {{"K", "data"}}},
        {"size 0x7fffffff", bytes({1, 0, 0, 0, 'K', 0xff, 0xff, 0xff, 0x7f, 'z'}), {{"K", "z"}}},
        {"cut inside the size", bytes({1, 0, 0, 0, 'K', 9, 0}), {{"K", ""}}},
        {"cut inside the name", bytes({5, 0, 0, 0, 'S', 'H'}), {{"SH", ""}}},
        {"cut inside the data", Record("A", "1") + bytes({1, 0, 0, 0, 'B', 5, 0, 0, 0, 'x', 'y'}),
         {{"A", "1"}, {"B", "xy"}}},
        {"short name length at the end", Record("A", "1") + bytes({3, 0, 0}), {{"A", "1"}}},
        {"only a short name length", bytes({1}), {}},
        {"name longer than 255 bytes", Record(longName, "body") + Record("NEXT", "n"),
         {{std::string(255, 'N'), "body"}, {"NEXT", "n"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        LoadDataObjectsFromMemory(c.bytes.data(), c.bytes.size());
        EXPECT_EQ(Entries(), c.entries);
        // Without this the next case would also see the entries of this one.
        FreeDataObjects();
    }
    // The same through a file, for the reader that opens it.
    const std::string path = PathOf("Cut.dat");
    // Index 2 is the "size beyond the end" case, so this depends on the order of the table.
    WriteFile(path, cases[2].bytes);
    EXPECT_TRUE(Succeeded(LoadDataObjects(path.c_str())));
    EXPECT_EQ(Entries(), cases[2].entries);
}

// One reader is used throughout, so each step depends on the bytes consumed before it. The first
// read takes 34 12 78 56 as 0x56781234. The second finds only aa bb, returns false, and still
// stores 0xbbaa with the missing high bytes as zero.
TEST(ArchiveReader, ShortFieldsTakeWhatIsThereAndMarkTheCut) {
    const uint8_t bytes[] = {0x34, 0x12, 0x78, 0x56, 0xaa, 0xbb};
    cArchiveReader reader(bytes, sizeof bytes);
    uint32_t value = 0;
    EXPECT_TRUE(reader.ReadU32(&value));
    EXPECT_EQ(value, 0x56781234u);
    EXPECT_FALSE(reader.Cut());
    EXPECT_FALSE(reader.ReadU32(&value));
    EXPECT_EQ(value, 0xbbaau);
    EXPECT_TRUE(reader.Cut());
    EXPECT_TRUE(reader.AtEnd());
    // Starts at 1 so that the zero below shows a failed read at the end still writes its output.
    uint16_t half = 1;
    EXPECT_FALSE(reader.ReadU16(&half));
    EXPECT_EQ(half, 0);
    const uint8_t* taken = nullptr;
    EXPECT_EQ(reader.Take(0xffffffffu, &taken), 0u);
    std::string name = "old";
    EXPECT_FALSE(reader.BeginRecord(&name));
}

}  // namespace
