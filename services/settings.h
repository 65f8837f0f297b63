#pragma once
// Every persistent option of the program. The values are read from the
// user's settings store once at start-up; menus and dialogs change only
// gSettings, and the editor writes them back whenever they changed (a
// headless run at its end). The temporary files of a run that ends through
// a fatal error stay as the crash-recovery copy.

#include <array>
#include <cstddef>
#include <string>

#include "services/status.h"

inline constexpr int kParticipants = 8;
inline constexpr int kKeySets = 3;
inline constexpr int kJoystickSlots = 4;

// Longest stored texts; longer ones read from the store are cut to fit.
inline constexpr size_t kMaxPlayerName = 15;
inline constexpr size_t kMaxJoystickName = 259;
// The replays folder keeps at most this many games.
inline constexpr int kMostReplaysKept = 1000000;

// A joystick button is stored as its byte offset in the joystick state
// record: the first button byte is at 48, button n at 48 + n (n 0..31).
inline constexpr int kFirstButtonOffset = 48;
inline constexpr int kLastButtonOffset = kFirstButtonOffset + 31;
inline constexpr int kNoButton = -1;

// The editor's view enlarges the picture by 1 to this factor.
inline constexpr int kMaxZoom = 6;

// Key codes are PC scan codes, 128 added for the extended keys.
struct cKeySet {
    int left = 0;
    int right = 0;
    int up = 0;
    int down = 0;
    int fire = 0;
    bool operator==(const cKeySet&) const = default;
};

struct cJoystickSlot {
    std::string name;  // the device's instance name; empty: never used
    int fire = kFirstButtonOffset;
    int jetpack = kFirstButtonOffset + 1;
    int mine = kFirstButtonOffset + 2;
    // The pad rumbles when its player is hurt, where it has the motors.
    bool rumble = true;
    bool operator==(const cJoystickSlot&) const = default;
};

struct cSettings {
    // "Edit"
    bool snapToGrid = false;
    // "View"
    bool backgroundArea = true;
    bool gameArea = true;
    bool grid = false;
    bool debugInfo = false;
    // The whole factor the editor's view enlarges the picture by; 0 until
    // one was chosen, when the window opens at the largest that fits.
    int zoom = 0;
    // "Settings"
    bool noBlitHardware = false;
    bool noParallax = false;
    bool lowDetailLevel = false;
    bool namesVisible = false;
    bool noArmor = false;
    // The flood rises by itself, whatever the players do: part of the
    // game's setup, since it changes how the world goes.
    bool risingWater = false;
    double gamma = 1.0;
    // Full screen enlarges by whole factors only, leaving black borders,
    // instead of filling the screen's height.
    bool integerScaling = false;
    // How many recorded games the replays folder keeps, the newest; 0
    // records none.
    int replaysKept = 100;  // at most kMostReplaysKept
    // "Players"
    std::array<std::string, kParticipants> playerNames{"Tavik", "Sorla", "Gundo", "Mirel",
                                                       "Bexa",  "Oltan", "Fenno", "Carum"};
    std::array<bool, kParticipants> playerSelected{true, true, false, false, false, false, false, false};
    // "Controls"
    std::array<cKeySet, kKeySets> keySets{{
        {203, 205, 200, 208, 157},  // arrows, right Ctrl
        {44, 46, 31, 45, 29},       // Z C S X, left Ctrl
        {36, 38, 23, 37, 57},       // J L I K, space
    }};
    bool mouseReverse = false;
    std::array<cJoystickSlot, kJoystickSlots> joystickSlots{};

    // Not stored: where the temporary files of this run live. The folder
    // ends with '/'.
    std::string tempFolder;
    std::string autosaveFile;
    std::string clipboardFile;

    // Compared member by member, so that asking whether anything changed
    // needs no memory.
    bool operator==(const cSettings&) const = default;
};
extern cSettings gSettings;

// Back to the defaults of a first start, temporary paths empty.
void ResetSettings();

// Finds the private temporary folder and reads every value from
// platform::gMachine.settings; absent or unusable values take their
// defaults. Without a usable temporary folder the program cannot keep the
// level across play: the failure "Unable to create a private folder for
// temporary files\n\n%s" with what was wrong with each candidate, and
// nothing is read.
cStatus LoadSettings();

// Deletes the autosave and clipboard files, then writes every value.
void SaveSettings();

namespace platform {
class SettingsStore;
}
// Every value into the store, as it is now, without making it durable.
void WriteSettings(platform::SettingsStore& store);

// Cuts a text to at most limit bytes without splitting a UTF-8 sequence.
void FitSettingText(std::string& text, size_t limit);
