#pragma once
// The four fonts of the play-field texts, and the drawing of a string in
// one of them into an 8-bit picture: the text colour's palette index on the
// transparent pixel value, so that keyed copies show what lies around the
// glyphs.

#include <cstdint>
#include <string_view>

#include "platform/display.h"
#include "platform/surface8.h"
#include "platform/text_raster.h"

constexpr const char* kFontFace = "Liberation Sans";
constexpr int kNoFont = -1;
// The longest string a text holds; longer ones keep their first 127 characters.
constexpr int kMostTextLength = 127;

struct cFonts {
    // The rasteriser the fonts are made with; the application installs it
    // before CreateFonts.
    platform::TextRaster* raster = nullptr;
    int tiny = kNoFont;    // 14 px high, about 8 wide: score panels
    int normal = kNoFont;  // 16 px high, about 10 wide: name labels, end-of-game table
    int large = kNoFont;   // 20 px high, about 12 wide
    int narrow = kNoFont;  // 14 px high, about 6 wide: notices on the 40 pixels of a score panel
    // What the raster last drew, kept so that texts changing in play (the
    // scores) are drawn again into memory already held.
    platform::TextCoverage coverage;
};
extern cFonts gFonts;

// Forgets the fonts without deleting them, the raster included. Tests call it.
void ResetFonts();

// Makes the tiny, normal, large and narrow fonts in that order. Fatal
// errors "Unable to create tiny font", "Unable to create normal font",
// "Unable to create large font", "Unable to create narrow font".
void CreateFonts();
// Deletes each font that exists and clears its handle.
void DeleteFonts();

// Draws text in font and colour into out, which becomes exactly the measured
// size of the string. Covered pixels get MatchColour of the colour, all
// others the transparent pixel value. Fatal errors "Unable to get device
// context for getting text size" when the string cannot be measured,
// "Unable to get device context for rendering string" when it cannot be drawn.
void RenderTextBitmap(std::string_view text, int font, platform::Colour colour, platform::Surface8& out);

// What decides whether a text must be drawn again: its string (letter case
// ignored), font and colour. Each setter tells what the text has to do.
class cTextLook {
public:
    enum class Change {
        None,    // nothing the picture shows changed
        Render,  // draw the string again
        Hide,    // the string is empty: show nothing
    };

    explicit cTextLook(int font);

    Change SetText(const char* text);  // null or "" hides
    Change SetColour(platform::Colour colour);
    Change SetFont(int font);

    const char* Text() const { return text_; }
    bool Empty() const { return text_[0] == 0; }
    int Font() const { return font_; }
    platform::Colour Colour() const { return colour_; }

private:
    Change AfterLookChange() const { return Empty() ? Change::Hide : Change::Render; }

    char text_[kMostTextLength + 1] = {};
    int font_;
    platform::Colour colour_{255, 255, 255};
};
