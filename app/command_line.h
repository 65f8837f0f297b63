#pragma once
// What the person asked for on the command line.

#include <optional>
#include <string>

struct cCommandLine {
    enum class Action { Play, NewRandom, CheckLevel, VerifyReplay, Help, Version, Error };
    Action action = Action::Play;
    std::string level;         // the level to open in the editor or to play; empty: none
    bool play = false;         // --play FILE: play the level instead of editing it
    bool windowed = false;     // --window
    std::string dataFolder;    // --data DIR; empty: the folder the build made
    bool headless = false;     // --headless
    int frames = 0;            // --frames N (headless)
    std::string screenshot;    // --screenshot OUT.bmp (headless)
    std::string inputScript;   // --input SCRIPT (headless)
    std::string dumpState;     // --dump-state OUT (headless)
    std::string settingsFile;  // --settings FILE (headless): the settings to play with
    std::optional<unsigned> seed;  // --seed N
    std::string save;          // --save FILE.kql (with --new-random)
    std::string checkLevel;    // --check-level FILE.kql
    std::string record;        // --record FILE: the game played is recorded there
    std::string replay;        // --replay FILE: a recorded game played again
    std::string verifyReplay;  // --verify-replay FILE: checked headless
    std::string error;         // why the line could not be read
};

cCommandLine ParseCommandLine(int argc, const char* const* argv);
// The editor starts unless the line asks to play: --play, --replay,
// --window or a headless run. A level named on its own opens in the editor.
bool StartsEditor(const cCommandLine& line);
extern const char* const kUsage;
