#include "services/settings.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <string_view>

#include "platform/platform.h"
#include "platform/settings_store.h"
#include "platform/temp_folder.h"
#include "services/report.h"

cSettings gSettings;

namespace {

// Gamma is kept in hundredths, read as an unsigned number. Any stored value
// from 0.01 to 100.0 is taken as it is, far beyond the dialog's 0.5 to 1.5;
// others are held at the nearer end. At 0 every colour would be white, and
// beyond 100 the powers of the palette correction leave the range of a
// double (255^127 is near its limit), so the palette would come out black.
constexpr unsigned kMinGamma = 1;
constexpr unsigned kMaxGamma = 10000;

constexpr const char* kKeyNames[] = {"Left", "Right", "Up", "Down", "Fire"};

std::string Format(const char* format, int number) {
    char text[32];
    std::snprintf(text, sizeof text, format, number);
    return text;
}

int* KeyField(cKeySet& set, int which) {
    int* fields[] = {&set.left, &set.right, &set.up, &set.down, &set.fire};
    return fields[which];
}

// The reading and writing of one value, so that load and save walk the same
// table in the same order.
class Walker {
public:
    virtual ~Walker() = default;
    virtual void Flag(const char* section, const std::string& name, bool& value) = 0;
    // An integer that must lie in one of the ranges [low, high] given.
    virtual void Int(const char* section, const std::string& name, int& value, int low, int high,
                     int alsoAllowed) = 0;
    virtual void Gamma(const char* section, const char* name, double& gamma) = 0;
    virtual void Text(const char* section, const std::string& name, std::string& value, size_t limit) = 0;
};

void WalkTable(Walker& walk, cSettings& s) {
    walk.Flag("Edit", "Snap to Grid", s.snapToGrid);
    walk.Flag("View", "Background Area", s.backgroundArea);
    walk.Flag("View", "Game Area", s.gameArea);
    walk.Flag("View", "Grid", s.grid);
    walk.Flag("View", "Debug Info", s.debugInfo);
    walk.Int("View", "Zoom", s.zoom, 0, kMaxZoom, 0);
    walk.Flag("Settings", "No Blit Hardware", s.noBlitHardware);
    walk.Flag("Settings", "No Parallax", s.noParallax);
    walk.Flag("Settings", "Low Detail Level", s.lowDetailLevel);
    walk.Flag("Settings", "Names Visible", s.namesVisible);
    walk.Flag("Settings", "No Armor", s.noArmor);
    walk.Flag("Settings", "Rising Water", s.risingWater);
    walk.Gamma("Settings", "Gamma", s.gamma);
    walk.Flag("Settings", "Integer Scaling", s.integerScaling);
    walk.Int("Settings", "Replays Kept", s.replaysKept, 0, kMostReplaysKept, 0);
    for (int i = 0; i < kParticipants; ++i)
        walk.Text("Players", Format("Pl%d Name", i + 1), s.playerNames[i], kMaxPlayerName);
    for (int i = 0; i < kParticipants; ++i) {
        bool selected = s.playerSelected[i];
        walk.Flag("Players", Format("Pl%d Selected", i + 1), selected);
        s.playerSelected[i] = selected;
    }
    for (int set = 0; set < kKeySets; ++set)
        for (int key = 0; key < 5; ++key) {
            const std::string name = Format("Key %d ", set + 1) + kKeyNames[key];
            // A key code indexes the 256-entry key tables.
            walk.Int("Controls", name, *KeyField(s.keySets[set], key), 0, 255, 0);
        }
    walk.Flag("Controls", "Mouse Reverse", s.mouseReverse);
    for (int slot = 0; slot < kJoystickSlots; ++slot) {
        cJoystickSlot& joy = s.joystickSlots[slot];
        walk.Text("Controls", Format("Joy %d", slot + 1), joy.name, kMaxJoystickName);
        // A button offset must point at a button byte of the state record.
        walk.Int("Controls", Format("Joy %d Fire", slot + 1), joy.fire, kFirstButtonOffset, kLastButtonOffset,
                 kNoButton);
        walk.Int("Controls", Format("Joy %d Jetpack", slot + 1), joy.jetpack, kFirstButtonOffset,
                 kLastButtonOffset, kNoButton);
        walk.Int("Controls", Format("Joy %d Mine", slot + 1), joy.mine, kFirstButtonOffset, kLastButtonOffset,
                 kNoButton);
        walk.Flag("Controls", Format("Joy %d Rumble", slot + 1), joy.rumble);
    }
}

// Reads into fields that hold their defaults; a value that is absent or
// outside its range leaves the default.
class Reader : public Walker {
public:
    explicit Reader(platform::SettingsStore& store) : store_(store) {}
    void Flag(const char* section, const std::string& name, bool& value) override {
        if (auto stored = store_.ReadInt(section, name)) value = *stored != 0;
    }
    void Int(const char* section, const std::string& name, int& value, int low, int high,
             int alsoAllowed) override {
        auto stored = store_.ReadInt(section, name);
        if (stored && ((*stored >= low && *stored <= high) || *stored == alsoAllowed)) value = *stored;
    }
    void Gamma(const char* section, const char* name, double& gamma) override {
        auto stored = store_.ReadInt(section, name);
        if (!stored) return;
        const unsigned hundredths = std::clamp(static_cast<unsigned>(*stored), kMinGamma, kMaxGamma);
        gamma = hundredths * 0.01;
    }
    void Text(const char* section, const std::string& name, std::string& value, size_t limit) override {
        if (auto stored = store_.ReadString(section, name)) {
            value = *stored;
            FitSettingText(value, limit);
        }
    }

private:
    platform::SettingsStore& store_;
};

class Writer : public Walker {
public:
    explicit Writer(platform::SettingsStore& store) : store_(store) {}
    void Flag(const char* section, const std::string& name, bool& value) override {
        store_.WriteInt(section, name, value ? 1 : 0);
    }
    void Int(const char* section, const std::string& name, int& value, int, int, int) override {
        store_.WriteInt(section, name, value);
    }
    // Rounded, not truncated: 0.58 is 57.999... hundredths in binary, and
    // truncating would lower such a gamma by one step at every exit.
    void Gamma(const char* section, const char* name, double& gamma) override {
        const double hundredths = std::round(gamma * 100.0);
        const double held = std::isnan(hundredths) ? 100.0 : std::clamp(hundredths, double{kMinGamma}, double{kMaxGamma});
        store_.WriteInt(section, name, static_cast<int>(held));
    }
    void Text(const char* section, const std::string& name, std::string& value, size_t limit) override {
        std::string fitted = value;
        FitSettingText(fitted, limit);
        store_.WriteString(section, name, fitted);
    }

private:
    platform::SettingsStore& store_;
};

}  // namespace

void ResetSettings() { gSettings = cSettings{}; }

void FitSettingText(std::string& text, size_t limit) {
    if (text.size() <= limit) return;
    auto continuation = [&](size_t at) { return (static_cast<unsigned char>(text[at]) & 0xC0) == 0x80; };
    // When the byte after the cut continues a UTF-8 sequence, the whole
    // sequence goes; a sequence is at most four bytes, so anything else is
    // not UTF-8 and is cut where it stands.
    size_t lead = limit;
    while (lead > 0 && limit - lead < 3 && continuation(lead)) --lead;
    size_t cut = limit;
    if (lead < limit && static_cast<unsigned char>(text[lead]) >= 0xC0) cut = lead;
    text.resize(cut);
}

cStatus LoadSettings() {
    ResetSettings();
    const platform::TempFolder folder = platform::FindTempFolder();
    if (folder.path.empty())
        return cStatus::Failure("Unable to create a private folder for temporary files\n\n%s", folder.problems.c_str());
    gSettings.tempFolder = folder.path;
    gSettings.autosaveFile = folder.path + "autosave.kql";
    gSettings.clipboardFile = folder.path + "clipboard.kql";
    // A refused candidate is worth knowing about, but the program works on.
    if (!folder.problems.empty()) ReportWarning("Folder for temporary files refused:\n%s", folder.problems.c_str());

    if (platform::SettingsStore* store = platform::gMachine.settings) {
        Reader reader(*store);
        WalkTable(reader, gSettings);
    }
    return {};
}

void SaveSettings() {
    // Missing files are no error.
    if (!gSettings.autosaveFile.empty()) std::remove(gSettings.autosaveFile.c_str());
    if (!gSettings.clipboardFile.empty()) std::remove(gSettings.clipboardFile.c_str());
    if (platform::SettingsStore* store = platform::gMachine.settings) {
        WriteSettings(*store);
        store->Flush();
    }
}

void WriteSettings(platform::SettingsStore& store) {
    Writer writer(store);
    WalkTable(writer, gSettings);
}

