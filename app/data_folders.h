#pragma once
// Which folder the program works in, and where it writes what it makes by
// itself. A program run from the build tree uses the data folder the build
// made; an installed one finds its data folder beside itself, under the
// install prefix, and since that folder belongs to the system it writes its
// archives and screenshots into the user's own data folder instead.

#include <string>

// The data folder: requested (--data DIR) when given; else the installed
// folder, installedRelative to the folder of the program file, when it
// holds the definition file; else buildFolder.
std::string FindDataFolder(const std::string& requested, const std::string& programFile,
                           const std::string& installedRelative, const std::string& buildFolder);

// The path of the running program file, or "" when it cannot be told.
std::string RunningProgramFile();

// Where archives and screenshots go for this data folder: "" (the data
// folder itself) when the program may write there; otherwise the user's
// data folder for the game ($XDG_DATA_HOME/krombit-quorvane/, or
// ~/.local/share/krombit-quorvane/ when XDG_DATA_HOME is unset), made when
// missing. When that cannot be made either the answer is "", and writing
// into the data folder then reports what is wrong.
std::string FindOutputFolder(const std::string& dataFolder);

// Where the games played are recorded: the folder "replays" in the user's
// data folder for the game (made by the first game recorded); "" without a
// home folder.
std::string FindReplayFolder();
