#pragma once
// A headless machine that plays in a copy of a data folder: Open() starts
// the input, opens a display and loads the game's assets, with no level
// yet. At the end the level, the assets, the display, the input and the
// fonts are ended and the copy is removed.

#include <filesystem>

#include "platform/headless/block_text_raster.h"
#include "platform/headless/headless.h"

class cGameFolder {
public:
    enum class eDisplay { FullScreen, Window };

    // The machine installed, the data copied and the working folder, sound
    // off, the fonts made with letters of blocks. What the input is to find
    // at the start (joysticks attached, players selected) is set up before
    // Open().
    explicit cGameFolder(const std::filesystem::path& dataFolder);
    cGameFolder(const cGameFolder&) = delete;
    cGameFolder& operator=(const cGameFolder&) = delete;
    ~cGameFolder();

    void Open(eDisplay display);
    const std::filesystem::path& Folder() const { return folder_; }

    platform::HeadlessMachine machine;

private:
    platform::BlockTextRaster letters_;
    std::filesystem::path folder_;
};
