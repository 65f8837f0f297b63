#pragma once
// Scenes of real play with the game's own generated pictures and sounds,
// for the frame benchmarks and the allocation count of the frame loop. A
// scene copies the data folder into a temporary folder, plays there and
// removes it again; Frame() runs one frame as the play loop does.
//
// The busy scene: eight players with their controllers flying up on their
// jetpacks, about a hundred bullets and ninety effects in the air (an
// explosion with its ripple now and then), some three hundred placed
// objects near the view and the camera rising after the players.
//
// The quiet scene: the demo level with both players standing where they
// landed, nobody pressing anything; only the Quorvane, the bubbles and the
// level's own hazards and scenery live.
//
// Both also play on the demo level with its records repeated: a level as
// many times as full, for the frame's growth with the level.

#include <filesystem>
#include <string_view>

#include "platform/headless/block_text_raster.h"
#include "platform/headless/headless.h"
#include "platform/text_raster.h"

class cPlayScene {
public:
    cPlayScene(const cPlayScene&) = delete;
    cPlayScene& operator=(const cPlayScene&) = delete;
    virtual ~cPlayScene();

    // One frame of the play loop: one step of play time, the input, the
    // ambience, the camera, the world and the frame render.
    void Frame();
    // The world update of one frame alone (the camera, then the world).
    void UpdateOnly();

    platform::HeadlessMachine machine;
    int step = 0;
    // The raster the scenes made from now on draw their texts with, as the
    // program's Qt raster; none: letters of blocks of their own.
    static inline platform::TextRaster* textRaster = nullptr;

protected:
    // Plays `level` of dataFolder: a file name there, or, when levelText is
    // not empty, that text written under the name.
    cPlayScene(const std::filesystem::path& dataFolder, const char* level, std::string_view levelText);
    // What the players would have done this frame.
    virtual void Steer() {}

private:
    platform::BlockTextRaster letters_;
    std::filesystem::path folder_;
};

class cBusyScene : public cPlayScene {
public:
    explicit cBusyScene(const std::filesystem::path& dataFolder);
    // `players` players flying up through the demo level, its records
    // there `copies` times.
    cBusyScene(const std::filesystem::path& dataFolder, int players, int copies);

    static constexpr int kPlayers = 8;
    static constexpr int kBullets = 100;
    static constexpr int kEffects = 50;
    // One explosion every this many frames: its ripple bends the frame for
    // a third of a second.
    static constexpr int kExplosionEvery = 40;

private:
    cBusyScene(const std::filesystem::path& dataFolder, const char* level, std::string_view levelText, int players);
    void Steer() override;
};

class cQuietScene : public cPlayScene {
public:
    // Plays some seconds so that the players have left their entry bubbles
    // and stand; the demo level's records there `copies` times.
    explicit cQuietScene(const std::filesystem::path& dataFolder, int copies = 1);
};

// Objects of a list.
int CountObjects(const class cList* first);
