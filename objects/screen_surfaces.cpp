#include "objects/screen_surfaces.h"

#include "assets/images.h"
#include "objects/displayable.h"
#include "services/play_state.h"

void cObjectSurface::DrawObjects(cList* first) {
    const uint64_t* dirty = DirtyColumns();
    const int tileSize = TileSize(), bottomRowY = Height() + ScrollPosition() - 1;
    for (cList* node = first; node; node = node->Next()) {
        auto* object = static_cast<cDisplayable*>(node);
        PrefetchNextInList(node);
        int c0, r0, c1, r1;
        if (!TileBlock(object->left, object->top, object->right, object->bottom, c0, r0, c1, r1)) continue;
        // The object's columns as bits: c0 to c1, at most 64 of them.
        const uint64_t columns = (~uint64_t{0} >> (63 - (c1 - c0))) << c0;
        uint64_t any = 0, all = columns;
        for (int row = r0; row <= r1; ++row) {
            any |= dirty[row] & columns;
            all &= dirty[row];
        }
        if (!any) continue;
        // Every pixel is drawn from its own place in the picture, so the
        // runs of one object may as well be drawn as one rectangle when
        // they fill the whole block, which a moving object's usually do.
        if (all == columns) {
            const int blockTop = bottomRowY - tileSize * r0;
            object->Draw(tileSize * c0, blockTop, tileSize * (c1 + 1) - 1, blockTop - (tileSize * (r1 - r0 + 1) - 1));
            continue;
        }
        // Tile rows marked alike are drawn together: each run of marked
        // columns once over all of them.
        for (int row = r0; row <= r1;) {
            const uint64_t rowMarks = dirty[row] & columns;
            int last = row;
            while (last < r1 && (dirty[last + 1] & columns) == rowMarks) ++last;
            // The world y of the first tile row's top, and of the last one's bottom.
            const int top = bottomRowY - tileSize * row;
            const int bottom = bottomRowY + 1 - tileSize * (last + 1);
            // Each run of marked columns, lowest first.
            for (uint64_t marks = rowMarks; marks;) {
                const int runStart = __builtin_ctzll(marks);
                const uint64_t beyond = ~(marks >> runStart);
                const int runEnd = beyond ? runStart + __builtin_ctzll(beyond) : 64;  // past the run
                object->Draw(tileSize * runStart, top, tileSize * runEnd - 1, bottom);
                marks &= runEnd >= 64 ? 0 : ~uint64_t{0} << runEnd;
            }
            row = last + 1;
        }
    }
}

namespace {

void DrawPicture(cSurface& surface, const cBMP* picture) {
    if (picture) surface.DrawTiledBackground(picture->surface);
}

}  // namespace

cBackSurface::cBackSurface()
    : cObjectSurface({40, 0, 560, 480, 14000, 25, 0, 0, 20}) {}

void cBackSurface::Draw() {
    DrawPicture(*this, picture);
    DrawObjects(gLists.background1);
    DrawObjects(gLists.background2);
}

cGameSurface::cGameSurface(uint8_t transparent)
    : cObjectSurface({40, 0, 560, 480, 20000, 25, 1, 0, 20}), transparent_(transparent) {}

void cGameSurface::Draw() {
    FillDirtyTiles(transparent_);
    for (cList* list : {gLists.scenery1, gLists.structure, gLists.stairs, gLists.player, gLists.hazard,
                        gLists.bonus, gLists.bubble, gLists.effect, gLists.scenery2, gLists.scenery3,
                        gLists.parts, gLists.quorvane, gLists.controller, gLists.infoText})
        DrawObjects(list);
}

cNonParallaxSurface::cNonParallaxSurface()
    : cObjectSurface({40, 0, 560, 480, 20000, 25, 0, 1, 20}) {}

// The Quorvane is drawn before the second scenery here, unlike on the play
// field over a separate background.
void cNonParallaxSurface::Draw() {
    DrawPicture(*this, picture);
    for (cList* list : {gLists.background1, gLists.background2, gLists.scenery1, gLists.structure, gLists.stairs,
                        gLists.player, gLists.hazard, gLists.bonus, gLists.bubble, gLists.effect, gLists.quorvane,
                        gLists.scenery2, gLists.scenery3, gLists.parts, gLists.controller, gLists.infoText})
        DrawObjects(list);
}

cLeftSurface::cLeftSurface()
    : cObjectSurface({0, 0, 40, 480, 480, 0, 0, 1, 20}) {}

void cLeftSurface::Draw() {
    DrawPicture(*this, picture);
    DrawObjects(gLists.leftIcons);
    DrawObjects(gLists.leftTexts);
}

cRightSurface::cRightSurface()
    : cObjectSurface({600, 0, 40, 480, 480, 0, 0, 1, 20}) {}

void cRightSurface::Draw() {
    DrawPicture(*this, picture);
    DrawObjects(gLists.rightIcons);
    DrawObjects(gLists.rightTexts);
}

cInfoSurface::cInfoSurface() : cObjectSurface({40, 0, 560, 480, 480, 0, 1, 0, 20}) {}
