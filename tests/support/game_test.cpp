/*
 * Gives each test a newly installed machine and turns the end of the program into a thrown
 * cFatalExit, which EXPECT_FATAL catches. SetUp puts the handler in after resetting the reporting,
 * and TearDown resets it again.
 */
#include "tests/support/game_test.h"

#include <unistd.h>

#include "services/report.h"

namespace {

void ThrowOnEnd(int code) { throw cFatalExit{code}; }

}  // namespace

void InstallFatalHandler() { gReporting.endProgram = ThrowOnEnd; }

::testing::AssertionResult Succeeded(const cStatus& status) {
    if (status) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "failed: " << status.Message();
}

void GameTest::SetUp() {
    machine.Install();
    ResetReporting();
    InstallFatalHandler();
    ResetTestedFloor();
}

void GameTest::TearDown() {
    ResetTestedFloor();
    platform::gMachine = platform::Machine{};
    ResetReporting();
    if (!tempDir_.empty()) {
        std::error_code ignored;
        std::filesystem::remove_all(tempDir_, ignored);
    }
}

std::string GameTest::LastStop() const {
    // Searches from the newest entry back, so other kinds of entry logged after the stop do not
    // hide it.
    for (auto it = machine.messages.entries.rbegin(); it != machine.messages.entries.rend(); ++it)
        if (it->kind == platform::MessageLog::Entry::Kind::Stop) return it->text;
    return "";
}

const std::filesystem::path& GameTest::TempDir() {
    if (tempDir_.empty()) {
        std::string pattern = (std::filesystem::temp_directory_path() / "kqtest-XXXXXX").string();
        // mkdtemp writes the final name into the pattern itself; on failure tempDir_ stays empty.
        if (mkdtemp(pattern.data())) tempDir_ = pattern;
    }
    return tempDir_;
}
