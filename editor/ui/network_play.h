#pragma once
// The editor's network games: Play > Host Network Game... and Join Network
// Game... (and the Quick Start's buttons for them). The dialog first; once
// its game begins, the game in full screen as Play Level plays it, the
// level being edited set aside meanwhile and given back afterwards, and how
// the game ended said in a box ("The host ended the game.").

#include <string>

class CMainFrame;

// chosen: the level the host's list selects first, as the Quick Start
// names one (NAME for NAME.kql in the data folder, or a user level's path
// without ".kql"); empty: the level being edited.
void HostNetworkGame(CMainFrame& frame, const std::string& chosen);
void JoinNetworkGame(CMainFrame& frame);
