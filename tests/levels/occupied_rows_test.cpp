// The bands of rows find every rectangle a walk of the whole layer finds:
// random rectangles, tall and flat, upside down, below row 0 and beyond
// the last band, asked about random stretches of rows.
#include "levels/occupied.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <random>
#include <vector>

namespace {

TEST(OccupiedRows, FindWhatAWalkOfTheLayerFinds) {
    std::mt19937 random(31);
    const auto coordinate = [&] {
        switch (random() % 8) {
            case 0: return -static_cast<int>(random() % 5000);     // below the first band
            case 1: return 32768 + static_cast<int>(random() % 9000);  // past the last
            default: return static_cast<int>(random() % 21000);
        }
    };
    for (int round = 0; round < 20; ++round) {
        cList* layer = nullptr;
        cOccupiedRows rows;
        const int count = static_cast<int>(random() % 400);
        for (int i = 0; i < count; ++i) {
            const int left = static_cast<int>(random() % 500), bottom = coordinate();
            const int height = random() % 10 == 0 ? static_cast<int>(random() % 3000) : static_cast<int>(random() % 80);
            // Now and then the top lies under the bottom.
            const int top = random() % 15 == 0 ? bottom - height : bottom + height;
            rows.Add(*new cOccupied(&layer, left, top, left + 1 + static_cast<int>(random() % 200), bottom, nullptr));
        }
        for (int ask = 0; ask < 300; ++ask) {
            const int from = coordinate(), to = random() % 4 == 0 ? coordinate() : from + static_cast<int>(random() % 200);
            const int left = static_cast<int>(random() % 500), right = left + static_cast<int>(random() % 120);
            // Any rectangle with a row between from and to, in either order,
            // that overlaps [left, right) across.
            const auto meets = [&](int l, int t, int r, int b) {
                const int low = std::min(from, to), high = std::max(from, to);
                return l < right && left < r && std::min(b, t) <= high && low <= std::max(b, t);
            };
            bool walked = false;
            for (cList* node = layer; node; node = node->Next()) {
                const auto* o = static_cast<const cOccupied*>(node);
                walked |= meets(o->left, o->top, o->right, o->bottom);
            }
            const bool found = rows.Any(from, to, [&](const cOccupiedRows::cRectangle& o) {
                return meets(o.left, o.top, o.right, o.bottom);
            });
            ASSERT_EQ(found, walked) << "round " << round << ", rows " << from << " to " << to;
        }
        cList::DeleteAll(layer);
        rows.Clear();
        EXPECT_FALSE(rows.Any(-100000, 100000, [](const cOccupiedRows::cRectangle&) { return true; }));
    }
}

}  // namespace

// Overlap as the cells and the bands answer it is overlap as a walk of the
// whole layer finds it: rectangles in the field and beyond it, flat, tall
// and of one pixel, touching edges, and now and then one without pixels
// (after which the cells leave every answer to the bands).
TEST(OccupiedRows, OverlapIsWhatAWalkOfTheLayerFinds) {
    std::mt19937 random(17);
    const auto across = [&] {
        return random() % 10 == 0 ? static_cast<int>(random() % 700) - 80 : 24 + static_cast<int>(random() % 512);
    };
    const auto up = [&] {
        return random() % 20 == 0 ? static_cast<int>(random() % 40000) - 4000 : static_cast<int>(random() % 3000);
    };
    const auto size = [&] {
        switch (random() % 6) {
            case 0: return 1 + static_cast<int>(random() % 8);
            case 1: return 1 + static_cast<int>(random() % 400);
            default: return 1 + static_cast<int>(random() % 60);
        }
    };
    // One layer for every round: what Clear leaves must answer as new.
    cOccupiedRows rows;
    for (int round = 0; round < 30; ++round) {
        cList* layer = nullptr;
        const auto walk = [&](int l, int t, int r, int b) {
            for (cList* node = layer; node; node = node->Next()) {
                const auto* o = static_cast<const cOccupied*>(node);
                if (l < o->right && o->left < r && b < o->top && o->bottom < t) return true;
            }
            return false;
        };
        const int count = 50 + static_cast<int>(random() % 300);
        for (int i = 0; i < count; ++i) {
            int left = across(), bottom = up(), right = left + size(), top = bottom + size();
            if (round % 3 == 2 && random() % 100 == 0) std::swap(bottom, top);  // no pixels
            rows.Add(*new cOccupied(&layer, left, top, right, bottom, nullptr));
        }
        for (int ask = 0; ask < 2000; ++ask) {
            int left = across(), bottom = up(), right = left + size(), top = bottom + size();
            if (random() % 50 == 0) std::swap(left, right);
            if (ask % 2) {
                ASSERT_EQ(rows.Overlaps(left, top, right, bottom), walk(left, top, right, bottom))
                    << "round " << round << ": " << left << " " << top << " " << right << " " << bottom;
                continue;
            }
            // A look at many places of one size, within bounds that may or
            // may not lie in the cells.
            const int width = size(), height = size();
            const cOccupiedRows::cLook look(rows, width, height, left, bottom + 299 + height, left + 299 + width,
                                            bottom);
            for (int place = 0; place < 20; ++place) {
                const int l = left + static_cast<int>(random() % 300), b = bottom + static_cast<int>(random() % 300);
                ASSERT_EQ(look.Overlaps(l, b), walk(l, b + height, l + width, b))
                    << "round " << round << ": " << l << " " << b << " size " << width << " x " << height;
            }
        }
        cList::DeleteAll(layer);
        rows.Clear();
        EXPECT_FALSE(rows.Overlaps(0, 100000, 100000, -100000));
    }
}
