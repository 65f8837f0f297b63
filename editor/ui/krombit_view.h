#pragma once
// The level view: the 640 x 480 picture of the level, drawn by the frame
// render exactly as play shows it, with a vertical scroll bar over the
// level's 20000 rows and, while the view is narrower than the picture, a
// horizontal one. Space the picture does not cover shows the workspace
// colour.
//
// The play field's scroll position S (the level row on the picture's bottom
// row) is the one source of the vertical position; the scroll bar shows
// 19521 - S, so its top is the top of the level. The horizontal position sx
// shifts the picture left.
//
// Mouse input while editing arrives at EditorMousePress/Move/Release with
// points in the view's client coordinates (the picture's own coordinates
// less sx); the editing rules, the handles and the clipboard live there.

#include <QPoint>
#include <QScrollBar>
#include <QSize>
#include <QWidget>

#include "editor/ui/command_table.h"

class QMouseEvent;
class CLevelPicture;

namespace platform {
class GameWindow;
}

class CKrombitView : public QWidget {
    Q_OBJECT

public:
    static constexpr int kPictureWidth = 640;
    static constexpr int kPictureHeight = 480;
    static constexpr int kLevelHeight = 20000;
    // The scroll bar's position for a scroll position S is this less S.
    static constexpr int kScrollBarBase = kLevelHeight - kPictureHeight + 1;

    explicit CKrombitView(QWidget* parent = nullptr);

    // Where window-mode frames are to be shown.
    platform::GameWindow& Picture();

    // A new or opened level: the bottom of the level.
    void OnInitialUpdate();
    // Scrolls the level so that row y is on the picture's bottom row and
    // the picture is shifted left by x, within their ranges; keeps the
    // scroll bars in step.
    void ScrollTo(int x, int y);
    // The picture must change: composes the frame and shows it.
    void Invalidate();
    // The scroll keys: Up, Down, Page Up, Page Down, Home, End, Left, Right.
    void OnScrollKey(eCommand key);

    int ScrollX() const { return sx_; }
    // S: the play field's scroll position (0 without a play field).
    static int PlayFieldScroll();
    // The part of the view the picture is shown in (without the scroll bars).
    QSize ClientSize() const;
    // The size of the whole view that gives a client area of this size.
    QSize SizeForClient(const QSize& client) const;
    QScrollBar& VerticalBar() { return *vertical_; }
    QScrollBar& HorizontalBar() { return *horizontal_; }
    // The picture's point of a mouse event, in the view's client coordinates.
    QPoint WindowPoint(const QMouseEvent& event) const;

    // Editing. The mouse rules, the handles and the clipboard fill these in.
    void EditorMousePress(const QMouseEvent& event, QPoint windowPoint);
    void EditorMouseMove(const QMouseEvent& event, QPoint windowPoint);
    void EditorMouseRelease(const QMouseEvent& event, QPoint windowPoint);
    bool AnySelected() const;
    bool RubberBandActive() const;
    // Paste is possible while the clipboard file can be read.
    bool CanPaste() const;
    void OnEditCut();
    void OnEditCopy();
    void OnEditPaste();
    void OnEditDelete();
    void OnNewObject();

signals:
    // An edit changed the level.
    void modified();

protected:
    void resizeEvent(QResizeEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    void OnVerticalBar(int value);
    void OnVerticalBarReleased();
    void OnHorizontalBar(int value);
    void FitHorizontalBar();
    void SetBars();

    QWidget* viewport_;
    CLevelPicture* picture_;
    QScrollBar* vertical_;
    QScrollBar* horizontal_;
    int sx_ = 0;
    // The vertical bar's position before the step being handled.
    int barBefore_ = 0;
    bool settingBars_ = false;
};
