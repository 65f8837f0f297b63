/*
 * Checks how notices and fatal errors reach the user, reading the boxes back from the test
 * machine's message log. A fatal error arrives here as a thrown cFatalExit, after the release
 * sequence hooked into gReporting has run. ProbeShutdown stands in for that sequence and records
 * in gProbe what it saw, so SetUp clears gProbe before each test. The last tests cover how a
 * cStatus becomes a fatal error and how FormatText lends out its buffer.
 */
#include <gtest/gtest.h>

#include <string>

#include "services/report.h"
#include "tests/support/game_test.h"

namespace {

using Kind = platform::MessageLog::Entry::Kind;

// What the release sequence saw, for the fatal error tests.
struct cShutdownProbe {
    int runs = 0;
    int boxesBefore = 0;
    // Makes ProbeShutdown raise a fatal error of its own, from inside the first one.
    bool raiseAnother = false;
    platform::MessageLog* log = nullptr;
};
cShutdownProbe gProbe;

// The counters are set before the nested FatalError, which throws and so leaves this function at
// once.
void ProbeShutdown() {
    ++gProbe.runs;
    gProbe.boxesBefore = static_cast<int>(gProbe.log->entries.size());
    if (gProbe.raiseAnother) FatalError("second %d", 2);
}

int gBeforeBoxCalls = 0;
void CountBeforeBox() { ++gBeforeBoxCalls; }

class ReportTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        // The assignment also nulls the log pointer, so it has to be set again afterwards;
        // ProbeShutdown uses it unchecked.
        gProbe = cShutdownProbe{};
        gProbe.log = &machine.messages;
        gBeforeBoxCalls = 0;
    }
    void InstallProbe() { gReporting.shutdown = ProbeShutdown; }
};

TEST_F(ReportTest, NoticesShowTheirBoxAndReturn) {
    gReporting.beforeBox = CountBeforeBox;
    ReportInfo("Level %s has %d rows", "demo", 12);
    ReportWarning("%03d%%", 7);
    ASSERT_EQ(machine.messages.entries.size(), 2u);
    EXPECT_EQ(machine.messages.entries[0].kind, Kind::Information);
    EXPECT_EQ(machine.messages.entries[0].text, "Level demo has 12 rows");
    EXPECT_EQ(machine.messages.entries[1].kind, Kind::Warning);
    EXPECT_EQ(machine.messages.entries[1].text, "007%");
    EXPECT_EQ(gBeforeBoxCalls, 2);  // the desktop comes back before each box
}

TEST_F(ReportTest, NoticesAreCutTo255Characters) {
    ReportInfo("%s", std::string(400, 'x').c_str());
    EXPECT_EQ(machine.messages.entries.at(0).text, std::string(255, 'x'));
}

TEST_F(ReportTest, FatalErrorRunsTheShutdownOnceThenShowsTheExactText) {
    InstallProbe();
    // ProbeShutdown leaves the mouse alone, so the release checked below comes from FatalError's
    // own path.
    machine.mouse.Acquire();
    // Stays -1 if FatalError returns without throwing, which fails the check for 1.
    int code = -1;
    try {
        FatalError("Unable to open %s (%d)", "Bitmaps.dat", 5);
    } catch (const cFatalExit& e) {
        code = e.code;
    }
    EXPECT_EQ(code, 1);
    EXPECT_EQ(gProbe.runs, 1);
    EXPECT_EQ(gProbe.boxesBefore, 0);  // released before the box
    EXPECT_FALSE(machine.mouse.IsAcquired());
    ASSERT_EQ(machine.messages.entries.size(), 1u);
    EXPECT_EQ(machine.messages.entries[0].kind, Kind::Stop);
    EXPECT_EQ(machine.messages.entries[0].text, "Unable to open Bitmaps.dat (5)");
}

TEST_F(ReportTest, AFatalErrorDuringTheShutdownEndsAtOnceWithoutABox) {
    InstallProbe();
    gProbe.raiseAnother = true;
    int code = -1;
    try {
        FatalError("first");
    } catch (const cFatalExit& e) {
        code = e.code;
    }
    EXPECT_EQ(code, 1);
    // The nested error does not start the sequence again, and its exception leaves before the
    // first error's box is due.
    EXPECT_EQ(gProbe.runs, 1);
    EXPECT_TRUE(machine.messages.entries.empty());
}

TEST_F(ReportTest, OnlyTheFirstFatalErrorIsShown) {
    InstallProbe();
    for (const char* text : {"one", "two"}) {
        try {
            FatalError("%s", text);
        } catch (const cFatalExit&) {
        }
    }
    EXPECT_EQ(gProbe.runs, 1);
    EXPECT_EQ(machine.messages.entries.size(), 1u);
    EXPECT_EQ(LastStop(), "one");
}

TEST_F(ReportTest, ExpectFatalSeesTheText) { EXPECT_FATAL(FatalError("Missing %s", "WATER.KQS"), "Missing WATER.KQS"); }

// The top of the program ends on a failure as a fatal error with the same
// text would: the first 255 characters, a '%' in it shown as it stands.
TEST_F(ReportTest, EndOnFailureEndsWithTheFailuresTextAndLetsASuccessPass) {
    InstallProbe();
    EndOnFailure(cStatus());
    EXPECT_EQ(gProbe.runs, 0);
    EXPECT_TRUE(machine.messages.entries.empty());

    const cStatus failure = cStatus::Failure("Unable to open %s (%d%%)", "Bitmaps.dat", 5);
    EXPECT_FALSE(failure.Ok());
    EXPECT_EQ(failure.Message(), "Unable to open Bitmaps.dat (5%)");
    // The text already holds a finished '%', so it must not pass through formatting a second time.
    EXPECT_FATAL(EndOnFailure(failure), "Unable to open Bitmaps.dat (5%)");
    EXPECT_EQ(gProbe.runs, 1);

    const cStatus longer = cStatus::Failure("%s%s", std::string(400, 'x').c_str(), "%d");
    EXPECT_EQ(longer.Message().size(), 402u);  // the value keeps it whole
    EXPECT_FATAL(EndOnFailure(longer), std::string(255, 'x'));
    EXPECT_FATAL(EndOnFailure(cStatus::Failure("%s", "100%d")), "100%d");
}

TEST_F(ReportTest, FormatTextUsesOneSharedBuffer) {
    const char* first = FormatText("%s.kql", "demo");
    EXPECT_STREQ(first, "demo.kql");
    const char* second = FormatText("screen%03d.bmp", 4);
    // Same address: the second call overwrote the first text, so a result has to be copied before
    // the next call.
    EXPECT_EQ(first, second);
    EXPECT_STREQ(first, "screen004.bmp");
    EXPECT_EQ(std::string(FormatText("%s", std::string(600, 'y').c_str())), std::string(511, 'y'));
}

}  // namespace
