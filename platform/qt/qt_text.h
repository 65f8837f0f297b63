#pragma once
// Text rasterised by Qt into hard-edged coverage, without antialiasing.
//
// Each font's glyphs are drawn by Qt once, when the font is made, and kept:
// a string is then measured by adding its glyphs' advances and drawn by
// putting their pictures side by side, which is what Qt draws for it (no
// kerning, no antialiasing, whole-pixel advances) without asking Qt, and
// so without any memory asked for while the game shows its scores. Strings
// with a character whose width depends on its neighbours (the soft hyphen,
// control characters) are still measured and drawn by Qt itself.

#include <QFont>
#include <QString>

#include <array>
#include <vector>

#include "platform/text_raster.h"

namespace platform {

class QtTextRaster : public TextRaster {
public:
    // Needs a QGuiApplication; without one no font can be made.
    int CreateFont(const FontRequest& request) override;
    void DeleteFont(int font) override;
    bool Measure(int font, std::string_view text, int& width, int& height) override;
    bool Render(int font, std::string_view text, TextCoverage& out) override;

    // The face as it was fitted to the request, for checks; null for an
    // unknown handle.
    const QFont* FontOf(int font) const;

private:
    // A glyph as Qt draws it: its covered columns, from left pixels right
    // of the pen on (negative: it reaches back over the glyph before), in
    // the cell's rows, and how far it moves the pen.
    struct Glyph {
        bool kept = false;  // false: strings with it go to Qt
        int advance = 0;
        int left = 0;
        int width = 0;
        size_t at = 0;  // its width x cell height bytes in Entry::pixels
    };
    struct Entry {
        bool used = false;
        QFont font;
        int height = 0;  // the requested cell height
        int ascent = 0;
        std::array<Glyph, 256> glyphs;
        std::vector<uint8_t> pixels;
    };
    // Draws the glyphs of a new font once.
    static void KeepGlyphs(Entry& entry);
    // Qt's own drawing of a string of the font into out, width x height.
    static void DrawWithQt(const Entry& entry, std::string_view text, int width, TextCoverage& out);
    // Whether every character of the string has its glyph kept.
    static bool AllKept(const Entry& entry, std::string_view text);
    std::vector<Entry> fonts_;
};

// What Qt draws for text in font, its pen at penX on the base line (ascent
// pixels down) of a cell of width x height pixels: 1 where a glyph covers,
// 0 elsewhere, row by row.
void DrawCoverage(const QFont& font, int ascent, const QString& text, int penX, int width, int height,
                  std::vector<uint8_t>& out);

// The face at the largest pixel size whose cell (ascent plus descent) is
// not taller than height, widened or narrowed so that its average character
// width comes as near averageWidth as whole percents of stretch allow.
QFont FitFont(const FontRequest& request);

}  // namespace platform
