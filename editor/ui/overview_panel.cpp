/*
 * Draws the level's small picture folded into columns and turns clicks on it into level rows to
 * scroll to. Layout is worked out afresh from the panel's size for each paint and each conversion,
 * so the drawing and the mouse follow the same geometry. Level rows count up from the bottom while
 * overview rows count down from the top, and the conversions turn one into the other.
 */
#include "editor/ui/overview_panel.h"

#include <QMouseEvent>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace {

constexpr int kGap = 6;
constexpr int kMostColumns = 8;
constexpr int kViewRows = 480;
// Finer than this the quarter-size drawing has nothing more to show.
constexpr double kFinestScale = 0.5;

}  // namespace

// image_ wraps overview_'s pixels without copying them, so it shows each update by itself. This
// needs overview_ declared before image_, as members are built in that order, and its pixels must
// stay at the same address.
COverviewPanel::COverviewPanel(QWidget* parent)
    : QWidget(parent),
      image_(reinterpret_cast<const uchar*>(overview_.Pixels()), cLevelOverview::kWidth, cLevelOverview::kHeight,
             cLevelOverview::kWidth * 4, QImage::Format_RGB32) {
    setObjectName("Overview");
    setMouseTracking(false);
    setCursor(Qt::PointingHandCursor);
    setToolTip("The whole level: click or drag to show that part in the view");
    QPalette dark = palette();
    dark.setColor(QPalette::Window, QColor(24, 24, 28));
    setPalette(dark);
    // Without this a plain child widget does not fill itself with its palette's window colour.
    setAutoFillBackground(true);
}

void COverviewPanel::Refresh() {
    const cLevelOverview::cRows rows = overview_.Update();
    // A first row beyond the last means that nothing changed.
    if (rows.first <= rows.last) update();
}

void COverviewPanel::Forget() { overview_.Forget(); }

void COverviewPanel::ShowWindow(int bottom, int left, int width) {
    // An unchanged window costs no repaint, so this may be called freely.
    if (bottom == windowBottom_ && left == windowLeft_ && width == windowWidth_) return;
    windowBottom_ = bottom, windowLeft_ = left, windowWidth_ = width;
    update();
}

COverviewPanel::cLayout COverviewPanel::Layout() const {
    // The most columns whose width still fits: each column is then as
    // tall as the panel and the level shows largest.
    cLayout best;
    const int height = std::max(1, this->height() - 2 * kGap);
    for (int columns = 1; columns <= kMostColumns; ++columns) {
        cLayout layout;
        layout.columns = columns;
        // Rounded up, so that the columns together hold every row: 1000 rows in 3 columns would
        // make 334 each.
        layout.rowsPerColumn = (cLevelOverview::kHeight + columns - 1) / columns;
        // A larger scale means a smaller drawing. 300 rows in a height of 200 give 1.5; 80 rows
        // would give 0.4 and are held at 0.5, twice the overview's size.
        layout.scale = std::max(kFinestScale, double(layout.rowsPerColumn) / height);
        layout.columnWidth = static_cast<int>(cLevelOverview::kWidth / layout.scale);
        layout.columnHeight = static_cast<int>(std::ceil(layout.rowsPerColumn / layout.scale));
        const int width = columns * layout.columnWidth + (columns - 1) * kGap;
        // One column is taken even when it is too wide, so best is always filled in. From two on,
        // the first count that does not fit ends the search.
        if (columns > 1 && width > this->width() - 2 * kGap) break;
        layout.left = std::max(kGap, (this->width() - width) / 2);
        layout.top = kGap;
        best = layout;
    }
    return best;
}

QRectF COverviewPanel::ColumnRect(const cLayout& layout, int column) const {
    return QRectF(layout.left + column * (layout.columnWidth + kGap), layout.top, layout.columnWidth,
                  layout.columnHeight);
}

QPointF COverviewPanel::PanelPointOf(int levelX, int levelY) const {
    const cLayout layout = Layout();
    // The lowest column holds the bottom of the level; within a column the
    // rows run down as in the overview.
    const double row = cLevelOverview::kHeight - 1 - (double(levelY) / cLevelOverview::kScale);
    const double fromBottom = cLevelOverview::kHeight - 1 - row;
    // With 100 rows per column, a point 250 rows up falls in column 2, 50 rows above its bottom.
    // The clamp keeps a point at or beyond the level's top in the last column.
    const int column = std::clamp(static_cast<int>(fromBottom / layout.rowsPerColumn), 0, layout.columns - 1);
    const double inColumn = fromBottom - column * layout.rowsPerColumn;  // overview rows above the column's bottom
    const QRectF rect = ColumnRect(layout, column);
    return {rect.left() + levelX / double(cLevelOverview::kScale) / layout.scale,
            rect.top() + (layout.rowsPerColumn - inColumn) / layout.scale};
}

int COverviewPanel::LevelRowAt(QPoint p) const {
    const cLayout layout = Layout();
    for (int column = 0; column < layout.columns; ++column) {
        // Half the gap is added on each side, so a click between two columns still counts for the
        // nearer one; above and below, the whole gap is added.
        const QRectF rect = ColumnRect(layout, column).adjusted(-kGap / 2.0, -kGap, kGap / 2.0, kGap);
        if (!rect.contains(p)) continue;
        // Turns the distance down from the column's top into rows up from its bottom: with 100
        // rows per column and scale 0.5, a click 40 pixels down is 100 - 20 = 80 rows up.
        const double inColumn = layout.rowsPerColumn - (p.y() - layout.top) * layout.scale;
        const double fromBottom = std::clamp(column * layout.rowsPerColumn + inColumn, 0.0, double(cLevelOverview::kHeight));
        return std::clamp(static_cast<int>(fromBottom * cLevelOverview::kScale), 0, cLevelOverview::kLevelRows - 1);
    }
    return -1;
}

void COverviewPanel::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    const cLayout layout = Layout();
    for (int column = 0; column < layout.columns; ++column) {
        // The overview rows of this column: the lowest column from the
        // bottom of the level up.
        const int bottomRow = cLevelOverview::kHeight - column * layout.rowsPerColumn;
        // Goes below 0 in the last column when the rows do not divide evenly: 1000 rows in 3
        // columns end with -2 to 332.
        const int topRow = bottomRow - layout.rowsPerColumn;
        const QRectF target = ColumnRect(layout, column);
        const QRectF source(0, topRow, cLevelOverview::kWidth, layout.rowsPerColumn);
        painter.drawImage(target, image_, source);
        painter.setPen(QColor(70, 70, 80));
        painter.drawRect(target.adjusted(-0.5, -0.5, 0.5, 0.5));
    }
    // The view's window, wherever it crosses a column's end in two parts.
    painter.setPen(QPen(QColor(255, 214, 64), 1.5));
    painter.setBrush(QColor(255, 214, 64, 40));
    for (int part = 0; part < 2; ++part) {
        int bottom = windowBottom_, top = windowBottom_ + kViewRows - 1;
        const int perColumn = layout.rowsPerColumn * cLevelOverview::kScale;
        // The first level row of the next column: with 1000 level rows per column, a window
        // starting at row 800 has its split at 1000.
        const int split = (windowBottom_ / perColumn + 1) * perColumn;
        if (top >= split) {
            if (part == 0) top = split - 1;
            else bottom = split;
        } else if (part == 1) {
            break;
        }
        const QPointF a = PanelPointOf(windowLeft_, top + 1), b = PanelPointOf(windowLeft_ + windowWidth_, bottom);
        painter.drawRect(QRectF(a, b).normalized());
    }
}

void COverviewPanel::ScrollToPoint(QPoint p) {
    const int row = LevelRowAt(p);
    // Outside the columns the row is -1 and the view stays where it is.
    if (row >= 0 && scrollTo) scrollTo(row);
}

void COverviewPanel::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) ScrollToPoint(event->position().toPoint());
}

void COverviewPanel::mouseMoveEvent(QMouseEvent* event) {
    // A move event reports no single button, so the held ones are asked for.
    if (event->buttons() & Qt::LeftButton) ScrollToPoint(event->position().toPoint());
}
