/*
 * Formats a failure's message in two passes, measuring before writing, so long texts stay whole.
 */
#include "services/status.h"

#include <cstdarg>
#include <cstdio>

cStatus cStatus::Failure(const char* format, ...) {
    cStatus failure;
    failure.failed_ = true;
    va_list args;
    va_start(args, format);
    va_list again;
    // The measuring pass uses up args; the writing pass needs its own copy.
    va_copy(again, args);
    const int length = std::vsnprintf(nullptr, 0, format, args);
    va_end(args);
    // Empty text or a formatting error leaves no message, yet still a failure.
    if (length > 0) {
        failure.message_.resize(static_cast<size_t>(length));
        // The string's own terminating zero takes the one vsnprintf writes.
        std::vsnprintf(failure.message_.data(), failure.message_.size() + 1, format, again);
    }
    va_end(again);
    return failure;
}
