#pragma once
// One QApplication for a whole test program, on the offscreen platform. It
// must be gone before the program's own exit begins: Qt cannot take one
// apart once its global objects are being destroyed.

#include <gtest/gtest.h>

#include <QApplication>

#include <cstdlib>
#include <memory>

class QtApplicationEnvironment : public ::testing::Environment {
public:
    void SetUp() override {
        if (QCoreApplication::instance()) return;
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
        application_ = std::make_unique<QApplication>(argc_, argv_);
    }
    void TearDown() override { application_.reset(); }

private:
    int argc_ = 1;
    char name_[16] = "test_platform";
    char* argv_[2] = {name_, nullptr};
    std::unique_ptr<QApplication> application_;
};

// Each test file that needs the application registers the environment; the
// first to run makes it, the others find it there. gtest owns what it is given.
inline ::testing::Environment* RegisterQtApplication() {
    return ::testing::AddGlobalTestEnvironment(std::make_unique<QtApplicationEnvironment>().release());
}
