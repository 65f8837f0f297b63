#include "editor/ui/app_icon.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace {

// The picture on a square of 64 units: the walls of the shaft, a rusty
// ledge, the water at the bottom and a red player inside a bubble.
void DrawShaft(QPainter& p, const QRectF& area, double corner, bool small) {
    p.save();
    p.translate(area.topLeft());
    p.scale(area.width() / 64.0, area.height() / 64.0);
    QPainterPath outline;
    outline.addRoundedRect(QRectF(0, 0, 64, 64), corner, corner);
    p.setClipPath(outline);

    QLinearGradient wall(0, 0, 0, 64);
    wall.setColorAt(0.0, QColor(0x3d, 0x55, 0x6b));
    wall.setColorAt(1.0, QColor(0x1a, 0x26, 0x33));
    p.fillRect(QRectF(0, 0, 64, 64), wall);
    // Plates of the wall; too fine for a small icon.
    if (!small) {
        p.setPen(QPen(QColor(0x14, 0x1d, 0x27), 1.5));
        p.drawLine(QPointF(32, 0), QPointF(32, 64));
        p.drawLine(QPointF(0, 22), QPointF(64, 22));
    }
    // Rusty risers at both sides.
    for (double x : {0.0, 56.0}) {
        QLinearGradient riser(x, 0, x + 8, 0);
        riser.setColorAt(0.0, QColor(0x7a, 0x34, 0x16));
        riser.setColorAt(0.5, QColor(0xc8, 0x6a, 0x2e));
        riser.setColorAt(1.0, QColor(0x6a, 0x2c, 0x12));
        p.fillRect(QRectF(x, 0, 8, 64), riser);
    }
    // A ledge with hazard paint.
    p.fillRect(QRectF(8, 15, 28, 6), QColor(0xc8, 0x6a, 0x2e));
    p.fillRect(QRectF(8, 19, 28, 2), QColor(0x7a, 0x34, 0x16));
    for (double x = 10; x < 34; x += 8) p.fillRect(QRectF(x, 15, 4, 2), QColor(0xf0, 0xc0, 0x30));
    // The water.
    QLinearGradient water(0, 44, 0, 64);
    water.setColorAt(0.0, QColor(0x3f, 0xb3, 0xa0));
    water.setColorAt(1.0, QColor(0x15, 0x5a, 0x55));
    QPainterPath surface;
    surface.moveTo(0, 48);
    for (int k = 0; k < 4; ++k) surface.quadTo(8 + 16 * k, 43, 16 + 16 * k, 48);
    surface.lineTo(64, 64);
    surface.lineTo(0, 64);
    surface.closeSubpath();
    p.setPen(Qt::NoPen);
    p.setBrush(water);
    p.drawPath(surface);
    // The player in the bubble, rising out of the water; a small icon gets
    // a bigger bubble with a bolder rim.
    const QPointF centre = small ? QPointF(36, 36) : QPointF(37, 36);
    const double radius = small ? 19 : 15;
    p.setBrush(QColor(0xb8, 0xf0, 0xff, 70));
    p.setPen(QPen(QColor(0xb8, 0xf0, 0xff), small ? 5.0 : 3.0));
    p.drawEllipse(centre, radius, radius);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0xe0, 0x3a, 0x2c));
    p.drawEllipse(QPointF(centre.x(), centre.y() - 6), 5, 5);  // head
    QPainterPath body;
    body.moveTo(centre.x() - 7, centre.y() + 9);
    body.cubicTo(centre.x() - 7, centre.y() - 2, centre.x() + 7, centre.y() - 2, centre.x() + 7, centre.y() + 9);
    body.closeSubpath();
    p.drawPath(body);
    p.setBrush(QColor(0x9a, 0xe6, 0xff));
    p.drawEllipse(QPointF(centre.x() + 1.5, centre.y() - 7), 2.5, 1.8);  // the visor
    if (!small) {
        p.setBrush(QColor(255, 255, 255, 200));
        p.drawEllipse(QPointF(centre.x() - 8, centre.y() - 8), 3, 3);  // the bubble's highlight
    }
    p.restore();
}

}  // namespace

QImage DrawAppIcon(int size) {
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    // Small icons use the whole square; large ones leave the margin and
    // the round corners icon themes expect.
    const double margin = size >= 48 ? size / 16.0 : 0.0;
    DrawShaft(painter, QRectF(margin, margin, size - 2 * margin, size - 2 * margin), size >= 48 ? 10.0 : 6.0,
              size < 32);
    return image;
}

QImage DrawLevelIcon(int size) {
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.scale(size / 64.0, size / 64.0);
    // A sheet with a folded corner, the shaft printed on it.
    QPainterPath sheet;
    sheet.moveTo(10.5, 2.5);
    sheet.lineTo(42.5, 2.5);
    sheet.lineTo(54.5, 14.5);
    sheet.lineTo(54.5, 61.5);
    sheet.lineTo(10.5, 61.5);
    sheet.closeSubpath();
    painter.setPen(QPen(QColor(0x5a, 0x60, 0x68), 2.0));
    painter.setBrush(QColor(0xfb, 0xfb, 0xf8));
    painter.drawPath(sheet);
    QPainterPath fold;
    fold.moveTo(42.5, 2.5);
    fold.lineTo(42.5, 14.5);
    fold.lineTo(54.5, 14.5);
    painter.setBrush(QColor(0xd9, 0xdd, 0xe3));
    painter.drawPath(fold);
    DrawShaft(painter, QRectF(16, 20, 33, 36), 5.0, size < 64);
    return image;
}

QIcon AppIcon() {
    QIcon icon;
    for (int size : {16, 24, 32, 48, 64, 128, 256}) icon.addPixmap(QPixmap::fromImage(DrawAppIcon(size)));
    return icon;
}
