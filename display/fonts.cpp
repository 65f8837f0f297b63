/*
 * Makes the play-field fonts through the installed raster, draws strings into 8-bit pictures and
 * decides when a text needs drawing again. RenderTextBitmap measures a string, has it rendered
 * into the shared gFonts.coverage and turns that coverage into two pixel values. cTextLook draws
 * nothing itself; its setters store the new look and return what the owner of the picture has to
 * do.
 */
#include "display/fonts.h"

#include <cstring>

#include "display/display_device.h"
#include "services/report.h"

cFonts gFonts;

namespace {

int MakeFont(int height, int averageWidth, const char* failure) {
    platform::FontRequest request;
    request.face = kFontFace;
    request.height = height;
    request.averageWidth = averageWidth;
    request.weight = 400;
    // Without an installed raster the handle stays kNoFont, which is negative and so ends in the
    // same fatal error as a failed creation.
    const int font = gFonts.raster ? gFonts.raster->CreateFont(request) : kNoFont;
    if (font < 0) FatalError("%s", failure);
    return font;
}

void Forget(int& font) {
    if (font != kNoFont && gFonts.raster) gFonts.raster->DeleteFont(font);
    // Cleared even if there was no raster to delete with, so a second DeleteFonts does not delete
    // the same handle twice.
    font = kNoFont;
}

char Lower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

// Equal but for letter case, over the first kMostTextLength characters.
bool SameIgnoringCase(const char* stored, const char* text) {
    for (int i = 0; i < kMostTextLength; ++i) {
        if (Lower(stored[i]) != Lower(text[i])) return false;
        // Both characters are equal at this point, so the stored end is also the end of the other
        // text. Texts that differ only after 127 characters count as the same, matching what
        // SetText stores.
        if (!stored[i]) return true;
    }
    return true;
}

bool SameColour(platform::Colour a, platform::Colour b) {
    return a.red == b.red && a.green == b.green && a.blue == b.blue;
}

}  // namespace

void ResetFonts() { gFonts = cFonts{}; }

void CreateFonts() {
    gFonts.tiny = MakeFont(14, 8, "Unable to create tiny font");
    gFonts.normal = MakeFont(16, 10, "Unable to create normal font");
    gFonts.large = MakeFont(20, 12, "Unable to create large font");
    gFonts.narrow = MakeFont(14, 6, "Unable to create narrow font");
}

void DeleteFonts() {
    Forget(gFonts.tiny);
    Forget(gFonts.normal);
    Forget(gFonts.large);
    Forget(gFonts.narrow);
}

void RenderTextBitmap(std::string_view text, int font, platform::Colour colour, platform::Surface8& out) {
    if (text.size() > static_cast<size_t>(kMostTextLength)) text = text.substr(0, kMostTextLength);
    int width = 0, height = 0;
    if (!gFonts.raster || !gFonts.raster->Measure(font, text, width, height))
        FatalError("Unable to get device context for getting text size");
    platform::TextCoverage& coverage = gFonts.coverage;
    // The loop below reads width * height bytes without further checks, so the coverage must have
    // exactly the measured size.
    if (!gFonts.raster->Render(font, text, coverage) || coverage.width != width || coverage.height != height ||
        coverage.pixels.size() != static_cast<size_t>(width) * height)
        FatalError("Unable to get device context for rendering string");
    out.Resize(width, height);
    const uint8_t ink = MatchColour(colour.red, colour.green, colour.blue);
    const uint8_t background = gDisplay.transparent;
    const uint8_t* from = coverage.pixels.data();
    for (int y = 0; y < height; ++y) {
        uint8_t* row = out.Row(y);
        // Any nonzero coverage becomes full ink; there are no blended edges.
        for (int x = 0; x < width; ++x) row[x] = *from++ ? ink : background;
    }
}

cTextLook::cTextLook(int font) : font_(font) {}

cTextLook::Change cTextLook::SetText(const char* text) {
    if (!text || !text[0]) {
        text_[0] = 0;
        return Change::Hide;
    }
    // A change of case alone keeps the old spelling: after "Score", setting "SCORE" returns None
    // and Text() still gives "Score".
    if (!Empty() && SameIgnoringCase(text_, text)) return Change::None;
    std::strncpy(text_, text, kMostTextLength);
    // strncpy writes no terminator when the text has 127 characters or more.
    text_[kMostTextLength] = 0;
    return Change::Render;
}

cTextLook::Change cTextLook::SetColour(platform::Colour colour) {
    if (SameColour(colour, colour_)) return Change::None;
    // Stored even while the text is empty; the answer is Hide then, and the colour serves the next
    // text.
    colour_ = colour;
    return AfterLookChange();
}

cTextLook::Change cTextLook::SetFont(int font) {
    if (font == font_) return Change::None;
    font_ = font;
    return AfterLookChange();
}
