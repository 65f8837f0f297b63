#pragma once
// Messages to the person at the machine. Notices return; a fatal error runs
// the release sequence, shows one stop box and ends the program with 1.
// Library code reports what went wrong as a value (services/status.h); only
// the program's top, and faults nothing can recover from, end it.

#include <cstdarg>

#include "services/status.h"

struct cReporting {
    int fatalCount = 0;
    char formatBuffer[512] = {};
    // The release sequence a fatal error runs before its box.
    void (*shutdown)() = nullptr;
    // Called before any box: in full-screen play the desktop must come back
    // first, or the box would not be seen.
    void (*beforeBox)() = nullptr;
    // Ends the program. Tests put a handler here that throws, so that the
    // exact text can be checked without ending the test.
    void (*endProgram)(int exitCode) = nullptr;
};
extern cReporting gReporting;

void ReportInfo(const char* format, ...) __attribute__((format(printf, 1, 2)));
void ReportWarning(const char* format, ...) __attribute__((format(printf, 1, 2)));
[[noreturn]] void FatalError(const char* format, ...) __attribute__((format(printf, 1, 2)));
// For the program's top, at a failure it cannot go on without: the fatal
// error with the failure's message. Nothing on success.
void EndOnFailure(const cStatus& status);
// Formats into one shared buffer that the next call overwrites.
const char* FormatText(const char* format, ...) __attribute__((format(printf, 1, 2)));

void ResetReporting();
