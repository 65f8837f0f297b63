// krombit-content DATA_DIR: writes the game's generated content into the
// data folder: KROMBIT.PAL, Bmp/*.BMP, Wav/*.WAV and MAIN.MID. The archives
// the game builds from the loose files on its first start are removed, so
// that it rebuilds them from what was written here.
//
// krombit-content --player-definitions prints the PLAYER definitions that
// belong to the generated player pictures, for WATER.KQS;
// krombit-content --layout demo|easy|tower prints a shipped level;
// krombit-content --help prints the usage.

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <system_error>

#include "content/data_folder.h"
#include "content/level_layout.h"
#include "content/music.h"
#include "content/palette.h"
#include "content/sounds.h"
#include "content/splash.h"
#include "content/sprites.h"

namespace fs = std::filesystem;

namespace {

constexpr const char* kUsage =
    "usage: krombit-content DATA_DIR\n"
    "       krombit-content --player-definitions\n"
    "       krombit-content --layout demo|easy|tower\n"
    "Writes the generated content into DATA_DIR: KROMBIT.PAL, Bmp/*.BMP,\n"
    "Wav/*.WAV and MAIN.MID (WATER.KQS and the levels are text of their own).\n"
    "--player-definitions prints the PLAYER definitions of the player pictures;\n"
    "--layout prints the named level as the layout program builds it.\n";

}  // namespace

int main(int argc, char** argv) {
    for (int i = 1; i < argc; ++i)
        if (std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0) {
            std::fputs(kUsage, stdout);
            return 0;
        }
    if (argc == 2 && std::strcmp(argv[1], "--player-definitions") == 0) {
        std::fputs(PlayerDefinitions().c_str(), stdout);
        return 0;
    }
    if (argc == 3 && std::strcmp(argv[1], "--layout") == 0) {
        const std::string text = LayoutLevel(argv[2]);
        if (text.empty()) {
            std::fprintf(stderr, "krombit-content: no level called %s\n", argv[2]);
            return 2;
        }
        std::fputs(text.c_str(), stdout);
        return 0;
    }
    if (argc != 2 || argv[1][0] == '-') {
        std::fputs(kUsage, stderr);
        return 2;
    }
    const fs::path root = argv[1];
    std::error_code error;
    fs::create_directories(root, error);
    // Pictures and sounds are written afresh, so none of an older run's
    // files linger under names the definitions no longer use.
    fs::remove_all(root / "Bmp", error);
    fs::remove_all(root / "Wav", error);
    for (const char* archive : {"Bitmaps.dat", "Wave.dat", "CMaps.dat", "Gravity.dat"}) fs::remove(root / archive, error);
    fs::create_directories(root / "Bmp", error);
    fs::create_directories(root / "Wav", error);
    if (error) {
        std::fprintf(stderr, "krombit-content: cannot prepare %s: %s\n", root.c_str(), error.message().c_str());
        return 1;
    }

    const auto palette = MakePalette();
    if (!WritePaletteFile((root / "KROMBIT.PAL").c_str(), palette)) {
        std::fprintf(stderr, "krombit-content: cannot write the palette\n");
        return 1;
    }
    DataFolder out(root, palette);
    PaintPlayers(out);
    PaintWeapons(out);
    PaintEffects(out);
    PaintStructures(out);
    PaintHazards(out);
    PaintScenery(out);
    PaintZones(out);
    MakeSounds(out);
    if (!WriteMainMusic((root / "MAIN.MID").c_str())) {
        std::fprintf(stderr, "krombit-content: cannot write MAIN.MID\n");
        return 1;
    }
    if (!WriteSplash(root, palette)) return 1;
    if (out.Failed()) return 1;
    std::printf("krombit-content: %d pictures, %d sounds, music and palette in %s\n", out.ImageCount(),
                out.SoundCount(), root.c_str());
    return 0;
}
