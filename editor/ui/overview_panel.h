#pragma once
// The overview beside the view: the whole level drawn small (cLevelOverview)
// in as many columns as the panel's shape shows best, the lowest on the
// left, with the part the view shows framed. A click or a drag in it
// scrolls the view there.

#include <QImage>
#include <QWidget>

#include <functional>

#include "editor/model/level_overview.h"

class COverviewPanel : public QWidget {
    Q_OBJECT

public:
    explicit COverviewPanel(QWidget* parent = nullptr);

    // Draws again what the level's changes touched; repaints when anything did.
    void Refresh();
    // A new display: the pictures and colours are drawn anew.
    void Forget();
    // The part of the level the view shows: its bottom row, its columns.
    void ShowWindow(int bottom, int left, int width);
    // Asked to show the level with this row in the middle of the view.
    std::function<void(int levelY)> scrollTo;

    const cLevelOverview& Overview() const { return overview_; }
    // Where a level point is drawn in the panel, and which level row a
    // panel point stands for (none outside the columns: -1).
    QPointF PanelPointOf(int levelX, int levelY) const;
    int LevelRowAt(QPoint p) const;

    QSize sizeHint() const override { return {200, 560}; }
    QSize minimumSizeHint() const override { return {180, 120}; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    struct cLayout {
        int columns = 1;
        double scale = 1;   // overview pixels per panel pixel
        int columnWidth = 0, columnHeight = 0;
        int rowsPerColumn = 0;  // overview rows
        int left = 0, top = 0;  // of the first column
    };
    cLayout Layout() const;
    QRectF ColumnRect(const cLayout& layout, int column) const;
    void ScrollToPoint(QPoint p);

    cLevelOverview overview_;
    QImage image_;
    int windowBottom_ = 0, windowLeft_ = 0, windowWidth_ = 560;
};
