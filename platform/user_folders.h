#pragma once
// The user's own folders of the game, by the XDG rules.

#include <string>

// $XDG_DATA_HOME/krombit-quorvane, or ~/.local/share/krombit-quorvane when
// XDG_DATA_HOME is unset (a relative one is ignored); "" when there is no
// home folder either. Not made here.
std::string UserDataFolder();

// Where the user's own levels live: the levels folder in UserDataFolder(),
// "" without one. Not made here.
std::string UserLevelsFolder();
