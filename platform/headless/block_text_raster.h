#pragma once
// Text without a typeface, for headless runs, tests and fuzzers that need
// labels and score panels but no face: a font's handle is its height, and a
// string is a solid block one pixel wide per character, as tall as the font.

#include <cstddef>
#include <string_view>

#include "platform/text_raster.h"

namespace platform {

class BlockTextRaster : public TextRaster {
public:
    int CreateFont(const FontRequest& request) override { return request.height; }
    void DeleteFont(int) override {}
    bool Measure(int font, std::string_view text, int& width, int& height) override {
        width = static_cast<int>(text.size());
        height = font;
        return true;
    }
    bool Render(int font, std::string_view text, TextCoverage& out) override {
        Measure(font, text, out.width, out.height);
        out.pixels.assign(static_cast<size_t>(out.width) * static_cast<size_t>(out.height), 1);
        return true;
    }
};

}  // namespace platform
