// The eight suits are told apart by shape as well as by colour: with the
// colours set aside, any two players' pictures still differ by their marks,
// and each player's side panel carries an icon of its own.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <set>
#include <string>

#include "tests/content/definitions.h"

namespace {

constexpr uint8_t kTransparent = 254;

// How light a palette entry is within its ramp, 0 to 15, whatever the ramp:
// the picture as it would look if every suit had the same colour. Ramps
// are sixteen entries each, the last one (240 on) fourteen.
int ShadeLevel(uint8_t p) {
    if (p >= 240) return (p - 240) * 15 / 13;
    return p & 15;
}

// Pixels where two pictures of one size differ in more than colour: one is
// open where the other is not, or their shade levels are far apart.
int ShapeDifference(const Bitmap& a, const Bitmap& b) {
    if (a.width != b.width || a.height != b.height) return a.width * a.height;
    int count = 0;
    for (size_t i = 0; i < a.pixels.size(); ++i) {
        const bool openA = a.pixels[i] == kTransparent, openB = b.pixels[i] == kTransparent;
        if (openA != openB) ++count;
        else if (!openA && std::abs(ShadeLevel(a.pixels[i]) - ShadeLevel(b.pixels[i])) >= 3) ++count;
    }
    return count;
}

std::string Picture(int player, const char* frame) {
    char name[32];
    std::snprintf(name, sizeof name, "P%d_%s", player, frame);
    return name;
}

Bitmap Load(const std::string& name) {
    Bitmap b;
    EXPECT_TRUE(ReadBitmap(DataFolder() / "Bmp" / (name + ".BMP"), b)) << name;
    return b;
}

}  // namespace

TEST(Suits, AnyTwoPlayersDifferByTheirMarksAndNotOnlyByColour) {
    // Side, front and back views, and the panel icon, whose 16 by 14
    // pixels hold less.
    for (const char* frame : {"WALK1R", "JET2L", "TURN2", "CLIMB1", "DEATHS"}) {
        const int apart = std::string(frame) == "DEATHS" ? 8 : 20;
        int least = 1 << 30;
        for (int a = 1; a <= 8; ++a)
            for (int b = a + 1; b <= 8; ++b) {
                const int d = ShapeDifference(Load(Picture(a, frame)), Load(Picture(b, frame)));
                least = std::min(least, d);
                EXPECT_GE(d, apart) << frame << ": players " << a << " and " << b;
            }
        if (std::getenv("KQ_PRINT_MARKS")) std::printf("%s: at least %d pixels apart\n", frame, least);
    }
}

TEST(Suits, EveryPlayerHasItsOwnPanelIcon) {
    std::set<std::string> icons;
    for (const Definition& d : ReadDefinitions(DataFolder() / "WATER.KQS")) {
        if (d.type != "PLAYER") continue;
        bool panel = false;
        for (const Entry& e : d.entries) {
            if (e.key == "SEQUENCE") panel = e.value == "PANEL ICON";
            else if (panel && e.key == "IMAGE") icons.insert(e.value);
        }
    }
    EXPECT_EQ(icons.size(), 8u);
    for (const std::string& icon : icons) {
        const Bitmap b = Load(icon);
        EXPECT_EQ(b.width, 16) << icon;
        EXPECT_EQ(b.height, 14) << icon;
    }
}
