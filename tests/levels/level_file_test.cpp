/*
 * Checks the text form of levels and clips by loading files from a temporary folder into the
 * world's object lists and comparing what is saved again, or the objects themselves, with what was
 * expected. The definitions made in SetUp must exist before a load, since each record is looked up
 * among them by type and name. The outcome also depends on shared state: the scroll position,
 * which decides the list an object is kept in and how far a paste moves it, and gPlay.windowed,
 * which decides whether a message is shown. Reading and placing are also tried apart, through
 * cLevelRecords.
 */
#include "levels/level_file.h"

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "core/shapes.h"
#include "services/editor_hooks.h"
#include "tests/world/world_fixture.h"

namespace {

class LevelFileTest : public WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        // Added first because the definitions below name it as their image.
        AddBitmap("R", 20, 20);
        // HERO is defined although a level may not hold a player, so that its refusal comes from
        // its type and not from a missing definition. PEBBLE, used further down, is left out on
        // purpose.
        Define(
            "TYPE=GAME SCENERY 1;NAME=ROCK;"
            "TYPE=GAME SCENERY 2;NAME=VINE;IMAGE=R;"
            "TYPE=BACKGROUND SCENERY 1;NAME=CLOUD;IMAGE=R;"
            "TYPE=STRUCTURE;NAME=LEDGE;IMAGE=R;"
            "TYPE=STRUCTURE;NAME=;IMAGE=R;"
            "TYPE=FALLING;NAME=STONE;IMAGE=R;"
            "TYPE=PLAYER;NAME=HERO;");
    }
    std::string Path(const char* name) { return (TempDir() / name).string(); }
    static std::string Read(const std::string& path) {
        // Binary mode, here and in Write, keeps the line ends as they are, so that texts can be
        // compared byte for byte.
        std::ifstream in(path, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }
    static void Write(const std::string& path, const std::string& text) {
        // The stream is a temporary that closes at the end of this statement, so the text is in
        // the file before anyone loads it.
        std::ofstream(path, std::ios::binary) << text;
    }
    void LoadText(const std::string& text, int paste = 0) {
        const std::string path = Path("in.kql");
        Write(path, text);
        // A failed load ends only this helper; the test goes on with whatever is in the world.
        ASSERT_TRUE(Succeeded(LoadLevelFile(path.c_str(), paste)));
    }
    std::string SavedText(int cut = 0) {
        const std::string path = Path("out.kql");
        // Saved under another name than LoadText uses, so the loaded file stays as it was. The
        // check is an EXPECT because an ASSERT cannot be used in a function that returns a value.
        EXPECT_TRUE(Succeeded(SaveLevelFile(path.c_str(), cut)));
        return Read(path);
    }
    int Informations() const {
        int n = 0;
        for (const auto& e : machine.messages.entries)
            n += e.kind == platform::MessageLog::Entry::Kind::Information;
        return n;
    }
    // The cast is unchecked, so the list must be one of game objects. An empty list gives null,
    // which callers check before they use the result.
    static cGameObject* Front(cList* list) { return static_cast<cGameObject*>(list); }
};

TEST_F(LevelFileTest, ARockIsTwoLines) {
    // The view starts at 1800, so the rock stands 200 pixels into it; the saved Y is still the
    // level's 2000.
    SetScroll(cFixed(1800));
    CreateObject(100, 2000, FindProperties("GAME SCENERY 1", "ROCK"), false);
    EXPECT_EQ(SavedText(), "TYPE=KROMBIT LEVEL;VERSION=3;\nTYPE=GAME SCENERY 1;NAME=ROCK;X=100;Y=2000;\n");
}

// Negative numbers and the order of the waypoints have to survive the round trip too.
TEST_F(LevelFileTest, WaypointsFollowThePositionAndAnEmptyNameIsWritten) {
    const std::string level =
        "TYPE=KROMBIT LEVEL;VERSION=3;\n"
        "TYPE=STRUCTURE;NAME=;X=50;Y=-7;WAYPOINT=10,20;WAYPOINT=-30,40;\n";
    LoadText(level);
    EXPECT_EQ(SavedText(), level);
}

// Records keep the order they were loaded in, whatever the view's scroll
// (which moves objects between the lists below, in and above the view);
// objects made afterwards come at the end.
TEST_F(LevelFileTest, RecordsKeepTheOrderTheyWereLoadedOrMadeIn) {
    // The heights are in no order, and X counts 41 to 45 to mark each record, so a saved text
    // shows at once which one moved.
    const std::string level =
        "TYPE=KROMBIT LEVEL;VERSION=3;\n"
        "TYPE=FALLING;NAME=STONE;X=41;Y=1200;\n"
        "TYPE=GAME SCENERY 2;NAME=VINE;X=42;Y=3000;\n"
        "TYPE=GAME SCENERY 2;NAME=VINE;X=43;Y=1200;\n"
        "TYPE=GAME SCENERY 2;NAME=VINE;X=44;Y=100;\n"
        "TYPE=BACKGROUND SCENERY 1;NAME=CLOUD;X=45;Y=900;\n";
    SetScroll(cFixed(1000));  // view 1000 .. 1479
    LoadText(level);
    EXPECT_EQ(SavedText(), level);
    // At 2800 the view ends at 3279 and holds only the vine at 3000; 19520 lies beyond every
    // object here. The objects change lists from one scroll to the next, so the order of the lists
    // alone could not give the order of the file.
    for (int scroll : {0, 2800, 19520, 700}) {
        SetScroll(cFixed(scroll));
        EXPECT_EQ(SavedText(), level) << scroll;
    }
    // At height 500 the rock would come second if records were sorted by Y; as the newest object
    // it comes last.
    CreateObject(46, 500, FindProperties("GAME SCENERY 1", "ROCK"), false);
    EXPECT_EQ(SavedText(), level + "TYPE=GAME SCENERY 1;NAME=ROCK;X=46;Y=500;\n");
}

TEST_F(LevelFileTest, ALevelOfThousandsOfObjectsComesBackByteForByte) {
    std::string level = "TYPE=KROMBIT LEVEL;VERSION=3;\n";
    const char* kinds[] = {"TYPE=GAME SCENERY 2;NAME=VINE;", "TYPE=STRUCTURE;NAME=LEDGE;",
                           "TYPE=BACKGROUND SCENERY 1;NAME=CLOUD;", "TYPE=FALLING;NAME=STONE;"};
    for (int i = 0; i < 5000; ++i) {
        // The height is rounded down to a multiple of 50: i = 3 gives 111, then 100. X runs from
        // 40 to 519, and every seventh object has a waypoint with a negative Y.
        level += kinds[i % 4];
        // Many objects share a height, so the order among equals matters.
        level += "X=" + std::to_string(40 + i % 480) + ";Y=" + std::to_string((i * 37) % 19000 / 50 * 50) + ";";
        if (i % 7 == 0) level += "WAYPOINT=" + std::to_string(i) + "," + std::to_string(-i) + ";";
        level += "\n";
    }
    SetScroll(cFixed(6000));
    LoadText(level);
    const std::string first = SavedText();
    // One line for each of the 5000 objects and one for the header. Of the generated text only
    // this count is checked; the first save is what the second has to match byte for byte.
    EXPECT_EQ(std::count(first.begin(), first.end(), '\n'), 5001);
    DeleteAllObjects();
    LoadText(first);
    EXPECT_EQ(SavedText(), first);
}

TEST_F(LevelFileTest, ANewerVersionIsAnnouncedOnlyInAWindow) {
    // The flag serves as the expected count as well: one message in a window, none otherwise. The
    // level is loaded in both rounds.
    for (int windowed : {1, 0}) {
        gPlay.windowed = windowed;
        machine.messages.entries.clear();
        LoadText("TYPE=KROMBIT LEVEL;VERSION=4;\nTYPE=GAME SCENERY 1;NAME=ROCK;X=1;Y=2;\n");
        EXPECT_EQ(Informations(), windowed) << windowed;
        if (windowed) {
            EXPECT_EQ(machine.messages.entries.back().text,
                      "This level was created by a newer version of Krombit Quorvane!\n\nTrying to load the level "
                      "anyway...");
        }
        EXPECT_EQ(Count(gLists.scenery1), 1);
        DeleteAllObjects();
    }
}

TEST_F(LevelFileTest, APasteMovesObjectsByHowFarTheirSurfaceScrolled) {
    SetScroll(cFixed(1500));
    // The background scrolls by its own amount, so its position is read here and not worked out
    // from the 1500.
    const int backScroll = gSurfaces.background->ScrollPosition();
    LoadText(
        "TYPE=CUT FILE;GAMESTART=1000;BACKSTART=700;\n"
        "TYPE=GAME SCENERY 2;NAME=VINE;X=50;Y=1100;WAYPOINT=60,1200;\n"
        "TYPE=BACKGROUND SCENERY 1;NAME=CLOUD;X=70;Y=800;\n",
        1);
    // The clip was cut at scroll 1000 and is pasted at 1500, so game objects move by 500: 1100
    // becomes 1600, and the waypoint goes along from 1200 to 1700. The cloud moves by the
    // background's difference instead.
    cGameObject* vine = Front(gLists.scenery2);
    ASSERT_NE(vine, nullptr);
    EXPECT_EQ(vine->y, 1600);
    ASSERT_NE(vine->waypoints, nullptr);
    EXPECT_EQ(static_cast<cSpot*>(vine->waypoints)->y, 1700);
    cGameObject* cloud = Front(gLists.background1);
    ASSERT_NE(cloud, nullptr);
    EXPECT_EQ(cloud->y, 800 + backScroll - 700);
    // The flag holds for one load only; left set, it would shift the next ordinary level.
    EXPECT_EQ(gLevelFile.paste, 0);
    // Without paste the same clip lands where it was.
    DeleteAllObjects();
    LoadText("TYPE=CUT FILE;GAMESTART=1000;BACKSTART=700;\nTYPE=GAME SCENERY 2;NAME=VINE;X=50;Y=1100;\n");
    // The view starts at 1500 and the vine stays at 1100: objects with a smaller Y than the view
    // wait in belowView. After the paste it stood at 1600, within the view, and so was found in
    // gLists.
    ASSERT_NE(gWaitingLists.scenery2.belowView, nullptr);  // below the view now
    EXPECT_EQ(Front(gWaitingLists.scenery2.belowView)->y, 1100);
}

TEST_F(LevelFileTest, ACutWritesTheSelectedObjectsUnderItsOwnHeader) {
    SetScroll(cFixed(1000));
    LoadText(
        "TYPE=GAME SCENERY 2;NAME=VINE;X=50;Y=1100;\n"
        "TYPE=GAME SCENERY 2;NAME=VINE;X=60;Y=1200;\n");
    // Stands in for the editor's selection: only the vine at 1200 is selected, so the one at 1100
    // must be missing from the clip.
    gEditorHooks.isSelected = [](const cGameObject& o) { return o.y == 1200; };
    // The header keeps both scroll positions for a later paste to measure from; the object's own Y
    // is written unshifted.
    EXPECT_EQ(SavedText(1), "TYPE=CUT FILE;GAMESTART=1000;BACKSTART=" +
                                std::to_string(gSurfaces.background->ScrollPosition()) +
                                ";\nTYPE=GAME SCENERY 2;NAME=VINE;X=60;Y=1200;\n");
    EXPECT_EQ(gLevelFile.cut, 0);
}

// The header may be left out. A record without a type makes no object but is no error either, and
// neither is an empty file: LoadText asserts that each of these loads succeeds.
TEST_F(LevelFileTest, RecordsWithoutAHeaderOrWithoutTypes) {
    LoadText("TYPE=GAME SCENERY 1;NAME=ROCK;X=1;Y=2;\n");
    EXPECT_EQ(Count(gLists.scenery1), 1);
    DeleteAllObjects();
    LoadText("X=1;Y=2;NAME=ROCK;\n");
    EXPECT_EQ(Count(gLists.scenery1), 0);
    LoadText("");
    EXPECT_EQ(Count(gLists.scenery1), 0);
}

TEST_F(LevelFileTest, MissingKeysTakeTheirDefaults) {
    LoadText("TYPE=STRUCTURE;\n");
    cGameObject* ledge = Front(gLists.structure);
    ASSERT_NE(ledge, nullptr);
    EXPECT_EQ(ledge->type->name, "");
    // The sum is the margin of 25 plus 10, half the width of the 20-pixel image.
    EXPECT_EQ(ledge->x, 35);  // X 0, kept inside the side margin of 25
    EXPECT_EQ(ledge->y, 0);
}

// A file that is no level says why, and changes nothing of the world: its
// whole text is read and checked before the first object is made.
TEST_F(LevelFileTest, BadFilesAreReportedAndTheWorldStaysAsItWas) {
    const std::string in = Path("in.kql");
    const std::string level = "TYPE=KROMBIT LEVEL;VERSION=3;\nTYPE=GAME SCENERY 1;NAME=ROCK;X=100;Y=200;\n";
    // Gives the world something to lose: after each failure the saved text must still be this
    // level.
    LoadText(level);
    // In a window a newer version would be announced, so the silence checked at the end means
    // something for the case with version 9.
    gPlay.windowed = 1;
    struct Case {
        std::string text, message;
    } cases[] = {
        {"TYPE=KROMBIT LEVEL;\nTYPE=GAME SCENERY 1;NAME=ROCK;X=1", "Parse error in file: in.kql, line 2."},
        {"TYPE=KROMBIT LEVEL;\n# rocks\nTYPE=GAME SCENERY 1;NAME=ROCK;\njunk\n\n", "Parse error in file: in.kql, line 4."},
        // A newer version is not announced for a level that cannot be read.
        {"TYPE=KROMBIT LEVEL;VERSION=9;\nTYPE=GAME SCENERY 1;NAME=ROCK;X=5;\nTYPE=GAME SCENERY 1;NAME=PEBBLE;\n",
         "Unable to find object \"GAME SCENERY 1\"/\"PEBBLE\""},
        // The first fault in the file is the one named; within a record the
        // numbers come first.
        {"TYPE=GAME SCENERY 1;NAME=PEBBLE;X=2147483600;\nTYPE=PLAYER;NAME=HERO;\n", "Invalid line 1: X = 2147483600"},
        {"TYPE=PLAYER;NAME=HERO;\nTYPE=GAME SCENERY 1;NAME=PEBBLE;\n", "Unable to find object type \"PLAYER\""},
        {"TYPE=CUT FILE;GAMESTART=0;BACKSTART=0;\nTYPE=GAME SCENERY 2;NAME=VINE;WAYPOINT=1;\n",
         "Invalid line 2: WAYPOINT = 1"},
        {"TYPE=GAME SCENERY 2;NAME=VINE;WAYPOINT=5;\n", "Invalid line 1: WAYPOINT = 5"},
        {"TYPE=GAME SCENERY 2;NAME=VINE;WAYPOINT=A,B;\n", "Invalid line 1: WAYPOINT = A,B"},
        {"TYPE=GAME SCENERY 1;NAME=PEBBLE;\n", "Unable to find object \"GAME SCENERY 1\"/\"PEBBLE\""},
        {"TYPE=GAME SCENERY 1;\n", "Unable to find object \"GAME SCENERY 1\"/\"\""},
        {"TYPE=PLAYER;NAME=HERO;\n", "Unable to find object type \"PLAYER\""},
        // Numbers near the integer limit would overflow the objects' box and
        // movement arithmetic.
        {"TYPE=GAME SCENERY 1;NAME=ROCK;X=2147483600;\n", "Invalid line 1: X = 2147483600"},
        {"TYPE=KROMBIT LEVEL;\nTYPE=GAME SCENERY 1;NAME=ROCK;Y=-1000001;\n", "Invalid line 2: Y = -1000001"},
        {"TYPE=GAME SCENERY 2;NAME=VINE;WAYPOINT=0,99999999999;\n", "Invalid line 1: WAYPOINT = 0,99999999999"},
        {"TYPE=GAME SCENERY 2;NAME=VINE;WAYPOINT=-2147483648,0;\n", "Invalid line 1: WAYPOINT = -2147483648,0"},
        {"TYPE=STRUCTURE;NAME=LEDGE;SPEED=2000000000;\n", "Invalid line 1: SPEED = 2000000000"},
        {"TYPE=STRUCTURE;NAME=LEDGE;ARMOR=-2147483648;\n", "Invalid line 1: ARMOR = -2147483648"},
        // A clip's scroll positions shift every pasted Y.
        {"TYPE=CUT FILE;GAMESTART=-2147483648;BACKSTART=0;\nTYPE=GAME SCENERY 1;NAME=ROCK;X=1;Y=1;\n",
         "Invalid line 1: GAMESTART = -2147483648"},
        {"TYPE=CUT FILE;\nGAMESTART=0;\nBACKSTART=2147483647;\n", "Invalid line 3: BACKSTART = 2147483647"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        Write(in, c.text);
        // Pasting makes no difference to the message, and the paste flag must be back at 0 even
        // after a failed load.
        for (int paste : {0, 1}) {
            EXPECT_EQ(LoadLevelFile(in.c_str(), paste).Message(), c.message);
            EXPECT_EQ(SavedText(), level);
            EXPECT_EQ(gLevelFile.paste, 0);
        }
        cLevelRecords records;
        EXPECT_EQ(records.ReadFile(in.c_str(), 0).Message(), c.message);
        records.Place();  // holds nothing after a failure
        EXPECT_EQ(SavedText(), level);
    }
    // What is no file, or no plain file, is refused with the system's
    // reason; a FIFO without a writer and a device are refused at once
    // instead of being waited on.
    const std::string fifo = Path("pipe.kql");
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    const struct {
        std::string path, why;
    } unopenable[] = {
        {Path("missing.kql"), "No such file or directory"},
        {TempDir().string(), "Is a directory"},
        {fifo, "not a regular file"},
        {"/dev/zero", "not a regular file"},
        {Path("in.kql") + "/below.kql", "Not a directory"},
    };
    for (const auto& u : unopenable)
        EXPECT_EQ(LoadLevelFile(u.path.c_str(), 0).Message(), "Unable to load level " + u.path + ": " + u.why);
    EXPECT_EQ(SavedText(), level);
    // Failures come back only as the returned result; loading puts up no message for them by
    // itself.
    EXPECT_TRUE(machine.messages.entries.empty());
    // A million either way is still a number a level may hold.
    LoadText("TYPE=GAME SCENERY 2;NAME=VINE;X=1000000;Y=-1000000;WAYPOINT=-1000000,1000000;\n");
    // The limit is inclusive: 1000000 and -1000000 pass, while -1000001 was refused above.
    EXPECT_TRUE(machine.messages.entries.empty());
}

// Reading is apart from placing: what was read goes into the world only when
// placed, as it stands then.
TEST_F(LevelFileTest, RecordsReadAreMadeWhenPlaced) {
    const std::string in = Path("in.kql");
    Write(in, "TYPE=CUT FILE;GAMESTART=1000;BACKSTART=0;\nTYPE=GAME SCENERY 2;NAME=VINE;X=50;Y=1100;\n");
    cLevelRecords clip;
    ASSERT_TRUE(Succeeded(clip.ReadFile(in.c_str(), 1)));
    EXPECT_EQ(gLists.scenery2, nullptr);
    // With the file gone, Place can work only from what ReadFile kept.
    std::filesystem::remove(in);
    // The scroll is set after the reading, and the vine still lands at 1100 + 1500 - 1000 = 1600,
    // so the shift is worked out when the records are placed.
    SetScroll(cFixed(1500));
    clip.Place();
    ASSERT_NE(gLists.scenery2, nullptr);
    EXPECT_EQ(Front(gLists.scenery2)->y, 1600);
    // Placing uses the records up, so a second call adds no further vine.
    clip.Place();  // placed once only
    EXPECT_EQ(Count(gLists.scenery2), 1);
}

TEST_F(LevelFileTest, AFailedSaveLeavesThePreviousFileAndNoTemporaryFile) {
    const std::string target = Path("level.kql");
    Write(target, "old contents\n");
    CreateObject(100, 200, FindProperties("GAME SCENERY 1", "ROCK"), false);
    // A folder in the way of the rename: the save cannot be completed.
    const std::string blocked = Path("blocked.kql");
    std::filesystem::create_directory(blocked);
    // With something inside it, the folder cannot simply be removed as an empty one could, so the
    // rename stays blocked.
    std::filesystem::create_directory(blocked + "/inside");
    EXPECT_EQ(SaveLevelFile(blocked.c_str(), 0).Message(), "Unable to save level " + blocked + ": Is a directory");
    const std::string nowhere = Path("no/such/folder.kql");
    EXPECT_EQ(SaveLevelFile(nowhere.c_str(), 0).Message(),
              "Unable to save level " + nowhere + ": No such file or directory");
    // A path that leads through an existing file; that file, the target, must keep its old
    // contents.
    const std::string belowAFile = target + "/inside.kql";
    EXPECT_EQ(SaveLevelFile(belowAFile.c_str(), 0).Message(),
              "Unable to save level " + belowAFile + ": Not a directory");
    EXPECT_EQ(Read(target), "old contents\n");
    ASSERT_TRUE(Succeeded(SaveLevelFile(target.c_str(), 0)));
    EXPECT_EQ(Read(target), "TYPE=KROMBIT LEVEL;VERSION=3;\nTYPE=GAME SCENERY 1;NAME=ROCK;X=100;Y=200;\n");
    // Only the target may be left as a plain file; the blocking folder is not counted, a forgotten
    // temporary file would be. LoadText and SavedText leave files of their own in this folder, so
    // this test uses neither.
    int files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(TempDir())) files += entry.is_regular_file();
    EXPECT_EQ(files, 1);
}

TEST_F(LevelFileTest, FixedValuesAreWrittenWithSixSignificantDigits) {
    // A raw value counts 256ths: 406 / 256 = 1.5859375, written as 1.58594. 100000 still fits in
    // six digits; 1000000 does not and turns to exponent form.
    struct Case {
        int32_t raw;
        const char* text;
    } cases[] = {{256, "V=1;"}, {406, "V=1.58594;"}, {128, "V=0.5;"}, {-640, "V=-2.5;"}, {0, "V=0;"},
                 {25600000, "V=100000;"}, {256000000, "V=1e+06;"}};
    for (const Case& c : cases) {
        std::FILE* f = std::tmpfile();
        // WriteFixed writes to whatever file this global holds, so it is cleared again before the
        // file is closed.
        gLevelRecord.file = f;
        WriteFixed("V", cFixed::FromRaw(c.raw));
        gLevelRecord.file = nullptr;
        // Going from writing to reading on the same stream needs a reposition in between, and the
        // text starts at the beginning.
        std::rewind(f);
        char text[64] = {};
        const size_t n = std::fread(text, 1, sizeof text - 1, f);
        std::fclose(f);
        EXPECT_EQ(std::string(text, n), c.text) << c.raw;
    }
    // What a turret's fire delay of 100 ticks reads back as.
    cList* entries = nullptr;
    const std::string text = "FIRE_DELAY=1.58594;";
    ASSERT_TRUE(Succeeded(ParseBuffer(text.data(), text.size(), "x", entries)));
    const cFixed delay = FindFixed(entries, "FIRE_DELAY", cFixed());
    // 1.58594 is raw 406 again, and 406 * 63 / 256 is about 99.91, so ToInt has to round to give
    // 100; cutting off the fraction would lose a tick.
    EXPECT_EQ((delay * 63).ToInt(), 100);
    // ParseBuffer hands the entries over to its caller, who has to delete them.
    cList::DeleteAll(entries);
}

}  // namespace
