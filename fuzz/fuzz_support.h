#pragma once
// What every fuzzer needs. The loaders report broken input as a value; a
// fatal error is left to faults that nothing can mend, which play may still
// meet (a definition the game asks for that an input lacks). The
// end-of-program handler therefore throws: a fuzz entry that plays catches
// it, one that only loads does not, so that a loader that ends the program
// stops the fuzzer at its input. The boxes are shown nowhere.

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
