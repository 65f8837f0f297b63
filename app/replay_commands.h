#pragma once
// The command line's replays: --replay watches one, --verify-replay checks
// one. Both run on a machine already started (display, sound, input).

#include <string>

// Loads the replay at path (shown as name in every message), opens the
// display in a window or on the whole screen and plays it. A file that is
// no replay, or one recorded by another version or on other data, is
// refused with one message box (on stderr headless) and the answer 1. The
// options the replay was recorded with hold while it plays, and the
// settings' own come back afterwards.
int WatchReplayFile(const std::string& name, const std::string& path, bool windowed);

// Loads the replay and plays it again without a picture: prints
// "identical", or the first step whose digest differs and what differs
// there; 0 when identical. A replay cut off is checked as far as it goes
// and answers 1, as does a file that is none, said on stderr in one line.
int VerifyReplayFile(const std::string& name, const std::string& path);
