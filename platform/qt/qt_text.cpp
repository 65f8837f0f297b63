/*
 * Draws Latin-1 text with Qt fonts into coverage maps of one byte per pixel, 1 for ink and 0 for
 * none. CreateFont fits a font to the requested size and returns its slot number, which Measure
 * and Render take until DeleteFont frees the slot. A freed slot is given to a later font, so an
 * old number must not be used after deletion. Render gets its size from Measure, so the two agree
 * for the same text.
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

QString Latin1(std::string_view text) {
    return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
}

// Weights from 700 up become bold and lower ones normal. With kerning off, a letter's advance does
// not depend on its neighbour.
QFont BaseFont(const FontRequest& request) {
    QFont font(QString::fromStdString(request.face));
    font.setWeight(request.weight >= 700 ? QFont::Bold : QFont::Normal);
    font.setItalic(false);
    font.setUnderline(false);
    font.setStrikeOut(false);
    font.setKerning(false);
    font.setStyleStrategy(QFont::StyleStrategy(QFont::NoAntialias | QFont::PreferMatch));
    font.setHintingPreference(QFont::PreferFullHinting);
    return font;
}

}  // namespace

// Fits the height first and the width second, since the stretch is measured at the final pixel
// size. A height of 16 tries sizes 16, 15, 14 and so on until ascent plus descent is at most 16;
// size 1 is taken without a check.
QFont FitFont(const FontRequest& request) {
    QFont font = BaseFont(request);
    int size = std::max(request.height, 1);
    for (; size > 1; --size) {
        font.setPixelSize(size);
        if (QFontMetrics(font).height() <= request.height) break;
    }
    font.setPixelSize(size);
    if (request.averageWidth <= 0) return font;

    // The lower bound of 1 keeps the division below from dividing by zero.
    const int natural = std::max(QFontMetrics(font).averageCharWidth(), 1);
    const int guess = static_cast<int>(std::lround(100.0 * request.averageWidth / natural));
    int best = 100;
    int bestError = -1;
    // The measured width is in whole pixels and need not follow the percentage exactly, so the
    // neighbours of the guess are measured too. A natural width of 8 and a wanted 6 give a guess
    // of 75, and stretches 60 to 90 are tried.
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

// Font metrics need a running QGuiApplication, so without one the answer is -1, as for a height of
// 0 or less.
int QtTextRaster::CreateFont(const FontRequest& request) {
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance()) || request.height <= 0) return -1;
    Entry entry;
    entry.used = true;
    entry.font = FitFont(request);
    entry.height = request.height;
    entry.ascent = QFontMetrics(entry.font).ascent();
    // Reusing the first free slot leaves the numbers of the other fonts as they are.
    for (size_t i = 0; i < fonts_.size(); ++i)
        if (!fonts_[i].used) {
            fonts_[i] = entry;
            return static_cast<int>(i);
        }
    fonts_.push_back(entry);
    return static_cast<int>(fonts_.size() - 1);
}

// Empties the slot instead of erasing it, because erasing would shift the numbers of later fonts.
// Numbers out of range are ignored.
void QtTextRaster::DeleteFont(int font) {
    if (font >= 0 && font < static_cast<int>(fonts_.size())) fonts_[font] = Entry{};
}

const QFont* QtTextRaster::FontOf(int font) const {
    if (font < 0 || font >= static_cast<int>(fonts_.size()) || !fonts_[font].used) return nullptr;
    return &fonts_[font].font;
}

// The height is the one requested, not the font's own, which can be smaller. On failure both
// outputs stay untouched.
bool QtTextRaster::Measure(int font, std::string_view text, int& width, int& height) {
    const QFont* face = FontOf(font);
    if (!face) return false;
    width = QFontMetrics(*face).horizontalAdvance(Latin1(text));
    height = fonts_[font].height;
    return true;
}

bool QtTextRaster::Render(int font, std::string_view text, TextCoverage& out) {
    int width = 0, height = 0;
    if (!Measure(font, text, width, height)) return false;
    out.width = width;
    out.height = height;
    out.pixels.assign(static_cast<size_t>(width) * height, 0);
    // Empty text is a success with no pixels; a QImage of zero width could not be painted on.
    if (width <= 0 || height <= 0) return true;

    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::black);
    {
        // The inner block ends the painter before the pixels are read.
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing, false);
        painter.setRenderHint(QPainter::TextAntialiasing, false);
        painter.setFont(fonts_[font].font);
        painter.setPen(Qt::white);
        // drawText takes the baseline as y, so the ascent puts the top of the font at row 0.
        painter.drawText(0, fonts_[font].ascent, Latin1(text));
    }
    for (int y = 0; y < height; ++y) {
        const QRgb* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        uint8_t* to = out.pixels.data() + static_cast<size_t>(y) * width;
        // White on black makes the three channels equal, so green alone decides: 127 gives 0, 128
        // gives 1.
        for (int x = 0; x < width; ++x) to[x] = qGreen(row[x]) >= 128 ? 1 : 0;
    }
    return true;
}

}  // namespace platform
