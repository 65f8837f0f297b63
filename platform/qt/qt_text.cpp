/*
 * Fits a Qt font to a requested cell, turns its characters into masks of one byte per pixel, and
 * answers for strings out of those masks. CreateFont runs FitFont and then KeepGlyphs, which fills
 * the entry's glyph table and its shared pixel buffer; Measure and Render afterwards only read
 * them. A string with a glyph that was not kept is measured by QFontMetrics and drawn through
 * DrawCoverage instead. Handles are indexes into fonts_, so entries are blanked and reused but
 * never erased.
 */
#include "platform/qt/qt_text.h"

#include <QFontMetrics>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace platform {

namespace {

// Each byte becomes the character with the same code, so a byte means the same here as it does as
// an index into Entry::glyphs.
QString Latin1(std::string_view text) {
    return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
}

QFont BaseFont(const FontRequest& request) {
    QFont font(QString::fromStdString(request.face));
    font.setWeight(request.weight >= 700 ? QFont::Bold : QFont::Normal);
    font.setItalic(false);
    font.setUnderline(false);
    font.setStrikeOut(false);
    // With kerning on, an advance would depend on the next letter, and the sum that Measure builds
    // would differ from Qt's own width.
    font.setKerning(false);
    font.setStyleStrategy(QFont::StyleStrategy(QFont::NoAntialias | QFont::PreferMatch));
    font.setHintingPreference(QFont::PreferFullHinting);
    return font;
}

}  // namespace

QFont FitFont(const FontRequest& request) {
    QFont font = BaseFont(request);
    // Counts down from the cell height, so the first size that fits is the largest one tried. If
    // 16 measures 19 pixels high, 15 measures 18 and 14 measures 16, a cell of 16 gets size 14.
    // Size 1 is taken without a test.
    int size = std::max(request.height, 1);
    for (; size > 1; --size) {
        font.setPixelSize(size);
        if (QFontMetrics(font).height() <= request.height) break;
    }
    font.setPixelSize(size);
    if (request.averageWidth <= 0) return font;

    const int natural = std::max(QFontMetrics(font).averageCharWidth(), 1);
    // With a natural average of 8 pixels and 6 wanted the guess is 75 percent, and the loop below
    // tries 60 to 90. The search is needed because font metrics come in whole pixels and need not
    // follow the stretch exactly.
    const int guess = static_cast<int>(std::lround(100.0 * request.averageWidth / natural));
    int best = 100;
    // Negative means nothing has been measured yet, so the first stretch tried is taken whatever
    // its error.
    int bestError = -1;
    for (int stretch = std::max(guess - 15, 1); stretch <= std::min(guess + 15, 4000); ++stretch) {
        font.setStretch(stretch);
        const int error = std::abs(QFontMetrics(font).averageCharWidth() - request.averageWidth);
        // Among equally good stretches the one nearest the guess keeps the
        // shape of the face best.
        if (bestError < 0 || error < bestError ||
            (error == bestError && std::abs(stretch - guess) < std::abs(best - guess))) {
            best = stretch;
            bestError = error;
        }
    }
    font.setStretch(best);
    return font;
}

int QtTextRaster::CreateFont(const FontRequest& request) {
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance()) || request.height <= 0) return -1;
    Entry entry;
    entry.used = true;
    entry.font = FitFont(request);
    entry.height = request.height;
    // Must be known before KeepGlyphs, which places the base line of every picture by it.
    entry.ascent = QFontMetrics(entry.font).ascent();
    KeepGlyphs(entry);
    // The lowest free slot is reused: with fonts 0, 1 and 2 made and 0 deleted, the next font gets
    // handle 0 again.
    for (size_t i = 0; i < fonts_.size(); ++i)
        if (!fonts_[i].used) {
            fonts_[i] = std::move(entry);
            return static_cast<int>(i);
        }
    fonts_.push_back(std::move(entry));
    return static_cast<int>(fonts_.size() - 1);
}

void QtTextRaster::DeleteFont(int font) {
    // The blank entry gives up the glyph pixels and clears used, while the vector keeps its length
    // so that the other handles stay valid.
    if (font >= 0 && font < static_cast<int>(fonts_.size())) fonts_[font] = Entry{};
}

const QFont* QtTextRaster::FontOf(int font) const {
    if (font < 0 || font >= static_cast<int>(fonts_.size()) || !fonts_[font].used) return nullptr;
    // The pointer goes into fonts_, so it must not be held across CreateFont, which may move the
    // entries.
    return &fonts_[font].font;
}

void DrawCoverage(const QFont& font, int ascent, const QString& text, int penX, int width, int height,
                  std::vector<uint8_t>& out) {
    out.assign(static_cast<size_t>(width) * height, 0);
    if (width <= 0 || height <= 0) return;
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::black);
    {
        // The inner scope ends the painter before the image's pixels are read.
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing, false);
        painter.setRenderHint(QPainter::TextAntialiasing, false);
        painter.setFont(font);
        painter.setPen(Qt::white);
        painter.drawText(penX, ascent, text);
    }
    for (int y = 0; y < height; ++y) {
        const QRgb* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        uint8_t* to = out.data() + static_cast<size_t>(y) * width;
        // White on black makes the channels equal, so one is enough; 127 gives 0 and 128 gives 1.
        for (int x = 0; x < width; ++x) to[x] = qGreen(row[x]) >= 128 ? 1 : 0;
    }
}

void QtTextRaster::DrawWithQt(const Entry& entry, std::string_view text, int width, TextCoverage& out) {
    out.width = width;
    out.height = entry.height;
    DrawCoverage(entry.font, entry.ascent, Latin1(text), 0, width, entry.height, out.pixels);
}

void QtTextRaster::KeepGlyphs(Entry& entry) {
    const QFontMetrics metrics(entry.font);
    const int height = entry.height;
    // Room on both sides of the pen for what a glyph draws beyond its
    // advance.
    const int margin = 2 * height;
    std::vector<uint8_t> drawn;
    for (int code = 0; code < 256; ++code) {
        Glyph& glyph = entry.glyphs[static_cast<size_t>(code)];
        const QChar character(code);
        // Control characters and those that Qt measures by their neighbours
        // are left to Qt.
        if (code < 32 || (code >= 127 && code < 160)) continue;
        const QString alone(character);
        const QString between = QString("n") + character + QString("n");
        glyph.advance = metrics.horizontalAdvance(alone);
        // A glyph is kept only if its neighbours leave its advance alone: with n 7 wide and the
        // glyph 5, the three together must measure 19. Otherwise kept stays false and its strings
        // go to Qt.
        if (metrics.horizontalAdvance(between) != 2 * metrics.horizontalAdvance(QChar('n')) + glyph.advance) continue;
        // The glyph alone, its pen at margin; then only its covered columns.
        const int width = glyph.advance + 2 * margin;
        DrawCoverage(entry.font, entry.ascent, alone, margin, width, height, drawn);
        // Both start beyond the opposite end, so a picture without a covered pixel leaves last
        // below first.
        int first = width, last = -1;
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                if (drawn[static_cast<size_t>(y) * width + x]) first = std::min(first, x), last = std::max(last, x);
        glyph.kept = true;
        // An offset rather than a pointer, because the resize for this or a later glyph may move
        // the buffer.
        glyph.at = entry.pixels.size();
        if (last < first) continue;  // a space: nothing to draw
        // For a height of 10 the margin is 20; covered columns 19 to 24 then give left -1 and
        // width 6.
        glyph.left = first - margin;
        glyph.width = last - first + 1;
        entry.pixels.resize(glyph.at + static_cast<size_t>(glyph.width) * height);
        for (int y = 0; y < height; ++y)
            std::copy_n(drawn.data() + static_cast<size_t>(y) * width + first, glyph.width,
                        entry.pixels.data() + glyph.at + static_cast<size_t>(y) * glyph.width);
    }
}

bool QtTextRaster::AllKept(const Entry& entry, std::string_view text) {
    // Plain char may be signed, and a byte above 127 would then index before the table without the
    // cast.
    for (const char c : text)
        if (!entry.glyphs[static_cast<unsigned char>(c)].kept) return false;
    return true;
}

bool QtTextRaster::Measure(int font, std::string_view text, int& width, int& height) {
    const QFont* face = FontOf(font);
    if (!face) return false;
    const Entry& entry = fonts_[font];
    height = entry.height;
    if (!AllKept(entry, text)) {
        width = QFontMetrics(*face).horizontalAdvance(Latin1(text));
        return true;
    }
    // An empty string counts as all kept and so measures 0 wide at the full cell height.
    width = 0;
    for (const char c : text) width += entry.glyphs[static_cast<unsigned char>(c)].advance;
    return true;
}

bool QtTextRaster::Render(int font, std::string_view text, TextCoverage& out) {
    int width = 0, height = 0;
    if (!Measure(font, text, width, height)) return false;
    const Entry& entry = fonts_[font];
    if (!AllKept(entry, text)) {
        DrawWithQt(entry, text, width, out);
        return true;
    }
    // The glyphs side by side, each where the advances before it put its
    // pen, cut to the string's cell; where two overlap both cover.
    out.width = width;
    out.height = height;
    out.pixels.assign(static_cast<size_t>(width) * height, 0);
    int pen = 0;
    for (const char c : text) {
        const Glyph& glyph = entry.glyphs[static_cast<unsigned char>(c)];
        // Cuts the glyph's columns to the cell. At pen 0 with left -1, from is 1; in a cell 20
        // wide, a glyph 6 wide at pen 16 with left 1 stops at column 3. A blank glyph has width 0
        // and draws nothing.
        const int from = std::max(0, -(pen + glyph.left)), to = std::min(glyph.width, width - (pen + glyph.left));
        const int shift = pen + glyph.left;
        for (int y = 0; y < height && from < to; ++y) {
            const uint8_t* in = entry.pixels.data() + glyph.at + static_cast<size_t>(y) * glyph.width;
            uint8_t* row = out.pixels.data() + static_cast<size_t>(y) * width;
            for (int x = from; x < to; ++x) row[shift + x] |= in[x];
        }
        pen += glyph.advance;
    }
    return true;
}

}  // namespace platform
