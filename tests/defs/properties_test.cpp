/*
 * Turns short definition texts into cProperties objects and checks the fields, frames, shapes,
 * sounds and links they end up with. Each text is first parsed to entries and then handed to
 * LoadDefinitions, which appends to the global gDefinitions list. Entries are read in order and
 * their meaning depends on what came before: a DELAY belongs to the latest image or sound, a TYPE
 * after LINKTO to the link. Because the definitions are global, tests that load several texts call
 * ResetDefinitions between them. Bitmaps and data objects have to be registered before a text
 * names them.
 */
#include "defs/properties.h"

#include <string>
#include <vector>

#include "assets/files.h"
#include "assets/images.h"
#include "defs/parse.h"
#include "services/report.h"
#include "sound/sound.h"
#include "tests/support/game_test.h"

namespace {

class DefinitionsTest : public GameTest {
protected:
    // Puts the global tables into a known state: no type table, no data objects, and sound off so
    // that SOUND entries load without wave files. The bitmap sizes matter, as the origins expected
    // below are computed from them.
    void SetUp() override {
        GameTest::SetUp();
        gDefinitions.findTypeRow = nullptr;
        FreeDataObjects();
        gSound.soundOff = 1;
        AddBitmap("A", 10, 4);
        AddBitmap("B", 10, 4);
        AddBitmap("C", 10, 4);
        AddBitmap("D", 10, 4);
        AddBitmap("WIDE", 32, 20);
    }
    void TearDown() override {
        cList::DeleteAll(entries);
        FreeDataObjects();
        GameTest::TearDown();
    }
    static void AddBitmap(const char* name, int width, int height) {
        (new cBMP(name, width, height, 254))->InsertFirst(&gImages.list);
    }
    // The entry takes over the buffer. Its bytes are zero, as only the size and the address matter
    // to these tests.
    static void AddData(const char* name, int32_t size) {
        auto bytes = std::make_unique<uint8_t[]>(static_cast<size_t>(size));
        (new cData(name, std::move(bytes), size))->InsertLast(&gDataObjects.list);
    }
    // Definitions that load.
    void Load(const std::string& text) { ASSERT_EQ(LoadFailure(text), ""); }
    // What definitions that do not load report; "" when they load.
    std::string LoadFailure(const std::string& text) {
        // Entries of an earlier call are dropped first. Parsing has to succeed here, so the
        // returned message can only come from loading the definitions.
        cList::DeleteAll(entries);
        EXPECT_TRUE(Succeeded(ParseBuffer(text.data(), text.size(), "WATER.KQS", entries)));
        return LoadDefinitions(entries).Message();
    }
    // Gives the first definition. A test that loads several reaches the others with NextOf.
    static cProperties* Only() {
        EXPECT_NE(gDefinitions.list, nullptr);
        return static_cast<cProperties*>(gDefinitions.list);
    }
    static std::string Names(cList* frames) {
        std::string out;
        for (cImage* f = First<cImage>(frames); f; f = NextOf(f)) out += f->bitmap->name;
        return out;
    }
    // Both ends belong to the range, and "-..-" stands for an empty one.
    static std::string Range(cRange<cImage> r) {
        return (r.first ? r.first->bitmap->name : "-") + std::string("..") + (r.last ? r.last->bitmap->name : "-");
    }

    cList* entries = nullptr;
};

TEST_F(DefinitionsTest, AFileMustStartWithType) {
    EXPECT_EQ(LoadFailure("NAME=X;"), "Invalid line 1: NAME = X");
    Load("");
    EXPECT_EQ(gDefinitions.list, nullptr);
}

TEST_F(DefinitionsTest, LabelsGroupFramesIntoSequences) {
    // A label holds for the frames after it until the next label. A and B come before any label
    // and so carry the empty one, which makes "" a sequence of its own, while a null name asks for
    // all frames.
    Load("TYPE=ROCK; IMAGE=A; IMAGE=B; LABEL=RUN; IMAGE=C; IMAGE=D;");
    const cProperties& rock = *Only();
    EXPECT_EQ(Names(rock.frames), "ABCD");
    const cImage* a = First<cImage>(rock.frames);
    EXPECT_EQ(a->label, "");
    EXPECT_EQ(NextOf(NextOf(a))->label, "RUN");
    EXPECT_EQ(Range(rock.GetSequence("RUN")), "C..D");
    EXPECT_EQ(Range(rock.GetSequence("run")), "C..D");
    EXPECT_EQ(Range(rock.GetSequence(nullptr)), "A..D");
    EXPECT_EQ(Range(rock.GetSequence("")), "A..B");
    EXPECT_EQ(Range(rock.GetSequence("JUMP")), "-..-");
    EXPECT_TRUE(rock.HasSequence("RUN"));
    EXPECT_FALSE(rock.HasSequence("JUMP"));
}

TEST_F(DefinitionsTest, OnlyTheFirstRunOfALabelIsItsSequence) {
    // All three keys set the label of what follows. D is labelled RUN again, but the JUMP frame
    // lies between, so the sequence RUN ends at B.
    Load("TYPE=ROCK; SEQUENCE=RUN; IMAGE=A; IMAGE=B; SOUNDSEQUENCE=JUMP; IMAGE=C; LABEL=RUN; IMAGE=D;");
    EXPECT_EQ(Range(Only()->GetSequence("RUN")), "A..B");
    EXPECT_EQ(Range(Only()->GetSequence("JUMP")), "C..C");
}

TEST_F(DefinitionsTest, FrameBlockDelaysAndOrigins) {
    // A DELAY of 1 is stored as 63 and 0.5 as 31, and a second DELAY replaces the first. Without
    // ORIGIN the origin is the middle, 5,2 for a 10 x 4 bitmap. R and B count from the last pixel,
    // so R0 is 9 at width 10 and B0 is 19 at height 20. C and M both mean the middle: on the 32 x
    // 20 bitmap M-2 is 14 and C 3 is 13. Text after the second number is ignored.
    struct Case {
        const char* entries;
        int delay, originX, originY;
    } cases[] = {
        {"IMAGE=A;", 0, 5, 2},
        {"IMAGE=A; DELAY=0.1;", 6, 5, 2},
        {"IMAGE=A; DELAY=1;", 63, 5, 2},
        {"IMAGE=A; DELAY=2; DELAY=0.5;", 31, 5, 2},
        {"IMAGE=A; ORIGIN=R0,T0;", 0, 9, 0},
        {"IMAGE=WIDE; ORIGIN=C0,B0;", 0, 16, 19},
        {"IMAGE=WIDE; ORIGIN=M-2,C 3; DELAY=-0.1;", -6, 14, 13},
        {"IMAGE=WIDE; ORIGIN=L5,T-1xyz;", 0, 5, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.entries);
        // Without this, Only would keep returning the definition of the first case.
        ResetDefinitions();
        Load(std::string("TYPE=T;") + c.entries);
        const cImage& frame = *First<cImage>(Only()->frames);
        EXPECT_EQ(frame.delay, c.delay);
        EXPECT_EQ(frame.originX, c.originX);
        EXPECT_EQ(frame.originY, c.originY);
    }
}

TEST_F(DefinitionsTest, InvalidLinesGiveLineKeyAndValue) {
    struct Case {
        const char* second;
        const char* message;
    } cases[] = {
        {"IMAGE=A;\nORIGIN=X1,T0;", "Invalid line 2: ORIGIN = X1,T0"},
        {"IMAGE=A;\nORIGIN=C0, B0;", "Invalid line 2: ORIGIN = C0, B0"},
        {"IMAGE=A;\nORIGIN=C0;", "Invalid line 2: ORIGIN = C0"},
        {"\nBOX=10,0,5,5;", "Invalid line 2: BOX = 10,0,5,5"},
        {"\nBOX=0,5,5,4;", "Invalid line 2: BOX = 0,5,5,4"},
        {"\nBOUNDING_BOX=0,0,-1,0;", "Invalid line 2: BOUNDING_BOX = 0,0,-1,0"},
        {"\nLINE=1,2,3;", "Invalid line 2: LINE = 1,2,3"},
        {"\nLINE=1 ,2,3,4;", "Invalid line 2: LINE = 1 ,2,3,4"},
        {"\nSPOT=1;", "Invalid line 2: SPOT = 1"},
        {"\nRADIUS=R;", "Invalid line 2: RADIUS = R"},
        {"\nCIRCLE=1,2;", "Invalid line 2: CIRCLE = 1,2"},
        {"\nPLACEMENT=ON  PLATFORM;", "Invalid line 2: PLACEMENT = ON  PLATFORM"},
        {"\nPLACEMENT=SOMEWHERE;", "Invalid line 2: PLACEMENT = SOMEWHERE"},
        {"LINKTO=5;\nSPOT=4;", "Invalid line 2: SPOT = 4"},
        {"\nDELAY=1;", "Invalid line 2: DELAY = 1"},
        {"NAME=N;\nFOO=1;", "Invalid line 2: FOO = 1"},
        // Offsets near the integer limit would overflow the position sums.
        {"LINKTO=10;\nSPOT=2147483647,0;", "Invalid line 2: SPOT = 2147483647,0"},
        {"\nCIRCLE=0,-1000001,5;", "Invalid line 2: CIRCLE = 0,-1000001,5"},
        {"IMAGE=A;\nORIGIN=L2147483647,T0;", "Invalid line 2: ORIGIN = L2147483647,T0"},
        {"IMAGE=A;\nORIGIN=L0,B-99999999;", "Invalid line 2: ORIGIN = L0,B-99999999"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.second);
        ResetDefinitions();
        EXPECT_EQ(LoadFailure(std::string("TYPE=T;") + c.second), c.message);
    }
}

TEST_F(DefinitionsTest, ShapesAndPlacementFields) {
    // LINE may run from right to left, unlike a box. It stands before the first label and
    // therefore has an empty name, while the shapes after FEET or HEAD take that name. OCCURENCE
    // is read up to the first character that is no digit, so 250x gives 250.
    Load("TYPE=T; LINE=10,0,5,5; LABEL=FEET; SPOT= 3,-4; BOX=-1,-2,3,4; RADIUS=7; CIRCLE=1,2,3;"
         "LABEL=HEAD; CIRCLE=0,-9,2; SPOT=0,-9; PLACEMENT=on platform; NO_OVERLAP=NO; OCCURENCE=250x;"
         "BOUNDING_BOX=-8,-16,8,0;");
    const cProperties& t = *Only();
    const cLine& line = *First<cLine>(t.lines);
    EXPECT_EQ(std::vector<int>({line.left, line.top, line.right, line.bottom}), std::vector<int>({10, 0, 5, 5}));
    EXPECT_EQ(line.name, "");
    const cBox& box = *First<cBox>(t.boxes);
    EXPECT_EQ(std::vector<int>({box.left, box.top, box.right, box.bottom}), std::vector<int>({-1, -2, 3, 4}));
    EXPECT_EQ(box.name, "FEET");
    // RADIUS is the short form of a circle around 0,0.
    const cCircle& radius = *First<cCircle>(t.circles);
    EXPECT_EQ(std::vector<int>({radius.x, radius.y, radius.radius}), std::vector<int>({0, 0, 7}));
    EXPECT_EQ(t.placement, kPlaceOnPlatform);
    EXPECT_EQ(t.noOverlap, 0);
    EXPECT_EQ(t.occurrence, 250);
    EXPECT_EQ(std::vector<int>({t.boundingBox.left, t.boundingBox.top, t.boundingBox.right, t.boundingBox.bottom}),
              std::vector<int>({-8, -16, 8, 0}));

    cList* circles = nullptr;
    // Gives copies of the circles with this label in file order, the RADIUS one first. The caller
    // owns them and deletes them below.
    t.CopyCircles("FEET", circles);
    std::vector<int> got;
    for (cCircle* c = First<cCircle>(circles); c; c = NextOf(c)) got.insert(got.end(), {c->x, c->y, c->radius});
    EXPECT_EQ(got, std::vector<int>({0, 0, 7, 1, 2, 3}));
    t.CopyCircles("HEAD", circles);  // the old copies go
    EXPECT_EQ(First<cCircle>(circles)->y, -9);
    // A first node that is its own tail is the only one, so neither FEET circle is left.
    EXPECT_EQ(circles->Tail(), circles);
    cList::DeleteAll(circles);

    cList* spots = nullptr;
    t.CopySpots("FEET", spots);
    ASSERT_NE(spots, nullptr);
    EXPECT_EQ(First<cSpot>(spots)->x, 3);
    EXPECT_EQ(First<cSpot>(spots)->y, -4);
    // The copied spot carries its position in fixed point as well, and both forms have to agree.
    EXPECT_EQ(First<cSpot>(spots)->fixedY, cFixed(-4));
    EXPECT_EQ(spots->Tail(), spots);
    cList::DeleteAll(spots);
}

TEST_F(DefinitionsTest, Defaults) {
    Load("TYPE=T;");
    const cProperties& t = *Only();
    EXPECT_EQ(t.type, "T");
    EXPECT_EQ(t.name, "");
    EXPECT_EQ(t.placement, kPlaceNever);
    EXPECT_EQ(t.noOverlap, 1);
    // Shown as 1000 when the entry is missing, so a definition without OCCURENCE is not one that
    // never occurs.
    EXPECT_EQ(t.occurrence, 1000);
    EXPECT_EQ(t.colourMap, nullptr);
    EXPECT_EQ(t.typeRow, nullptr);
}

TEST_F(DefinitionsTest, LinksAreTriedInReverseFileOrderAndTakeTheirTypes) {
    // Within a link the last TYPE wins: the second link reads A, then C, and keeps C. The third
    // link takes NEXT even though NAME stands between, so that TYPE starts no new definition. A
    // link without NAME or SPOT keeps an empty name and the offset 0,0.
    Load("TYPE=T; LINKTO=10; TYPE=X; LINKTO=50; TYPE=A; NAME=B; SPOT=10,-5; TYPE=C; LINKTO=100; NAME=Z;"
         "TYPE=NEXT;");
    std::vector<std::string> got;
    for (cLinkTo* l = First<cLinkTo>(Only()->links); l; l = NextOf(l))
        got.push_back(std::to_string(l->chance) + ":" + l->type + "/" + l->name + "@" + std::to_string(l->offset.x) +
                      "," + std::to_string(l->offset.y));
    EXPECT_EQ(got, (std::vector<std::string>{"100:NEXT/Z@0,0", "50:C/B@10,-5", "10:X/@0,0"}));
    // Every TYPE after a link entry is the link's: no second definition.
    EXPECT_EQ(gDefinitions.list->Tail(), gDefinitions.list);
    ResetDefinitions();
    // OCCURENCE is no part of a link and ends it, so the TYPE after it starts a second definition.
    Load("TYPE=T; LINKTO=50; TYPE=A; NAME=B; OCCURENCE=1; TYPE=SECOND;");
    EXPECT_EQ(NextOf(Only())->type, "SECOND");
}

TEST_F(DefinitionsTest, StarEntriesAreKeptInOrderWithTheirLines) {
    Load("TYPE=T;\n*ARMOR=50;\n*MAX_SPEED=2.5; NAME=N; *ARMOR=70;");
    const cProperties& t = *Only();
    // ARMOR stands twice; the reader returns the first value, 50, while the later entry stays in
    // the list and is found at its tail.
    EXPECT_EQ(FindInt(t.properties, "*ARMOR", 0), 50);
    // 2.5 times 256 is 640.
    EXPECT_EQ(FindFixed(t.properties, "*MAX_SPEED", cFixed()), cFixed::FromRaw(640));
    const cParse* last = static_cast<const cParse*>(t.properties->Tail());
    EXPECT_EQ(last->Key(), "*ARMOR");
    EXPECT_EQ(last->Value(), "70");
    EXPECT_EQ(last->Line(), 3);
    EXPECT_EQ(t.name, "N");
}

TEST_F(DefinitionsTest, ColourAndGravityMapsAreDataObjects) {
    AddData("TRANS20", 65536);
    AddData("RIPPLE1", 16);
    // The first COLORMAP comes before any image and belongs to the definition; the second follows
    // image A and belongs to that frame. Frame B has none and does not inherit the definition's.
    // GRAVITY accepts the 16-byte object, as the size rule holds for colour maps only.
    Load("TYPE=T; COLORMAP=TRANS20; IMAGE=A; COLORMAP=trans20; GRAVITY=RIPPLE1; IMAGE=B;");
    const cProperties& t = *Only();
    EXPECT_EQ(t.colourMap, *FindDataObject("TRANS20"));
    const cImage& a = *First<cImage>(t.frames);
    EXPECT_EQ(a.colourMap, *FindDataObject("TRANS20"));
    EXPECT_EQ(a.gravityMap, *FindDataObjectEntry("RIPPLE1"));
    EXPECT_EQ(NextOf(&a)->colourMap, nullptr);
    ResetDefinitions();
    EXPECT_EQ(LoadFailure("TYPE=T; IMAGE=A; GRAVITY=NONE;"), "Data object NONE not found");
    // The blitters read a whole 256 x 256 table through a colour map.
    AddData("SHORT", 65536 - 700);
    // The size is checked in both places a colour map can stand, on the definition and on a frame.
    for (const char* text : {"TYPE=T; COLORMAP=RIPPLE1;", "TYPE=T; IMAGE=A; COLORMAP=RIPPLE1;"}) {
        ResetDefinitions();
        EXPECT_EQ(LoadFailure(text), "Colour map RIPPLE1 has 16 bytes, not 65536");
    }
    ResetDefinitions();
    EXPECT_EQ(LoadFailure("TYPE=T; COLORMAP=SHORT;"), "Colour map SHORT has 64836 bytes, not 65536");
    ResetDefinitions();
    EXPECT_EQ(LoadFailure("TYPE=T; IMAGE=NOPE;"), "Image NOPE not found");
}

TEST_F(DefinitionsTest, SoundBlocks) {
    // LOOP, DURATION and VOLUME go to the latest SOUND, here BANG. The label covers both sounds,
    // so the sequence runs from BANG to BOOM.
    Load("TYPE=T; LABEL=HIT; SOUND=BANG; LOOP=YES; DURATION=1; VOLUME=-300; SOUND=BOOM;");
    const cSound& bang = *First<cSound>(Only()->sounds);
    EXPECT_EQ(bang.wave, nullptr);  // sound is off
    EXPECT_EQ(bang.loop, 1);
    EXPECT_EQ(bang.duration, 63);
    EXPECT_EQ(bang.volume, -300);
    EXPECT_EQ(bang.label, "HIT");
    const cRange<cSound> hit = Only()->GetSoundSequence("HIT");
    EXPECT_EQ(hit.first, &bang);
    EXPECT_EQ(hit.last, NextOf(&bang));

    ResetDefinitions();
    // Only with sound on is the wave file looked up, and then a missing one makes loading fail.
    gSound.soundOff = 0;
    EXPECT_EQ(LoadFailure("TYPE=T; SOUND=BANG;"), "Wave file BANG not found");
}

TEST_F(DefinitionsTest, FindingDefinitions) {
    Load("TYPE=BONUS; NAME=ARMOR; *N=1; TYPE=BONUS; NAME=ARMOR; *N=2; TYPE=PLAYER; NAME=P1; TYPE=bonus; NAME=FUEL;");
    // Of two definitions with equal type and name the first in the file is found, and case does
    // not matter. A null type or name matches everything and is shown as ALL in the message.
    EXPECT_EQ(FindInt(FindProperties("bonus", "armor")->properties, "*N", 0), 1);
    EXPECT_EQ(FindProperties(nullptr, "P1")->type, "PLAYER");
    EXPECT_EQ(FindProperties("PLAYER", nullptr)->name, "P1");
    EXPECT_EQ(*LookUpProperties("bonus", "armor"), FindProperties("BONUS", "ARMOR"));
    EXPECT_EQ(LookUpProperties("BONUS", "GOLD").Message(), "Unable to find object \"BONUS\"/\"GOLD\"");
    EXPECT_EQ(LookUpProperties("ROCKET", nullptr).Message(), "Unable to find object \"ROCKET\"/\"ALL\"");
    EXPECT_EQ(LookUpProperties(nullptr, "X").Message(), "Unable to find object \"ALL\"/\"X\"");
    // The game's own lookups while it plays cannot go on without theirs.
    EXPECT_FATAL(FindProperties("BONUS", "GOLD"), "Unable to find object \"BONUS\"/\"GOLD\"");

    std::vector<std::string> names;
    // NextProperties takes no arguments: it goes on with the search FirstProperties began, so a
    // new search started inside this loop would replace the running one. After the last match it
    // keeps returning null.
    for (cProperties* p = FirstProperties("BONUS", nullptr); p; p = NextProperties()) names.push_back(p->name);
    EXPECT_EQ(names, (std::vector<std::string>{"ARMOR", "ARMOR", "FUEL"}));
    EXPECT_EQ(NextProperties(), nullptr);
    EXPECT_EQ(FirstProperties("NONE", nullptr), nullptr);
}

// Stands in for the type table. The address only has to differ from null, because the test
// compares it and reads nothing through it.
const cObjectTypeRow* FakeRow(const char* type) {
    return std::string(type) == "KNOWN" ? reinterpret_cast<const cObjectTypeRow*>(&gDefinitions) : nullptr;
}

TEST_F(DefinitionsTest, TypeRowsComeFromTheTypeTable) {
    // Has to be set before loading, since the row is looked up while the definition is read. A
    // type without a row still loads and just keeps a null one.
    gDefinitions.findTypeRow = FakeRow;
    Load("TYPE=KNOWN; TYPE=UNKNOWN;");
    EXPECT_NE(Only()->typeRow, nullptr);
    EXPECT_EQ(NextOf(Only())->typeRow, nullptr);
    gDefinitions.findTypeRow = nullptr;
}

}  // namespace
