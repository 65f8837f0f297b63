#include "editor/ui/toolbar_icons.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace {

// The colours of every toolbar picture: dark outlines, light fills and a
// few accents, readable on light and dark toolbars alike.
const QColor kInk(0x2b, 0x2f, 0x36);
const QColor kPaper(0xfb, 0xfb, 0xf8);
const QColor kFold(0xd9, 0xdd, 0xe3);
const QColor kBlue(0x35, 0x78, 0xc9);
const QColor kDarkBlue(0x24, 0x4f, 0x8c);
const QColor kFolder(0xe9, 0xb6, 0x3f);
const QColor kFolderDark(0xc8, 0x8e, 0x1f);
const QColor kGreen(0x3f, 0x9c, 0x35);
const QColor kDarkGreen(0x2a, 0x6e, 0x24);
const QColor kRed(0xd4, 0x3f, 0x3a);
const QColor kRust(0xb5, 0x5a, 0x2a);
const QColor kSteel(0x8a, 0x9b, 0xae);
const QColor kWater(0x2e, 0x8c, 0x86);
const QColor kWood(0xa8, 0x74, 0x3c);

// Outlines are one unit wide and sit on the middle of their unit, so that
// they cover whole pixels at every scale.
QPen Outline(const QColor& colour = kInk) {
    QPen pen(colour, 1.0);
    pen.setJoinStyle(Qt::MiterJoin);
    pen.setCapStyle(Qt::SquareCap);
    return pen;
}

// A box covering units x0..x1 and y0..y1, both inclusive, outlined.
void Box(QPainter& p, int x0, int y0, int x1, int y1, const QColor& fill, const QColor& line = kInk) {
    p.fillRect(QRectF(x0, y0, x1 - x0 + 1, y1 - y0 + 1), line);
    p.fillRect(QRectF(x0 + 1, y0 + 1, x1 - x0 - 1, y1 - y0 - 1), fill);
}

void Fill(QPainter& p, int x0, int y0, int x1, int y1, const QColor& colour) {
    p.fillRect(QRectF(x0, y0, x1 - x0 + 1, y1 - y0 + 1), colour);
}

// A sheet of paper with its top right corner folded over.
void Page(QPainter& p, int x0, int y0, int x1, int y1) {
    const int fold = 4;
    QPainterPath sheet;
    sheet.moveTo(x0 + 0.5, y0 + 0.5);
    sheet.lineTo(x1 - fold + 0.5, y0 + 0.5);
    sheet.lineTo(x1 + 0.5, y0 + fold + 0.5);
    sheet.lineTo(x1 + 0.5, y1 + 0.5);
    sheet.lineTo(x0 + 0.5, y1 + 0.5);
    sheet.closeSubpath();
    p.setPen(Outline());
    p.setBrush(kPaper);
    p.drawPath(sheet);
    QPainterPath corner;
    corner.moveTo(x1 - fold + 0.5, y0 + 0.5);
    corner.lineTo(x1 - fold + 0.5, y0 + fold + 0.5);
    corner.lineTo(x1 + 0.5, y0 + fold + 0.5);
    p.setBrush(kFold);
    p.drawPath(corner);
}

void TextLines(QPainter& p, int x0, int x1, int y0, int y1, const QColor& colour) {
    for (int y = y0; y <= y1; y += 2) Fill(p, x0, y, x1, y, colour);
}

void DrawNew(QPainter& p) {
    Page(p, 3, 1, 12, 14);
    TextLines(p, 5, 10, 7, 11, kSteel);
}

void DrawNewRandom(QPainter& p) {
    Page(p, 2, 1, 11, 14);
    TextLines(p, 4, 7, 7, 11, kSteel);
    // A die showing five.
    Box(p, 8, 8, 15, 15, kBlue, kDarkBlue);
    for (auto [x, y] : {std::pair{10, 10}, {13, 10}, {10, 13}, {13, 13}, {11, 11}}) Fill(p, x, y, x + (x == 11), y + (y == 11), kPaper);
}

void DrawOpen(QPainter& p) {
    // The back of the folder with its tab, then the front flap tilted open.
    QPainterPath back;
    back.moveTo(1.5, 3.5);
    back.lineTo(6.5, 3.5);
    back.lineTo(7.5, 5.5);
    back.lineTo(13.5, 5.5);
    back.lineTo(13.5, 13.5);
    back.lineTo(1.5, 13.5);
    back.closeSubpath();
    p.setPen(Outline());
    p.setBrush(kFolderDark);
    p.drawPath(back);
    Fill(p, 3, 6, 11, 8, kPaper);  // a sheet inside
    QPainterPath front;
    front.moveTo(1.5, 13.5);
    front.lineTo(4.5, 8.5);
    front.lineTo(15.5, 8.5);
    front.lineTo(12.5, 13.5);
    front.closeSubpath();
    p.setBrush(kFolder);
    p.drawPath(front);
}

void DrawSave(QPainter& p) {
    Box(p, 1, 1, 14, 14, kBlue, kDarkBlue);
    Box(p, 4, 1, 11, 6, kPaper, kDarkBlue);  // the label
    Fill(p, 8, 2, 9, 4, kSteel);
    Box(p, 4, 9, 11, 14, kSteel, kDarkBlue);  // the shutter
    Fill(p, 6, 10, 7, 13, kDarkBlue);
}

void DrawCut(QPainter& p) {
    p.setPen(QPen(kSteel.darker(130), 1.0, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(5.5, 10.0), QPointF(11.0, 1.5));
    p.drawLine(QPointF(10.5, 10.0), QPointF(5.0, 1.5));
    p.setPen(QPen(kRed, 1.6));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(QPointF(4.5, 12.0), 2.2, 2.2);
    p.drawEllipse(QPointF(11.5, 12.0), 2.2, 2.2);
    Fill(p, 7, 7, 8, 8, kInk);  // the pivot
}

void DrawCopy(QPainter& p) {
    Page(p, 1, 1, 9, 11);
    TextLines(p, 3, 6, 5, 9, kSteel);
    Page(p, 6, 4, 14, 15);
    TextLines(p, 8, 12, 9, 13, kSteel);
}

void DrawPaste(QPainter& p) {
    Box(p, 1, 2, 12, 15, kWood);
    Box(p, 4, 1, 9, 3, kSteel);  // the clip
    Page(p, 6, 6, 14, 15);
    TextLines(p, 8, 12, 10, 14, kSteel);
}

// Two layers seen from the side, the back one up and to the right; the
// one the command toggles is painted, the other only outlined.
void Layers(QPainter& p, bool backLayer) {
    if (backLayer) {
        Box(p, 4, 1, 15, 10, kSteel.lighter(110));
        // The wall of the shaft behind: plates and a seam.
        Fill(p, 5, 5, 14, 5, kInk);
        Fill(p, 9, 2, 9, 9, kInk);
        p.setPen(Outline());
        p.setBrush(Qt::NoBrush);
        p.drawRect(QRectF(0.5, 5.5, 11, 9));
    } else {
        p.setPen(Outline(kSteel.darker(120)));
        p.setBrush(Qt::NoBrush);
        p.drawRect(QRectF(4.5, 1.5, 11, 9));
        Box(p, 0, 5, 11, 14, kPaper);
        Fill(p, 2, 9, 8, 10, kRust);  // a platform
        Fill(p, 1, 12, 10, 13, kWater);
    }
}

void DrawGrid(QPainter& p) {
    Box(p, 1, 1, 14, 14, kPaper);
    for (int at : {5, 10}) {
        Fill(p, 2, at, 13, at, kBlue);
        Fill(p, at, 2, at, 13, kBlue);
    }
}

void DrawSnapToGrid(QPainter& p) {
    for (int y : {4, 9, 14}) Fill(p, 0, y, 15, y, kBlue);
    // An object pulled down onto the line below it.
    Box(p, 2, 5, 7, 8, kRust);
    p.setPen(Outline(kInk));
    p.drawLine(QPointF(11.5, 1.5), QPointF(11.5, 7.5));
    QPainterPath head;
    head.moveTo(9.0, 6.0);
    head.lineTo(14.0, 6.0);
    head.lineTo(11.5, 9.0);
    head.closeSubpath();
    p.setPen(Qt::NoPen);
    p.setBrush(kInk);
    p.drawPath(head);
}

void DrawNewObject(QPainter& p) {
    // A crate with a plus.
    Box(p, 1, 4, 11, 14, kWood);
    Fill(p, 2, 9, 10, 9, kInk);
    Fill(p, 6, 5, 6, 13, kInk);
    Fill(p, 11, 1, 13, 7, kGreen);
    Fill(p, 9, 3, 15, 5, kGreen);
    Fill(p, 12, 2, 12, 6, kPaper);
    Fill(p, 10, 4, 14, 4, kPaper);
}

void Figure(QPainter& p, double x, double y, const QColor& colour) {
    p.setPen(Outline());
    p.setBrush(colour);
    p.drawEllipse(QPointF(x, y), 2.5, 2.5);
    QPainterPath body;
    body.moveTo(x - 4.0, y + 9.0);
    body.cubicTo(x - 4.0, y + 3.0, x + 4.0, y + 3.0, x + 4.0, y + 9.0);
    body.closeSubpath();
    p.drawPath(body);
}

void DrawPlayers(QPainter& p) {
    Figure(p, 10.5, 4.0, kBlue);
    Figure(p, 5.5, 6.0, kRed);
}

void PlayTriangle(QPainter& p, double x0, double y0, double size) {
    QPainterPath triangle;
    triangle.moveTo(x0, y0);
    triangle.lineTo(x0 + size * 0.87, y0 + size / 2);
    triangle.lineTo(x0, y0 + size);
    triangle.closeSubpath();
    p.setPen(Outline(kDarkGreen));
    p.setBrush(kGreen);
    p.drawPath(triangle);
}

void DrawPlayFromHere(QPainter& p) {
    // Play inside the window: a triangle in a window frame with its title bar.
    Box(p, 0, 1, 15, 14, kPaper);
    Fill(p, 1, 2, 14, 3, kBlue);
    PlayTriangle(p, 5.5, 5.5, 7.0);
}

void DrawPlayLevel(QPainter& p) {
    // Play on the whole screen: a triangle between the four corners of the screen.
    p.setPen(QPen(kInk, 1.0, Qt::SolidLine, Qt::SquareCap));
    for (auto [x, y, dx, dy] : {std::tuple{0.5, 0.5, 1, 1}, {15.5, 0.5, -1, 1}, {0.5, 15.5, 1, -1}, {15.5, 15.5, -1, -1}}) {
        p.drawLine(QPointF(x, y), QPointF(x + 3 * dx, y));
        p.drawLine(QPointF(x, y), QPointF(x, y + 3 * dy));
    }
    PlayTriangle(p, 4.5, 3.0, 10.0);
}

void Draw(QPainter& p, eToolIcon icon) {
    switch (icon) {
        case eToolIcon::None: break;
        case eToolIcon::New: DrawNew(p); break;
        case eToolIcon::NewRandom: DrawNewRandom(p); break;
        case eToolIcon::Open: DrawOpen(p); break;
        case eToolIcon::Save: DrawSave(p); break;
        case eToolIcon::Cut: DrawCut(p); break;
        case eToolIcon::Copy: DrawCopy(p); break;
        case eToolIcon::Paste: DrawPaste(p); break;
        case eToolIcon::BackgroundArea: Layers(p, true); break;
        case eToolIcon::GameArea: Layers(p, false); break;
        case eToolIcon::Grid: DrawGrid(p); break;
        case eToolIcon::SnapToGrid: DrawSnapToGrid(p); break;
        case eToolIcon::NewObject: DrawNewObject(p); break;
        case eToolIcon::Players: DrawPlayers(p); break;
        case eToolIcon::PlayFromHere: DrawPlayFromHere(p); break;
        case eToolIcon::PlayLevel: DrawPlayLevel(p); break;
    }
}

}  // namespace

QImage DrawToolbarIcon(eToolIcon icon, int size) {
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.scale(size / 16.0, size / 16.0);
    Draw(painter, icon);
    return image;
}

QIcon ToolbarIcon(eToolIcon icon) {
    QIcon result;
    if (icon == eToolIcon::None) return result;
    for (int size : {16, 24, 32, 48}) result.addPixmap(QPixmap::fromImage(DrawToolbarIcon(icon, size)));
    return result;
}
