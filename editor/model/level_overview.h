#pragma once
// The whole level drawn small, for the overview beside the view: a quarter
// of its size, the background wall darkened, the far scenery faint at the
// place the view shows it with the play field, every object's picture at
// its place, moving structures' paths in cyan, a faint line every 600
// rows, and, while the reachability tint is on, what cannot be reached in
// red. Rows run from the top of the level down, in 0xFFRRGGBB pixels.
//
// It is drawn in bands of rows: Update draws again only the bands whose
// objects (or marks) changed since the last time, so that an edit costs
// what it touched, and undo, which makes every object anew, costs no more.

#include <cstdint>
#include <unordered_map>
#include <vector>

class cBMP;
class cGameObject;

class cLevelOverview {
public:
    static constexpr int kScale = 4;  // level pixels per overview pixel, both ways
    static constexpr int kLevelWidth = 560;
    static constexpr int kLevelRows = 20000;
    static constexpr int kWidth = kLevelWidth / kScale;
    static constexpr int kHeight = kLevelRows / kScale;
    static constexpr int kBandRows = 50;  // overview rows
    static constexpr int kBands = kHeight / kBandRows;

    cLevelOverview();

    const uint32_t* Pixels() const { return pixels_.data(); }
    // The overview row that shows a level row, and back (the lowest level
    // row of the overview row).
    static int RowOf(int levelY);
    static int LevelYOf(int row);

    // Draws again what changed since the last call; answers the overview
    // rows drawn, first and last, or first > last when nothing changed.
    struct cRows {
        int first = 0, last = -1;
    };
    cRows Update();
    // Everything is drawn again at the next Update (the palette or the
    // pictures changed: a new display).
    void Forget();

private:
    struct cSmall {
        int width = 0, height = 0;
        std::vector<uint32_t> pixels;  // premultiplied 0xAARRGGBB
    };
    struct cItem {
        const cGameObject* object;
        int x, y;           // top-left in overview pixels
        int height;         // in overview rows, after any stretch
        bool faint;         // far scenery
        const cSmall* picture;
    };
    const cSmall* SmallOf(const cBMP* bitmap);
    void Collect();
    void DrawBands(int firstBand, int lastBand);
    void DrawItem(const cItem& item, int firstRow, int lastRow);

    std::vector<uint32_t> pixels_;
    std::vector<uint64_t> bandHash_;
    std::vector<uint64_t> newHash_;
    std::vector<cItem> items_;
    std::unordered_map<const cBMP*, cSmall> small_;
    const cSmall* wall_ = nullptr;
    uint64_t paletteHash_ = 0;
    bool drawn_ = false;
};
