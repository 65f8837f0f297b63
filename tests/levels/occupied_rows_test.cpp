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
