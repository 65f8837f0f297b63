#pragma once
// A text on the play field or a side panel: a displayable whose picture is
// the string drawn in one of the three fonts, on the transparent colour.
// It is drawn again only when string (letter case aside), colour or font
// really change; between changes it is an ordinary picture.

#include <memory>

#include "display/fonts.h"
#include "objects/displayable.h"
#include "platform/display.h"

class cBMP;
class cImage;

class cText : public cDisplayable {
public:
    // At the front of list, on the default play-field surface, empty, in the
    // normal font and white, not centred.
    explicit cText(cList** list);
    // Deletes the image and the bitmap; the displayable part then marks the
    // last box for redraw when something was shown.
    ~cText() override;

    // Null or "" hides the text.
    void SetText(const char* text);
    void SetColour(platform::Colour colour);
    void SetFont(int font);
    // Takes effect at the next render.
    void SetCentred(int on) { centred = on; }
    void Render();

    const char* Text() const { return look.Text(); }
    const cBMP* Bitmap() const { return textBitmap.get(); }

    cTextLook look;  // string, font and colour
    int centred = 0;
    std::unique_ptr<cImage> textImage;
    std::unique_ptr<cBMP> textBitmap;  // none before the first render

private:
    void Apply(cTextLook::Change change);
};
