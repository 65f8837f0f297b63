// What a character can stand on reads as such at a glance: in every zone of
// every shipped level the platforms are lighter than anything of the far
// wall behind them. A far wall's pipe or beam as light as a girder is taken
// for one, so each background piece counts by its lightest strip the size
// of a platform, not by its average over the dark wall around it.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "tests/content/definitions.h"

namespace {

// CIE lightness L* (0 black .. 100 white) of an sRGB colour.
double Lightness(int r, int g, int b) {
    auto linear = [](int v) {
        const double c = v / 255.0;
        return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    const double y = 0.2126 * linear(r) + 0.7152 * linear(g) + 0.0722 * linear(b);
    return y > 0.008856 ? 116 * std::cbrt(y) - 16 : 903.3 * y;
}

constexpr uint8_t kTransparent = 254;

// A picture as a grid of lightness; transparent pixels are negative.
struct LightnessMap {
    int width = 0, height = 0;
    std::vector<double> l;

    double At(int x, int y) const { return l[static_cast<size_t>(y) * width + x]; }

    double Mean() const {
        double sum = 0;
        int n = 0;
        for (double v : l)
            if (v >= 0) sum += v, ++n;
        return n ? sum / n : 0;
    }

    // The lightest mean over any window of w x h pixels (the picture's own
    // size where it is smaller) that is at least an eighth opaque. Sums over
    // windows come from running sums of the whole picture, so that every
    // window costs four reads.
    double Lightest(int w, int h) const {
        w = std::min(w, width), h = std::min(h, height);
        const size_t stride = static_cast<size_t>(width) + 1;
        std::vector<double> sums(stride * (static_cast<size_t>(height) + 1), 0.0);
        std::vector<int> counts(sums.size(), 0);
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) {
                const size_t at = (static_cast<size_t>(y) + 1) * stride + static_cast<size_t>(x) + 1;
                const double v = At(x, y);
                sums[at] = sums[at - 1] + sums[at - stride] - sums[at - stride - 1] + (v >= 0 ? v : 0);
                counts[at] = counts[at - 1] + counts[at - stride] - counts[at - stride - 1] + (v >= 0);
            }
        auto window = [&](const auto& table, int x0, int y0) {
            const size_t top = static_cast<size_t>(y0) * stride, bottom = static_cast<size_t>(y0 + h) * stride;
            const size_t left = static_cast<size_t>(x0), right = static_cast<size_t>(x0 + w);
            return table[bottom + right] - table[bottom + left] - table[top + right] + table[top + left];
        };
        double best = 0;
        for (int y0 = 0; y0 + h <= height; y0 += 2)
            for (int x0 = 0; x0 + w <= width; x0 += 4) {
                const int n = window(counts, x0, y0);
                if (n > 0 && n * 8 >= w * h) best = std::max(best, window(sums, x0, y0) / n);
            }
        return best;
    }
};

LightnessMap Read(const std::string& image) {
    LightnessMap m;
    Bitmap b;
    if (!ReadBitmap(DataFolder() / "Bmp" / (image + ".BMP"), b)) return m;
    m.width = b.width, m.height = b.height;
    for (uint8_t p : b.pixels) {
        const uint8_t* c = &b.colours[size_t{p} * 4];
        m.l.push_back(p == kTransparent ? -1 : Lightness(c[2], c[1], c[0]));
    }
    return m;
}

int Number(const std::map<std::string, std::string>& record, const char* key) {
    const auto it = record.find(key);
    return it == record.end() ? 0 : std::atoi(it->second.c_str());
}

// A platform is seen against the far wall 0.7 times as high, offset by the
// half view the background lags behind: the row of the far wall at the same
// height on the screen when the platform is in the middle of the view.
int FarRowBehind(int y) { return y * 14000 / 20000 + 72; }

constexpr int kPlatformWidth = 64, kPlatformHeight = 14;
// How much lighter than the lightest strip of the far wall a zone's
// platforms are on average, at the least, in L* units.
constexpr double kMargin = 8.0;

struct Zone {
    std::string wall;
    int farBottom = 0, farTop = 0;
    std::vector<double> platforms;          // each platform's mean lightness
    std::map<std::string, double> pieces;   // background picture, its lightest strip
};

}  // namespace

TEST(Readability, PlatformsAreLighterThanTheFarWallBehindThemInEveryZone) {
    std::map<std::string, const Definition*> byName;
    const std::vector<Definition> defs = ReadDefinitions(DataFolder() / "WATER.KQS");
    for (const Definition& d : defs) byName[d.type + "/" + d.name] = &d;
    std::map<std::string, LightnessMap> pictures;
    auto picture = [&](const Definition& d) -> const LightnessMap& {
        const std::string image = d.Find("IMAGE");
        auto it = pictures.find(image);
        if (it == pictures.end()) it = pictures.emplace(image, Read(image)).first;
        return it->second;
    };
    for (const char* level : {"demo.kql", "easy.kql", "tower.kql"}) {
        struct Placed {
            const Definition* d;
            int y;
        };
        std::vector<Placed> placed;
        for (const auto& record : ReadLevel(DataFolder() / level)) {
            std::map<std::string, std::string> r;
            for (const Entry& e : record) r.emplace(e.key, e.value);
            const auto it = byName.find(r["TYPE"] + "/" + r["NAME"]);
            if (it != byName.end()) placed.push_back({it->second, Number(r, "Y")});
        }
        // The zones: runs of one far wall picture, bottom up.
        std::vector<Zone> zones;
        std::sort(placed.begin(), placed.end(), [](const Placed& a, const Placed& b) { return a.y < b.y; });
        for (const Placed& p : placed) {
            if (p.d->type != "BACKGROUND SCENERY 1" || picture(*p.d).width < 560) continue;
            const int half = picture(*p.d).height / 2;
            if (zones.empty() || zones.back().wall != p.d->name) zones.push_back({p.d->name, p.y - half, p.y + half, {}, {}});
            zones.back().farTop = p.y + half;
            zones.back().pieces[p.d->Find("IMAGE")] = picture(*p.d).Lightest(kPlatformWidth, kPlatformHeight);
        }
        ASSERT_GE(zones.size(), 4u) << level;
        // A wall's last picture may reach past the next zone's first one.
        for (size_t i = 0; i + 1 < zones.size(); ++i) zones[i].farTop = zones[i + 1].farBottom;
        auto zoneAt = [&](int farRow) -> Zone* {
            for (Zone& z : zones)
                if (farRow >= z.farBottom && farRow < z.farTop) return &z;
            return nullptr;
        };
        for (const Placed& p : placed) {
            if (p.d->type == "STRUCTURE" || p.d->type == "MOVING STRUCTURE") {
                if (Zone* z = zoneAt(FarRowBehind(p.y))) z->platforms.push_back(picture(*p.d).Mean());
            } else if ((p.d->type == "BACKGROUND SCENERY 1" && picture(*p.d).width < 560) ||
                       p.d->type == "BACKGROUND SCENERY 2") {
                // The sun is a light in the sky, which nobody takes for a girder.
                if (p.d->name == "SUN") continue;
                if (Zone* z = zoneAt(p.y)) z->pieces[p.d->Find("IMAGE")] = picture(*p.d).Lightest(kPlatformWidth, kPlatformHeight);
            }
        }
        for (const Zone& z : zones) {
            if (z.platforms.empty()) continue;  // a wall that shows above the last row
            double sum = 0;
            for (double v : z.platforms) sum += v;
            const double platforms = sum / z.platforms.size();
            for (const auto& [image, lightest] : z.pieces)
                if (std::getenv("KQ_PRINT_MARGINS")) std::printf("%s %s: platforms %.1f, %s %.1f\n", level, z.wall.c_str(), platforms, image.c_str(), lightest);
            for (const auto& [image, lightest] : z.pieces)
                EXPECT_GE(platforms - lightest, kMargin)
                    << level << ", " << z.wall << ": platforms " << platforms << ", " << image << " " << lightest;
        }
    }
}
