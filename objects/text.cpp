#include "objects/text.h"

#include <string>

#include "assets/images.h"
#include "defs/properties.h"
#include "display/display_device.h"

cText::cText(cList** list) : cDisplayable(nullptr), look(gFonts.normal) {
    InsertFirst(list);
    textImage = std::make_unique<cImage>(nullptr);
}

cText::~cText() {
    // The displayable part only looks at whether an image was shown; the
    // picture itself goes first.
    textImage.reset();
    textBitmap.reset();
}

void cText::Apply(cTextLook::Change change) {
    switch (change) {
        case cTextLook::Change::None: break;
        case cTextLook::Change::Render: Render(); break;
        case cTextLook::Change::Hide: SetImage(nullptr); break;
    }
}

void cText::SetText(const char* text) { Apply(look.SetText(text)); }
void cText::SetColour(platform::Colour colour) { Apply(look.SetColour(colour)); }
void cText::SetFont(int font) { Apply(look.SetFont(font)); }

void cText::Render() {
    // A text drawn before is drawn again into its own picture, whose memory
    // is kept when the new text fits.
    if (!textBitmap) textBitmap = std::make_unique<cBMP>(std::string(), 0, 0, gDisplay.transparent);
    RenderTextBitmap(look.Text(), look.Font(), look.Colour(), textBitmap->surface);
    textBitmap->name.assign(look.Text());
    textBitmap->width = textBitmap->surface.Width();
    textBitmap->height = textBitmap->surface.Height();
    textBitmap->colourKey = gDisplay.transparent;
    textImage->bitmap = textBitmap.get();
    // Showing nothing and then the image again recomputes the box and asks
    // for a redraw even though the image object stays the same.
    SetImage(nullptr);
    SetImage(textImage.get());
    textImage->originX = centred ? textBitmap->width / 2 : 0;
    textImage->originY = centred ? textBitmap->height / 2 : 0;
}
