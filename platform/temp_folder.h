#pragma once
// The private per-user folder that holds the autosave and clipboard files.
// A shared folder such as /tmp with a predictable name would let another
// user plant a link or read the level being edited, so the folder must be a
// real directory of this user that nobody else may enter (mode 0700).

#include <string>

namespace platform {

struct TempFolder {
    // The folder with a trailing '/', or empty when no candidate was usable.
    std::string path;
    // Why candidates were refused, one line each; empty when the first one
    // was good.
    std::string problems;
};

// Tries, in this order, $XDG_RUNTIME_DIR/krombit-quorvane (when that
// variable is set), then $XDG_CACHE_HOME/krombit-quorvane, or
// $HOME/.cache/krombit-quorvane when XDG_CACHE_HOME is unset. Each candidate
// is created with mode 0700 when missing; an existing one is taken only when
// it is a directory (not a link to one), owned by this user, with mode 0700.
TempFolder FindTempFolder();

}  // namespace platform
