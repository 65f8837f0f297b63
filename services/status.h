#pragma once
// What an operation that can fail tells its caller: that it succeeded, or
// that it failed and the message that says why, word for word as the person
// at the machine is to read it. Loaders give one back instead of ending the
// program, so that the caller decides what a failure means: the editor shows
// the message and keeps its level, a game that cannot start ends with it
// (EndOnFailure in services/report.h).
//
//     cResult<cBMP*> picture = FindImage(name);
//     if (!picture) return picture.Status();  // passed up as it is
//     frame->bitmap = *picture;
//
// A success holds no text and allocates nothing.

#include <cstdlib>
#include <optional>
#include <string>
#include <utility>

class [[nodiscard]] cStatus {
public:
    // Success.
    cStatus() = default;
    // A failure whose message printf makes of format and the values; the
    // text is kept whole.
    static cStatus Failure(const char* format, ...) __attribute__((format(printf, 1, 2)));

    bool Ok() const { return !failed_; }
    explicit operator bool() const { return !failed_; }
    // The failure's message; empty on success.
    const std::string& Message() const { return message_; }

private:
    bool failed_ = false;
    std::string message_;
};

// A value, or the failure that kept it from being made.
template <typename T>
class [[nodiscard]] cResult {
public:
    cResult(T value) : value_(std::move(value)) {}
    // Only a failure stands in for a value.
    cResult(cStatus failure) : status_(std::move(failure)) {
        if (status_.Ok()) std::abort();
    }

    bool Ok() const { return status_.Ok(); }
    explicit operator bool() const { return status_.Ok(); }
    const cStatus& Status() const { return status_; }
    const std::string& Message() const { return status_.Message(); }

    // The value. Asking a failure for one is a fault of the caller, which
    // ends the program at once rather than read what is not there.
    T& Value() { return value_ ? *value_ : Missing(); }
    const T& Value() const { return value_ ? *value_ : Missing(); }
    T& operator*() { return Value(); }
    const T& operator*() const { return Value(); }
    T* operator->() { return &Value(); }
    const T* operator->() const { return &Value(); }

private:
    [[noreturn]] static T& Missing() { std::abort(); }

    cStatus status_;
    std::optional<T> value_;
};
