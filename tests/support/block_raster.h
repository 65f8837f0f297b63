#pragma once
// Text for tests that need labels and panels but no typeface: a font's
// handle is its height, and a string is a solid block one pixel wide per
// character.

#include <string_view>

#include "platform/text_raster.h"

class cBlockRaster : public platform::TextRaster {
public:
    int CreateFont(const platform::FontRequest& request) override { return request.height; }
    void DeleteFont(int) override {}
    bool Measure(int font, std::string_view text, int& width, int& height) override {
        width = static_cast<int>(text.size());
        height = font;
        return true;
    }
    bool Render(int font, std::string_view text, platform::TextCoverage& out) override {
        Measure(font, text, out.width, out.height);
        out.pixels.assign(static_cast<size_t>(out.width) * static_cast<size_t>(out.height), 1);
        return true;
    }
};
