#pragma once
// What the person asked for on the command line.

#include <optional>
#include <string>

struct cCommandLine {
    enum class Action { Play, Help, Version, Error };
    Action action = Action::Play;
    std::string level;         // a level to play; empty: the quick-start level
    bool windowed = false;     // --window
    std::string dataFolder;    // --data DIR; empty: the folder the build made
    bool headless = false;     // --headless
    int frames = 0;            // --frames N (headless)
    std::string screenshot;    // --screenshot OUT.bmp (headless)
    std::string inputScript;   // --input SCRIPT (headless)
    std::string dumpState;     // --dump-state OUT (headless)
    std::string settingsFile;  // --settings FILE (headless): the settings to play with
    std::optional<unsigned> seed;  // --seed N
    std::string error;         // why the line could not be read
};

cCommandLine ParseCommandLine(int argc, const char* const* argv);
extern const char* const kUsage;
