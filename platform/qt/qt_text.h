#pragma once
// Text rasterised by Qt into hard-edged coverage, without antialiasing.

#include <QFont>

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
    struct Entry {
        bool used = false;
        QFont font;
        int height = 0;  // the requested cell height
        int ascent = 0;
    };
    std::vector<Entry> fonts_;
};

// The face at the largest pixel size whose cell (ascent plus descent) is
// not taller than height, widened or narrowed so that its average character
// width comes as near averageWidth as whole percents of stretch allow.
QFont FitFont(const FontRequest& request);

}  // namespace platform
