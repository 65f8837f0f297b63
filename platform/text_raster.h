#pragma once
// Text drawn the way the play field needs it: one string in one face and
// size, as a bitmap of hard-edged coverage. The game colours the covered
// pixels itself, so the raster knows nothing of palettes.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// What a font is asked for. height is the cell height in pixels (ascent plus
// descent); averageWidth the average character width in pixels, which the
// raster reaches by widening or narrowing the face; 0 keeps its own width.
struct FontRequest {
    std::string face;
    int height = 0;
    int averageWidth = 0;
    int weight = 400;  // 400 normal, 700 bold
};

// One rendered string: width x height bytes, rows top first, each byte 1
// where a glyph covers the pixel and 0 elsewhere. Never anything between:
// there is no antialiasing.
struct TextCoverage {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> pixels;
};

class TextRaster {
public:
    virtual ~TextRaster() = default;
    // A handle >= 0 for the font, or -1 when it cannot be made.
    virtual int CreateFont(const FontRequest& request) = 0;
    virtual void DeleteFont(int font) = 0;
    // The whole string's extent in pixels: its advance width and the font's
    // cell height. Strings are 8-bit Latin-1 text. False for an unknown font.
    virtual bool Measure(int font, std::string_view text, int& width, int& height) = 0;
    // Draws the string at (0, 0) into a bitmap of exactly the measured size.
    // False for an unknown font.
    virtual bool Render(int font, std::string_view text, TextCoverage& out) = 0;
};

}  // namespace platform
