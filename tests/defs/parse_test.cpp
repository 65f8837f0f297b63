/*
 * Runs small KEY=VALUE; texts through the scanner and compares the entries, or the error message,
 * with what is expected. The fixture owns two lists: one receives the parsed entries, the other
 * the spots read from them. Most tests fill the first list from memory and then walk it or query
 * it with the Find readers; the later ones go through files and an open stream. Parsing into a
 * list that already has entries replaces them, which lets the table-driven tests reuse one list
 * for case after case.
 */
#include "defs/parse.h"

#include <climits>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "core/shapes.h"
#include "services/report.h"
#include "tests/support/game_test.h"

using namespace std::string_literals;

namespace {

// Plain copy of one parsed entry, so that whole lists can be compared with == and outlive the
// nodes they came from.
struct cEntryText {
    std::string key;
    std::string value;
    int line;
    bool operator==(const cEntryText&) const = default;
};

// GoogleTest finds this by its name and argument type and uses it to show entries readably when a
// comparison fails.
void PrintTo(const cEntryText& e, std::ostream* out) { *out << "{" << e.key << "|" << e.value << "|" << e.line << "}"; }

std::vector<cEntryText> Entries(cList* list) {
    std::vector<cEntryText> result;
    for (cParse* entry = First<cParse>(list); entry; entry = NextOf(entry))
        result.push_back({entry->Key(), entry->Value(), entry->Line()});
    return result;
}

int Count(const cList* list) {
    int n = 0;
    for (; list; list = list->Next()) ++n;
    return n;
}

class ParseTest : public GameTest {
protected:
    // The lists are freed before the base class takes down its own state. Null lists are fine
    // here, since DeleteAll accepts them.
    void TearDown() override {
        cList::DeleteAll(list);
        cList::DeleteAll(spots);
        GameTest::TearDown();
    }

    // A text that parses.
    void Parse(const std::string& text, const char* name = "defs/WATER.KQS") {
        // A failed ASSERT leaves only this helper, not the test that called it, so the test's
        // later lines still run.
        ASSERT_TRUE(Succeeded(ParseBuffer(text.data(), text.size(), name, list)));
    }
    // What a text that does not parse reports; nothing of it is kept.
    std::string ParseFailure(const std::string& text, const char* name) {
        // Entries read before the fault must go too: for "A=1;\nB" the list is null afterwards,
        // although A was complete.
        const cStatus parsed = ParseBuffer(text.data(), text.size(), name, list);
        EXPECT_FALSE(parsed.Ok());
        EXPECT_EQ(list, nullptr);
        return parsed.Message();
    }

    std::string WriteFile(const char* name, const std::string& text) {
        const std::string path = (TempDir() / name).string();
        // The stream is a temporary, so the file is flushed and closed at the end of this
        // statement, before anyone opens the path. Binary mode keeps line ends exactly as given.
        std::ofstream(path, std::ios::binary) << text;
        return path;
    }

    cList* list = nullptr;
    cList* spots = nullptr;
};

// These two lie on either side of the length limit: 127 characters are accepted, 128 are an error.
const std::string k127(127, 'v');
const std::string k128(128, 'v');

// Texts that parse, with every entry they give.
struct cGoodCase {
    const char* what;
    std::string text;
    std::vector<cEntryText> entries;
};

const std::vector<cGoodCase> kGoodCases = {
    {"no line end at all", "A=1;", {{"A", "1", 1}}},
    {"comment line first", "# the rockets\nKEY = some value;", {{"KEY", "SOME VALUE", 2}}},
    {"key split by a blank, '=' and value on later lines", "KE Y\n=\n7 ;", {{"KEY", "7 ", 3}}},
    {"blanks inside the key are dropped", "ON PLATFORM=1;", {{"ONPLATFORM", "1", 1}}},
    {"blanks before ';' belong to the value", "NAME = BIG ROCK ;", {{"NAME", "BIG ROCK ", 1}}},
    {"comment inside a key", "A#x=1;\nB=2;", {{"AB", "2", 2}}},
    {"comment between '=' and value", "KEY=#x\n5;", {{"KEY", "5", 2}}},
    {"'#' inside a value is text", "KEY=5#x;", {{"KEY", "5#X", 1}}},
    {"tabs inside a value are text", "A=\tx\ty;", {{"A", "X\tY", 1}}},
    {"empty value", "A=;B=2;", {{"A", "", 1}, {"B", "2", 1}}},
    {"carriage returns are blanks", "A=1;\r\nB=2;\r\n", {{"A", "1", 1}, {"B", "2", 2}}},
    {"comment at the end without line end", "A=1; # last", {{"A", "1", 1}}},
    {"same key twice, file order", "SPEED=1;\nSPEED=2;", {{"SPEED", "1", 1}, {"SPEED", "2", 2}}},
    {"mixed case is upper-cased", "Name=Big rock;", {{"NAME", "BIG ROCK", 1}}},
    {"high bytes pass unchanged", "\xe9t\xe9=\xff\x80z;", {{"\xe9T\xe9", "\xff\x80Z", 1}}},
    {"zero bytes are ordinary characters", "A\0B=1\0;"s, {{"A\0B"s, "1\0"s, 1}}},
    {"value of 127 characters", "K=" + k127 + ";", {{"K", std::string(127, 'V'), 1}}},
    {"key of 127 characters", std::string(127, 'k') + "=1;", {{std::string(127, 'K'), "1", 1}}},
    {"empty text", "", {}},
    {"only blanks and comments", "  \n\t# one\n# two", {}},
    {"leading empty key", "=5;A=1;", {}},
    {"empty key ends reading", "A=1;\n=2;\nB=3;", {{"A", "1", 1}}},
    {"empty key after blanks and a comment", "A=1;\n  # c\n  =2;", {{"A", "1", 1}}},
};

TEST_F(ParseTest, TextsGiveTheirEntries) {
    for (const cGoodCase& c : kGoodCases) {
        SCOPED_TRACE(c.what);
        Parse(c.text);
        EXPECT_EQ(Entries(list), c.entries);
    }
}

// Texts that end in a parse error on the line of the fault: the line of the
// last character the broken entry took, whatever blank lines and comments
// follow it.
struct cBadCase {
    const char* what;
    std::string text;
    int line;
};

const std::vector<cBadCase> kBadCases = {
    {"line end before ';'", "KEY=VALUE\n", 1},
    {"line end inside a later value", "A=1;\n\nK=ab\ncd;", 3},
    {"line end after a '#' in the value", "K=a#b\n;", 1},
    {"value of 128 characters", "K=" + k128 + ";", 1},
    {"long value on its own line", "K=\n\n" + k128 + ";", 3},
    {"end inside the value", "A=1", 1},
    {"end right after '='", "A=", 1},
    {"end while looking for the value", "A=\n\n# c\n", 1},
    {"key never reaches '='", "A=1;\nB", 2},
    {"a stray word and a line end", "A=1;\nJUNK\n", 2},
    {"a stray word after a comment", "A=1;\n# the rocks\nJUNK\n\n", 3},
    {"a stray word after a blank line", "A=1;\n\nJUNK\n# the end\n", 3},
    {"a stray word over two lines", "A=1;\nJU\nNK\n", 3},
    {"key of 128 characters", "A=1;\n" + std::string(128, 'k') + "=1;", 2},
    {"zero byte does not end the value", "A=1\0"s, 1},
};

// The name is passed with folders, yet the message shows only the part after the last slash.
TEST_F(ParseTest, BrokenTextsAreParseErrors) {
    for (const cBadCase& c : kBadCases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(ParseFailure(c.text, "levels/sub/LEVEL1.kql"),
                  "Parse error in file: LEVEL1.kql, line " + std::to_string(c.line) + ".");
    }
}

TEST_F(ParseTest, ErrorNameWithoutFolderIsUsedWhole) {
    EXPECT_EQ(ParseFailure("A=1", "plain.kql"), "Parse error in file: plain.kql, line 1.");
}

TEST_F(ParseTest, ScanningReadsNothingPastTheBuffer) {
    // The bytes after the given length would complete the entry; the scanner
    // must stop at the length instead.
    const std::string text = "A=1;B=2;";
    // The copy holds exactly six bytes, so reading on would leave the vector's elements instead of
    // quietly finding "2;" behind them.
    std::vector<char> exact(text.begin(), text.begin() + 6);  // "A=1;B="
    EXPECT_EQ(ParseBuffer(exact.data(), exact.size(), "x", list).Message(), "Parse error in file: x, line 1.");
    EXPECT_EQ(list, nullptr);
    // Four bytes cover "A=1;" alone. The B entry lies in the same string but beyond the given
    // length, and must not appear.
    ASSERT_TRUE(Succeeded(ParseBuffer(text.data(), 4, "x", list)));
    EXPECT_EQ(Entries(list), (std::vector<cEntryText>{{"A", "1", 1}}));
}

TEST_F(ParseTest, ParsingAgainReplacesTheOldEntries) {
    Parse("A=1;B=2;");
    Parse("C=3;");
    EXPECT_EQ(Entries(list), (std::vector<cEntryText>{{"C", "3", 1}}));
}

TEST_F(ParseTest, EntryOperations) {
    Parse("Kind=yes;Other=True ;");
    const cParse* kind = First<cParse>(list);
    // The second value is kept as "TRUE " with its blank, which is why it does not count as true
    // below.
    const cParse* other = NextOf(kind);
    EXPECT_TRUE(kind->IsKey("kind"));
    EXPECT_TRUE(kind->IsKey("KIND"));
    EXPECT_FALSE(kind->IsKey("KIN"));
    EXPECT_FALSE(kind->IsKey("KINDS"));
    EXPECT_TRUE(kind->IsTrue());
    EXPECT_FALSE(other->IsTrue());  // the blank belongs to the value

    struct {
        const char* value;
        bool isTrue;
    } const truths[] = {{"TRUE", true}, {"true", true}, {"Yes", true}, {"1", false}, {"NO", false}, {"", false}, {"YESS", false}};
    // These entries are built directly instead of scanned, so mixed case has to be accepted
    // without the scanner's upper-casing.
    for (const auto& t : truths) EXPECT_EQ(cParse("K", t.value, 1).IsTrue(), t.isTrue) << t.value;

    EXPECT_EQ(cParse("KIND", "PURPLE", 12).InvalidLine().Message(), "Invalid line 12: KIND = PURPLE");
}

TEST_F(ParseTest, CopyGoesIntoAnotherList) {
    Parse("*MAX_SPEED=120;");
    cList* kept = nullptr;
    // The source entry is linked, but its copy must start free, so that it can join another list.
    // Deleting the source list afterwards shows that the copy has its own key and value.
    cParse* copy = new cParse(*First<cParse>(list));
    EXPECT_FALSE(copy->IsLinked());
    copy->InsertLast(&kept);
    cList::DeleteAll(list);
    list = nullptr;
    EXPECT_EQ(Entries(kept), (std::vector<cEntryText>{{"*MAX_SPEED", "120", 1}}));
    cList::DeleteAll(kept);
}

// One entry V=<text>; read back by each reader.
TEST_F(ParseTest, FindFixedConversions) {
    // Raw values count 1/256: 1.5 gives 384. Results round to the nearest unit with halves away
    // from zero, so 0.001953125 (exactly half a unit) gives 1 and its negative gives -1. Reading
    // stops at the first character that fits no number, as in "1,5", which gives 1 or 256 raw.
    // Numbers too large are held at the int32_t limits, and "nan" gives 0.
    struct {
        const char* text;
        int32_t raw;
    } const cases[] = {
        {"1.5", 384},        {"-1.5", -384},       {"0.001", 0},        {"-0.002", -1},
        {"no digits", 0},    {"", 0},              {"  +2", 512},       {".25", 64},
        {"2.", 512},         {"0.001953125", 1},   {"-0.001953125", -1}, {"1,5", 256},
        {"3abc", 768},       {"+-1", 0},           {"1e2", 25600},      {"0x1p3", 2048},
        {"0x", 0},           {"1e999", INT32_MAX}, {"-1e999", INT32_MIN}, {"1e-999", 0},
        {"inf", INT32_MAX},  {"-infinity", INT32_MIN}, {"nan", 0},      {"99999999", INT32_MAX},
        {"0x1p99999", INT32_MAX}, {"0.000000000000000000001e-400", 0},
    };
    for (const auto& c : cases) {
        Parse("V="s + c.text + ";");
        // The default of 77 is there to be told apart from 0: an entry that exists but has no
        // number gives 0, not the default.
        EXPECT_EQ(FindFixed(list, "V", cFixed::FromRaw(77)).Raw(), c.raw) << c.text;
    }
}

TEST_F(ParseTest, FindIntConversions) {
    // Digits are taken up to the first other character, so "1.9" gives 1 and "- 1" gives 0.
    // Numbers out of range stop at INT_MIN or INT_MAX instead of wrapping.
    struct {
        const char* text;
        int value;
    } const cases[] = {
        {"12ABC", 12},         {"ABC", 0},           {"", 0},          {"  -7", -7},
        {"+3", 3},             {"1.9", 1},           {"- 1", 0},       {"2147483647", INT_MAX},
        {"-2147483648", INT_MIN}, {"99999999999999999999", INT_MAX}, {"-99999999999", INT_MIN},
    };
    for (const auto& c : cases) {
        Parse("V="s + c.text + ";");
        EXPECT_EQ(FindInt(list, "V", 77), c.value) << c.text;
    }
}

TEST_F(ParseTest, FindBoolConversions) {
    // "1" is not true; only the words yes and true are, and a trailing blank spoils them. The
    // default of 7 would show if an entry were taken for missing.
    struct {
        const char* text;
        int value;
    } const cases[] = {{"yes", 1}, {"True", 1}, {"1", 0}, {"no", 0}, {"yes ", 0}};
    for (const auto& c : cases) {
        Parse("V="s + c.text + ";");
        EXPECT_EQ(FindBool(list, "V", 7), c.value) << c.text;
    }
}

TEST_F(ParseTest, ReadersTakeTheFirstMatchOrTheDefault) {
    const char* fallback = "none";
    // With char pointers EXPECT_EQ compares addresses, so this asks for the very pointer passed in
    // as default, not just an equal text.
    EXPECT_EQ(FindString(nullptr, "NAME", fallback), fallback);
    EXPECT_EQ(FindInt(nullptr, "SPEED", 5), 5);

    Parse("SPEED=1;\nName=Big Rock;\nSPEED=2;");
    EXPECT_EQ(FindInt(list, "speed", 5), 1);
    EXPECT_STREQ(FindString(list, "NAME", fallback), "BIG ROCK");
    EXPECT_EQ(FindString(list, "MISSING", fallback), fallback);
    EXPECT_EQ(FindInt(list, "MISSING", -4), -4);
    EXPECT_EQ(FindFixed(list, "MISSING", cFixed::FromRaw(77)).Raw(), 77);  // the default is not converted
    EXPECT_EQ(FindBool(list, "MISSING", 1), 1);

    // Walking starts at the entry given.
    cList* second = list->Next();
    EXPECT_EQ(FindInt(second, "SPEED", 5), 2);
    EXPECT_EQ(FindString(second->Next(), "NAME", fallback), fallback);
}

TEST_F(ParseTest, FindSpotsTakesEveryMatchInOrder) {
    FindSpots(nullptr, "SPOT", spots);
    EXPECT_EQ(spots, nullptr);

    // Covers what a spot allows: a key in lower case, blanks before either number, a plus sign,
    // and text after the second number, so "+5,-6,7" is read as 5,-6.
    Parse("SPOT=1,2;\nX=0;\nspot= -3, 4;\nSPOT=+5,-6,7;\nSPOT=8,9;");
    FindSpots(list->Next(), "SPOT", spots);  // from the second entry on
    std::vector<std::vector<int>> points;
    for (cSpot* spot = First<cSpot>(spots); spot; spot = NextOf(spot)) {
        points.push_back({spot->x, spot->y});
        EXPECT_EQ(spot->name, "");
    }
    EXPECT_EQ(points, (std::vector<std::vector<int>>{{-3, 4}, {5, -6}, {8, 9}}));

    FindSpots(list, "NOTHERE", spots);
    EXPECT_EQ(points.size(), 3u);
}

TEST_F(ParseTest, ValuesWithoutTwoNumbersAreNoSpots) {
    // The comma must follow the first number directly, so "1 ,2" is refused although a blank after
    // the comma is fine. A sign must touch its digits.
    const char* const values[] = {"1", "1 ,2", "1,", "A,1", ",1", "", "1,Y", "- 1,2"};
    for (const char* value : values) {
        SCOPED_TRACE(value);
        // Good entries around the bad one: the check names the bad one, and
        // the reader takes only the good ones.
        Parse("SPOT=0,0;\n\nSPOT=" + std::string(value) + ";SPOT=5,6;");
        // Read back from the parsed entry, because the message shows the value as the scanner kept
        // it.
        const std::string shown = NextOf(First<cParse>(list))->Value();
        EXPECT_EQ(CheckSpots(list, "SPOT").Message(), "Invalid line 3: SPOT = " + shown);
        FindSpots(list, "SPOT", spots);
        EXPECT_EQ(Count(spots), 2);
        cList::DeleteAll(spots);
        spots = nullptr;
    }
    // X=A is no spot either, but only entries with the asked key are checked.
    Parse("SPOT=1,2;X=A;SPOT= -3, 4;");
    EXPECT_TRUE(Succeeded(CheckSpots(list, "SPOT")));
}

TEST_F(ParseTest, ParseFileReadsTheWholeFile) {
    const std::string path = WriteFile("test.kqs", "# player\nTYPE = player;\nNAME=Red ;");
    ASSERT_TRUE(Succeeded(ParseFile(path.c_str(), list)));
    EXPECT_EQ(Entries(list), (std::vector<cEntryText>{{"TYPE", "PLAYER", 2}, {"NAME", "RED ", 3}}));
}

TEST_F(ParseTest, ParseFileFailures) {
    Parse("OLD=1;");
    const std::string missing = (TempDir() / "missing.kqs").string();
    // The list held OLD before the call; a file that cannot be opened still empties it.
    EXPECT_EQ(ParseFile(missing.c_str(), list).Message(), "Unable to open " + missing);
    EXPECT_EQ(list, nullptr);

    const std::string folder = TempDir().string();
    // On Linux a folder can be opened for reading and only the read fails, so the reader has to
    // report that as a failure to open as well.
    EXPECT_EQ(ParseFile(folder.c_str(), list).Message(), "Unable to open " + folder);

    const std::string broken = WriteFile("broken.kqs", "A=1;\nB=2\n;");
    EXPECT_EQ(ParseFile(broken.c_str(), list).Message(), "Parse error in file: broken.kqs, line 2.");
    EXPECT_EQ(list, nullptr);
    // Failures come back only in the returned status; no message goes out to the player on the
    // way.
    EXPECT_TRUE(machine.messages.entries.empty());
}

TEST_F(ParseTest, ParseStreamReadsFromTheCurrentPosition) {
    std::FILE* file = std::tmpfile();
    ASSERT_NE(file, nullptr);
    const std::string text = "SKIPPED=1;KEPT=2;";
    std::fwrite(text.data(), 1, text.size(), file);
    // "SKIPPED=1;" is ten characters long, so reading starts at KEPT. Lines are counted from that
    // position, and the caller still closes the file.
    std::fseek(file, 10, SEEK_SET);
    ASSERT_TRUE(Succeeded(ParseStream(file, "/tmp/level.kql", list)));
    std::fclose(file);
    EXPECT_EQ(Entries(list), (std::vector<cEntryText>{{"KEPT", "2", 1}}));
}

TEST_F(ParseTest, LargeTextAcrossReadChunks) {
    std::string text;
    // Gives about 458,000 bytes. A character lost or doubled between two reads would spoil an
    // entry or the count, and the last entry's line, 20000, shows that line ends were counted
    // across them all.
    for (int i = 0; i < 20000; ++i) text += "KEY" + std::to_string(i) + " = value " + std::to_string(i) + ";\n";
    const std::string path = WriteFile("big.kqs", text);
    ASSERT_TRUE(Succeeded(ParseFile(path.c_str(), list)));
    const std::vector<cEntryText> entries = Entries(list);
    ASSERT_EQ(entries.size(), 20000u);
    EXPECT_EQ(entries.back(), (cEntryText{"KEY19999", "VALUE 19999", 20000}));
}

}  // namespace
