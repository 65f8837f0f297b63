#pragma once
// What every game test stands on: a headless machine in place of the real
// one, and fatal errors that end the test's statement instead of the process.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/headless/headless.h"
#include "services/report.h"

// Thrown by the end-of-program handler that tests install.
struct cFatalExit {
    int code;
};

class GameTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // The text of the last stop box, or "" when none was shown.
    std::string LastStop() const;
    // A fresh folder for this test's files, removed afterwards.
    const std::filesystem::path& TempDir();

    platform::HeadlessMachine machine;

private:
    std::filesystem::path tempDir_;
};

// Runs the statement, expects it to end in a fatal error with this text.
#define EXPECT_FATAL(statement, text)                                  \
    do {                                                               \
        bool ended_ = false;                                           \
        try {                                                          \
            statement;                                                 \
        } catch (const cFatalExit&) {                                  \
            ended_ = true;                                             \
        }                                                              \
        EXPECT_TRUE(ended_) << "no fatal error from " #statement;      \
        EXPECT_EQ(LastStop(), std::string(text));                      \
        ResetReporting();                                              \
        InstallFatalHandler();                                         \
    } while (0)

void InstallFatalHandler();

// For a gtest assertion on what an operation reported: success, or a
// failure that shows its message.
//     ASSERT_TRUE(Succeeded(LoadLevelFile(path, 0)));
//     EXPECT_EQ(LoadLevelFile(path, 0).Message(), "Unable to load level " + path);
::testing::AssertionResult Succeeded(const cStatus& status);
template <typename T>
::testing::AssertionResult Succeeded(const cResult<T>& result) {
    return Succeeded(result.Status());
}

// Puts back the state of the floor a test program tests and of every floor
// under it; each test program defines it for its own floor.
void ResetTestedFloor();
