/*
 * Writes a small but complete game data folder, generating the palette, pictures and sounds in
 * memory instead of keeping binary files. Palette, Bitmap and Wave each build a whole file image
 * with its headers, and WriteFile stores it, creating folders as needed. The definition texts name
 * the images and sounds by the file names written here, so the two must change together.
 * WriteFixtureDataFolder has to run before AddFixturePlayers, which appends to the definition file
 * that the former starts anew.
 */
#include "tests/support/fixture_data.h"

#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

namespace {

// Low byte first, the order that RIFF and BMP files use.
void Put32(std::vector<uint8_t>& out, uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
}
void Put16(std::vector<uint8_t>& out, uint16_t v) {
    out.push_back(static_cast<uint8_t>(v));
    out.push_back(static_cast<uint8_t>(v >> 8));
}

void WriteFile(const std::filesystem::path& path, const std::vector<uint8_t>& bytes) {
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                 static_cast<std::streamsize>(bytes.size()));
}

// Grey ramp on the even indices, colours on the odd ones, magenta at 254.
std::vector<uint8_t> Palette() {
    std::vector<uint8_t> file;
    for (char c : std::string("RIFF")) file.push_back(static_cast<uint8_t>(c));
    // The size after the RIFF header: 4 for "PAL ", 8 for the data chunk's header, 4 for version
    // and entry count, and 256 entries of 4 bytes, 1040 in all.
    Put32(file, 4 + 8 + 4 + 1024);
    for (char c : std::string("PAL data")) file.push_back(static_cast<uint8_t>(c));
    Put32(file, 4 + 1024);
    Put16(file, 0x300);
    Put16(file, 256);
    for (int i = 0; i < 256; ++i) {
        uint8_t r = static_cast<uint8_t>(i), g = static_cast<uint8_t>(i), b = static_cast<uint8_t>(i);
        // Index 4 stays grey at (4, 4, 4), while index 3 becomes (3, 252, 3), so neighbouring
        // indices can be told apart by colour.
        if (i % 2) g = static_cast<uint8_t>(255 - i);
        if (i == 254) r = 255, g = 0, b = 255;
        file.insert(file.end(), {r, g, b, 0});
    }
    return file;
}

// An 8-bit bottom-up picture filled with one index and a border of another.
std::vector<uint8_t> Bitmap(int width, int height, uint8_t fill, uint8_t border) {
    // Bitmap rows are padded to a multiple of 4 bytes: a width of 9 takes 12, a width of 560 stays
    // as it is.
    const int stride = (width + 3) / 4 * 4;
    std::vector<uint8_t> file{'B', 'M'};
    // 54 is the 14 byte file header plus the 40 byte info header; 1024 is the colour table of 256
    // entries. Together they are also the offset of the pixels.
    Put32(file, static_cast<uint32_t>(54 + 1024 + stride * height));
    Put32(file, 0);
    Put32(file, 54 + 1024);
    Put32(file, 40);
    Put32(file, static_cast<uint32_t>(width));
    Put32(file, static_cast<uint32_t>(height));
    Put16(file, 1);
    Put16(file, 8);
    Put32(file, 0);
    Put32(file, static_cast<uint32_t>(stride * height));
    Put32(file, 0);
    Put32(file, 0);
    Put32(file, 256);
    Put32(file, 256);
    // The colour table is left all zero, so only the indices in the pixels carry meaning.
    file.resize(file.size() + 1024, 0);
    // A positive height stores the bottom row first, so row 0 is the lowest line. The border
    // therefore covers the bottom row and the left column, and the padding past the width is zero.
    for (int row = 0; row < height; ++row)
        for (int x = 0; x < stride; ++x)
            file.push_back(x >= width ? 0 : (row == 0 || x == 0 ? border : fill));
    return file;
}

// A tenth of a second of silence: 2205 mono samples of 16 bits at 22050 Hz, which makes 4410 data
// bytes and 44100 bytes a second.
std::vector<uint8_t> Wave() {
    std::vector<uint8_t> file;
    const uint32_t samples = 2205;
    for (char c : std::string("RIFF")) file.push_back(static_cast<uint8_t>(c));
    Put32(file, 36 + samples * 2);
    for (char c : std::string("WAVEfmt ")) file.push_back(static_cast<uint8_t>(c));
    Put32(file, 16);
    Put16(file, 1);
    Put16(file, 1);
    Put32(file, 22050);
    Put32(file, 44100);
    Put16(file, 2);
    Put16(file, 16);
    for (char c : std::string("data")) file.push_back(static_cast<uint8_t>(c));
    Put32(file, samples * 2);
    file.resize(file.size() + samples * 2, 0);
    return file;
}

// Each type is cut down to a single picture, DOT, and the one sound named is BLIP; both are files
// the folder gets below.
constexpr const char* kDefinitions =
    "TYPE=MINE; NAME=MINE; RADIUS=3; SEQUENCE=MOVING; IMAGE=DOT;\n"
    "TYPE=BULLET; NAME=BULLET; RADIUS=2; SEQUENCE=MOVING; IMAGE=DOT;\n"
    "TYPE=ROCKET; NAME=ROCKET; RADIUS=4; SEQUENCE=MOVING UP; IMAGE=DOT;\n"
    "TYPE=THUMPER; NAME=THUMPER; RADIUS=4; SEQUENCE=MOVING; IMAGE=DOT;\n"
    "TYPE=FALLING SCENERY; NAME=WATER DROP; SEQUENCE=FALLING; IMAGE=DOT;\n"
    "TYPE=BUBBLE; NAME=SMALL; RADIUS=8; SEQUENCE=MOVING; IMAGE=DOT; SOUNDSEQUENCE=BURST; SOUND=BLIP;\n"
    "TYPE=QUORVANE; NAME=FLOOD; SEQUENCE=MOVING; IMAGE=DOT;\n";

// A character a person can steer: the body, the feet it stands on, the spots
// it fires from and one small picture for each state it shows.
constexpr const char* kPlayerDefinition =
    "TYPE=PLAYER; NAME=RED; *ARMOR=100;"
    " LABEL=STANDING; CIRCLE=0,-6,9; CIRCLE=0,9,10; LABEL=DUCKED; CIRCLE=0,10,10;"
    " LABEL=KICK LEFT; CIRCLE=-18,8,9; LABEL=KICK RIGHT; CIRCLE=18,8,9; LABEL=FOOT; LINE=-6,20,6,20;"
    " LABEL=WALK FIRE LEFT; SPOT=-17,-4; LABEL=WALK FIRE RIGHT; SPOT=17,-4; LABEL=WALK FIRE UP; SPOT=4,-22;"
    " LABEL=JUMP FIRE LEFT; SPOT=-17,-6; LABEL=JUMP FIRE RIGHT; SPOT=17,-6;"
    " LABEL=JET FIRE LEFT; SPOT=-16,-4; LABEL=JET FIRE RIGHT; SPOT=16,-4; LABEL=FIRE DOWN; SPOT=0,8;"
    " SEQUENCE=WALK LEFT; IMAGE=DOT; SEQUENCE=WALK RIGHT; IMAGE=DOT;"
    " SEQUENCE=JUMP LEFT; IMAGE=DOT; SEQUENCE=JUMP RIGHT; IMAGE=DOT;"
    " SEQUENCE=JET LEFT; IMAGE=DOT; SEQUENCE=JET RIGHT; IMAGE=DOT;"
    " SEQUENCE=JET ON LEFT; IMAGE=DOT; SEQUENCE=JET ON RIGHT; IMAGE=DOT;"
    " SEQUENCE=CAPTURED; IMAGE=DOT; SEQUENCE=STUNNED; IMAGE=DOT;\n";

}  // namespace

void AddFixturePlayers(const std::filesystem::path& folder) {
    // Opened for appending, so the standard types stay in the file and the player is added behind
    // them.
    std::ofstream(folder / "WATER.KQS", std::ios::app) << kPlayerDefinition;
}

void WriteFixtureDataFolder(const std::filesystem::path& folder) {
    WriteFile(folder / "KROMBIT.PAL", Palette());
    WriteFile(folder / "Bmp" / "BACKGR.BMP", Bitmap(560, 40, 100, 102));
    WriteFile(folder / "Bmp" / "AMBIENT1.BMP", Bitmap(40, 40, 60, 62));
    WriteFile(folder / "Bmp" / "AMBIENT2.BMP", Bitmap(40, 40, 70, 72));
    for (const char* icon : {"ICON_DEATHS", "ICON_MINE", "ICON_SPREAD_GUN", "ICON_JETPACK", "ICON_ROCKET",
                             "ICON_THUMPER"})
        WriteFile(folder / "Bmp" / "icons" / (std::string(icon) + ".BMP"), Bitmap(8, 8, 200, 202));
    WriteFile(folder / "Bmp" / "IN_GAME_POINTER.BMP", Bitmap(9, 7, 220, 222));
    WriteFile(folder / "Bmp" / "DOT.BMP", Bitmap(4, 4, 240, 240));
    WriteFile(folder / "Bmp" / "BLOCK.BMP", Bitmap(32, 32, 150, 152));
    for (const char* sound : {"BLIP", "ALARM", "CREAK"}) WriteFile(folder / "Wav" / (std::string(sound) + ".WAV"), Wave());
    // Opened afresh, which drops players added earlier. The streams here create no folders; the
    // WriteFile calls above have already made this one.
    std::ofstream(folder / "WATER.KQS") << kDefinitions;
    std::ofstream(folder / "test.kql") << "TYPE=KROMBIT LEVEL;VERSION=3;\n";
}
