#pragma once
// Files the person names (levels, input scripts, settings) opened for
// reading only when they are plain files. A FIFO or a device named by
// mistake would hold the program in its open or read for as long as nobody
// writes to it; a folder opens but holds no text. The open never waits, and
// anything but a regular file is refused at once.

#include <cstdio>
#include <string>

namespace platform {

// The file, or null with why in the system's words ("No such file or
// directory", "Is a directory", "not a regular file").
std::FILE* OpenRegularFile(const char* path, std::string& why);

// The whole file as text; false, with why, when it cannot be read.
bool ReadRegularFile(const char* path, std::string& text, std::string& why);

// The system's text for an error number, as strerror gives it.
std::string SystemReason(int error);

}  // namespace platform
