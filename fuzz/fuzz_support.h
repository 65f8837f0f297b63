#pragma once
// What every fuzzer needs: a fatal error is an expected outcome for broken
// input, so the end-of-program handler throws back into the fuzz entry
// instead of ending the fuzzer, and the stop boxes, expected by the
// thousand, are shown nowhere.

#include "platform/platform.h"
#include "services/report.h"

struct cFuzzEnd {};

class cQuietMessages : public platform::Messages {
public:
    void Information(std::string_view) override {}
    void Warning(std::string_view) override {}
    void Stop(std::string_view) override {}
};

// Called at the start of every run of the fuzz entry.
inline void PrepareFuzzRun() {
    static cQuietMessages quiet;  // lives for the fuzzer's whole run; holds no state
    ResetReporting();
    gReporting.endProgram = [](int) { throw cFuzzEnd{}; };
    platform::gMachine.messages = &quiet;
}
