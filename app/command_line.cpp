/*
 * Turns the argument words into a cCommandLine in two stages: the loop in ParseCommandLine stores
 * what the words say, then a run of checks on the filled struct refuses options that do not fit
 * together. The checks come last so that an option can conflict with one named after it. The first
 * thing wrong ends the parse with Action::Error and a message; nothing is printed or opened here.
 * A caller looks at action first, and for Action::Play StartsEditor tells the editor from a game.
 */
#include "app/command_line.h"

#include <cstdlib>
#include <cstring>

const char* const kUsage =
    "Usage: krombit [LEVEL.kql]\n"
    "       krombit [OPTIONS] --play LEVEL.kql\n"
    "  LEVEL.kql         start the level editor with this level (default: an empty one)\n"
    "  --play FILE       play a level (full screen until Escape)\n"
    "  --replay FILE     watch a recorded game (Pause holds it, Tab hurries it,\n"
    "                    Left and Right go 10 seconds back and on, Escape ends)\n"
    "  --record FILE     record the game played into FILE\n"
    "  --verify-replay FILE\n"
    "                    play a recorded game again without a window and say\n"
    "                    whether it comes out the same; exit code 0 when it does\n"
    "  --window          play in a window instead of full screen\n"
    "  --data DIR        the data folder (default: the one the build made)\n"
    "  --headless        no window, no sound; every frame is one step (1/60 s)\n"
    "  --frames N        with --headless: run N frames, then end\n"
    "  --screenshot OUT  with --headless: write the last frame to OUT (.bmp)\n"
    "  --input SCRIPT    with --headless: the input to play, frame by frame\n"
    "  --dump-state OUT  with --headless: write the world's state after the last frame\n"
    "  --settings FILE   with --headless: take the settings (players, keys...) from FILE,\n"
    "                    an INI file like the settings file; it is never written\n"
    "  --seed N          seed the random generator with N instead of the time\n"
    "  --new-random      make a random level without a window; needs --save\n"
    "  --save FILE       with --new-random: write the level to FILE (.kql)\n"
    "  --check-level FILE\n"
    "                    list what a character cannot reach on foot in FILE;\n"
    "                    exit code 0 when the top of the level can be reached,\n"
    "                    1 when it cannot, 2 when the level cannot be read\n"
    "  --help            show this text\n"
    "  --version         show the version\n";

namespace {

bool newRandomAsked(const cCommandLine& line) { return line.action == cCommandLine::Action::NewRandom; }

// Takes a whole decimal number from low to high, both included; out is written only on success.
// The end pointer must reach the closing zero, so "12x" fails at the x. A number too big for long
// long comes back from strtoll as the largest or smallest one, which the limits used here refuse.
bool ReadNumber(const char* text, long long low, long long high, long long& out) {
    if (!text || !*text) return false;
    char* end = nullptr;
    const long long value = std::strtoll(text, &end, 10);
    if (*end != '\0' || value < low || value > high) return false;
    out = value;
    return true;
}

}  // namespace

cCommandLine ParseCommandLine(int argc, const char* const* argv) {
    cCommandLine line;
    // Gives back a copy of line with whatever was read before the error still in it, so only
    // action and error count after a failure.
    auto fail = [&line](std::string why) {
        line.action = cCommandLine::Action::Error;
        line.error = std::move(why);
        return line;
    };
    for (int i = 1; i < argc; ++i) {
        const char* arg = argv[i];
        const bool hasValue = i + 1 < argc;
        // Steps i onto the value, so the loop does not read it again as an option or a level. Call
        // it once per option and only when hasValue is true.
        auto value = [&]() { return argv[++i]; };
        // Help and version return at once and leave later words unread; an error in an earlier
        // word still wins, as in "--seed x --help".
        if (!std::strcmp(arg, "--help") || !std::strcmp(arg, "-h")) {
            line.action = cCommandLine::Action::Help;
            return line;
        } else if (!std::strcmp(arg, "--version")) {
            line.action = cCommandLine::Action::Version;
            return line;
        } else if (!std::strcmp(arg, "--window")) {
            line.windowed = true;
        } else if (!std::strcmp(arg, "--headless")) {
            line.headless = true;
        } else if (!std::strcmp(arg, "--new-random")) {
            line.action = cCommandLine::Action::NewRandom;
        } else if (!std::strcmp(arg, "--play") || !std::strcmp(arg, "--data") ||
                   !std::strcmp(arg, "--screenshot") || !std::strcmp(arg, "--input") || !std::strcmp(arg, "--dump-state") ||
                   !std::strcmp(arg, "--settings") || !std::strcmp(arg, "--frames") || !std::strcmp(arg, "--seed") ||
                   !std::strcmp(arg, "--save") || !std::strcmp(arg, "--check-level") ||
                   !std::strcmp(arg, "--record") || !std::strcmp(arg, "--replay") ||
                   !std::strcmp(arg, "--verify-replay")) {
            // The next word is taken as the value whatever it looks like: "--play --window" names
            // a level file called --window.
            if (!hasValue) return fail(std::string(arg) + " needs a value");
            const char* v = value();
            long long number = 0;
            if (!std::strcmp(arg, "--play")) {
                line.level = v;
                line.play = true;
            }
            else if (!std::strcmp(arg, "--data")) line.dataFolder = v;
            else if (!std::strcmp(arg, "--screenshot")) line.screenshot = v;
            else if (!std::strcmp(arg, "--input")) line.inputScript = v;
            else if (!std::strcmp(arg, "--dump-state")) line.dumpState = v;
            else if (!std::strcmp(arg, "--save")) line.save = v;
            else if (!std::strcmp(arg, "--check-level")) line.checkLevel = v;
            else if (!std::strcmp(arg, "--settings")) line.settingsFile = v;
            else if (!std::strcmp(arg, "--record")) line.record = v;
            else if (!std::strcmp(arg, "--replay")) line.replay = v;
            else if (!std::strcmp(arg, "--verify-replay")) line.verifyReplay = v;
            else if (!std::strcmp(arg, "--frames")) {
                // The upper limit keeps the cast to int within range. A count of 0 equals the
                // default, so the checks below treat it as not given.
                if (!ReadNumber(v, 0, 100000000, number)) return fail("--frames needs a number of frames");
                line.frames = static_cast<int>(number);
            } else {
                // --seed is the one option of the list above without a comparison of its own, so
                // an option added there without a branch would end up here. The limit is the
                // largest 32-bit unsigned value.
                if (!ReadNumber(v, 0, 4294967295LL, number)) return fail("--seed needs a number from 0 to 4294967295");
                line.seed = static_cast<unsigned>(number);
            }
        } else if (arg[0] == '-') {
            return fail(std::string("unknown option ") + arg);
        } else if (line.level.empty()) {
            line.level = arg;  // a level named on its own: edited, or played with --window or --headless
        } else {
            return fail(std::string("more than one level: ") + arg);
        }
    }
    // --headless, --data and --seed are left out, so they may stand beside --new-random and
    // --check-level.
    const bool playing = line.frames || !line.screenshot.empty() || !line.inputScript.empty() ||
                         !line.dumpState.empty() || line.windowed || !line.level.empty() || !line.replay.empty() ||
                         !line.record.empty();
    if (!line.verifyReplay.empty()) {
        // A check on its own: headless, with nothing else to play or show.
        if (playing || newRandomAsked(line) || !line.checkLevel.empty())
            return fail("--verify-replay goes on its own (with --data)");
        line.action = cCommandLine::Action::VerifyReplay;
        return line;
    }
    if (!line.replay.empty() && (!line.level.empty() || !line.record.empty() || !line.inputScript.empty()))
        return fail("--replay plays its own game: no level, --record or --input with it");
    // Help and version have returned by now, so action is still Play or NewRandom.
    const bool newRandom = line.action == cCommandLine::Action::NewRandom;
    if (newRandom || !line.checkLevel.empty()) {
        // Both work on a level file without a window and play nothing.
        if (newRandom && !line.checkLevel.empty()) return fail("--new-random and --check-level go separately");
        if (playing) return fail("--new-random and --check-level play no level");
        if (newRandom && line.save.empty()) return fail("--new-random needs --save FILE");
        // The loop only stored the file of --check-level; the action follows once the conflicts
        // are ruled out.
        if (!newRandom) line.action = cCommandLine::Action::CheckLevel;
    }
    if (!line.save.empty() && !newRandom) return fail("--save goes with --new-random");
    if (!line.headless && (line.frames || !line.screenshot.empty() || !line.inputScript.empty() ||
                           !line.dumpState.empty() || !line.settingsFile.empty()))
        return fail("--frames, --screenshot, --input, --dump-state and --settings need --headless");
    return line;
}

// Looks at the options and not at action: "--new-random --save a.kql" gives true as well, so the
// caller has to deal with the other actions first. "a.kql" alone gives true, "a.kql --window"
// false.
bool StartsEditor(const cCommandLine& line) {
    return !line.play && !line.windowed && !line.headless && line.replay.empty() && line.record.empty() &&
           line.verifyReplay.empty();
}
