/*
 * Formats messages in the manner of printf and shows them in the platform's box, or on stderr when
 * there is none. Notices return to the caller; a fatal error runs the shutdown hook, shows its
 * message and ends the program. The hooks, the count of fatal errors and FormatText's buffer are
 * shared through gReporting.
 */
#include "services/report.h"

#include <cstdio>
#include <cstdlib>

#include "platform/platform.h"

cReporting gReporting;

namespace {

// Counts the closing zero, so longer messages are cut to 255 characters.
constexpr int kMessageLength = 256;

enum class BoxKind { Information, Warning, Stop };

void ShowBox(BoxKind kind, const char* text) {
    platform::Messages* messages = platform::gMachine.messages;
    if (!messages) {
        std::fprintf(stderr, "%s\n", text);
        return;
    }
    switch (kind) {
        case BoxKind::Information: messages->Information(text); break;
        case BoxKind::Warning: messages->Warning(text); break;
        case BoxKind::Stop: messages->Stop(text); break;
    }
}

void Notice(BoxKind kind, const char* format, va_list args) {
    char text[kMessageLength];
    std::vsnprintf(text, sizeof text, format, args);
    if (gReporting.beforeBox) gReporting.beforeBox();
    ShowBox(kind, text);
}

[[noreturn]] void EndProgram(int code) {
    if (gReporting.endProgram) gReporting.endProgram(code);
    // _Exit runs no atexit handlers or static destructors, so cleanup has to happen in the hooks.
    std::_Exit(code);  // a handler that returns still ends the program
}

}  // namespace

void ReportInfo(const char* format, ...) {
    va_list args;
    va_start(args, format);
    Notice(BoxKind::Information, format, args);
    va_end(args);
}

void ReportWarning(const char* format, ...) {
    va_list args;
    va_start(args, format);
    Notice(BoxKind::Warning, format, args);
    va_end(args);
}

void FatalError(const char* format, ...) {
    // A fatal error during the release sequence of an earlier one shows
    // nothing more: the program ends at once.
    if (++gReporting.fatalCount > 1) EndProgram(1);
    // Formatted before the shutdown hook runs, since the arguments may point into what it
    // releases.
    char text[kMessageLength];
    va_list args;
    va_start(args, format);
    std::vsnprintf(text, sizeof text, format, args);
    va_end(args);
    if (gReporting.shutdown) gReporting.shutdown();
    // The pointer may still be held by play; the box needs it.
    if (platform::gMachine.mouse) platform::gMachine.mouse->Unacquire();
    ShowBox(BoxKind::Stop, text);
    EndProgram(1);
}

void EndOnFailure(const cStatus& status) {
    // Passed through "%s" so that a percent sign in the message is not read as a format.
    if (!status) FatalError("%s", status.Message().c_str());
}

// The result lasts until the next call, which overwrites the same buffer; it must not be passed
// back in as an argument.
const char* FormatText(const char* format, ...) {
    va_list args;
    va_start(args, format);
    std::vsnprintf(gReporting.formatBuffer, sizeof gReporting.formatBuffer, format, args);
    va_end(args);
    return gReporting.formatBuffer;
}

void ResetReporting() { gReporting = cReporting{}; }
