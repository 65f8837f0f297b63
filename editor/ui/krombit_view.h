#pragma once
// The level view: the 640 x 480 picture of the level, drawn by the frame
// render exactly as play shows it, with a vertical scroll bar over the
// level's 20000 rows and, while the view is narrower than the picture, a
// horizontal one. Space the picture does not cover shows the workspace
// colour.
//
// The view only carries out what the editor's model decides: its geometry
// and scrolling (cLevelView), its mouse rules (cViewInput) and the Edit
// menu's commands (cEditCommands). It hands them the person's events and
// does what they ask of the window (cViewHost): paint, keep the pointer in
// the view, show a context menu, record an undo step in the document.
//
// The play field's scroll position S (the level row on the picture's bottom
// row) is the one source of the vertical position; the scroll bar shows
// 19521 - S, so its top is the top of the level. The horizontal position sx
// shifts the picture left.

#include <QPoint>
#include <QScrollBar>
#include <QSize>
#include <QTimer>
#include <QWidget>

#include "editor/model/edit_commands.h"
#include "editor/model/level_view.h"
#include "editor/model/selection_properties.h"
#include "editor/model/view_host.h"
#include "editor/model/view_input.h"
#include "editor/ui/command_table.h"

class QMouseEvent;
class cProperties;
class CKrombitDoc;
class CLevelPicture;

namespace platform {
class GameWindow;
}

class CKrombitView : public QWidget, private cViewHost {
    Q_OBJECT

public:
    static constexpr int kPictureWidth = ::kPictureWidth;
    static constexpr int kPictureHeight = ::kPictureHeight;
    static constexpr int kLevelHeight = ::kLevelHeight;
    // The scroll bar's position for a scroll position S is this less S.
    static constexpr int kScrollBarBase = kScrollBarOrigin;

    // doc: where the edits are recorded as undo steps.
    CKrombitView(CKrombitDoc& doc, QWidget* parent = nullptr);
    ~CKrombitView() override;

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
    void OnScrollKey(eEditorCommand key);
    // The level was made anew from the undo history, a play or a new
    // display: the reachability tint is checked again and the picture shown.
    void OnLevelReloaded();

    // The whole factor the picture is enlarged by, 1 to kMaxZoom: every
    // picture pixel is zoom x zoom pixels of the window, the handles and
    // the rubber band with it, and the pointer's pixels count a zoom-th.
    int Zoom() const { return zoom_; }
    void SetZoom(int zoom);
    // The person chose this factor: it is kept in the settings too.
    void ChooseZoom(int zoom);
    // The largest factor at which a client area of this size shows the
    // whole picture (at least 1).
    static int ZoomThatFits(const QSize& client);

    int ScrollX() const { return level_.HorizontalScroll(); }
    // S: the play field's scroll position (0 without a play field).
    static int PlayFieldScroll();
    // The part of the view the picture is shown in (without the scroll
    // bars), in picture pixels.
    QSize ClientSize() const;
    // The size of the whole view that gives a client area of this size in
    // picture pixels at the zoom.
    QSize SizeForClient(const QSize& client) const;
    QScrollBar& VerticalBar() { return *vertical_; }
    QScrollBar& HorizontalBar() { return *horizontal_; }
    // The picture's point of a mouse event, in the view's client
    // coordinates (picture pixels).
    QPoint WindowPoint(const QMouseEvent& event) const;
    // A point of the picture widget (window pixels) in client coordinates.
    QPoint ClientPointOf(QPointF picturePoint) const;

    // Editing: the mouse of the picture while the editor is shown.
    void EditorMousePress(const QMouseEvent& event, QPoint windowPoint);
    void EditorMouseMove(const QMouseEvent& event, QPoint windowPoint);
    void EditorMouseRelease(const QMouseEvent& event, QPoint windowPoint);
    // The picture lost the keyboard, or the window its activation; got them.
    void OnDeactivate();
    void OnActivate();
    // Between a left press and its release: no undo, redo or edit command
    // may come in between.
    bool Pressed() const { return input_.Pressed(); }
    bool AnySelected() const;
    bool RubberBandActive() const;
    // Paste is possible while the clipboard file can be read.
    bool CanPaste() const;
    void OnEditCut();
    void OnEditCopy();
    void OnEditPaste();
    void OnEditDelete();
    void OnSelectAll();
    void OnNewObject();
    // Ctrl and the arrow keys: the selection moves by (dx, dy) level pixels.
    void OnNudge(int dx, int dy);
    // From the object palette: an object of the definition where it was
    // dropped (a client point), or in the middle as New Object places it.
    // One undo step each.
    void DropObject(cProperties& definition, QPoint windowPoint);
    void PlaceObject(cProperties& definition);
    // From the properties panel: the field of the selection set to value,
    // one undo step; when it cannot be, the status bar says why.
    bool SetSelectionField(eSelectionField field, int value);

signals:
    // The pointer moved over the picture: the level point under it on the
    // play field, and the name of the object whose handle it is on ("" for
    // none).
    void pointerMoved(int x, int y, const QString& name);
    // The view shows another part of the level.
    void scrolled();

public:

protected:
    void changeEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    // What the model asks of the window.
    void Repaint() override;
    void ConfineCursor() override;
    void FreeCursor() override;
    void MoveCursorTo(cWindowPoint point) override;
    void RepeatPointer() override;
    void ShowScrollPosition(int horizontal, int vertical) override;
    void SetModified() override;
    void ShowStatus(const std::string& text) override;
    int ShowContextMenu(const cContextMenu& menu) override;
    void BeginEdit() override;
    void EndEdit(eEditAction action) override;

    void OnVerticalBar(int value);
    void OnVerticalBarReleased();
    void OnHorizontalBar(int value);
    void FitClientArea();
    void PlacePicture();
    // The client point of a mouse event, kept inside the client area while
    // the pointer is confined (the pointer is put back there).
    cWindowPoint Pointer(QPoint windowPoint);
    // The viewport's pixel that shows a client point.
    QPoint WindowPixelOf(QPoint client) const;
    void InstallPropertyDialogs();

    CKrombitDoc& doc_;
    cLevelView level_;
    cViewInput input_;
    cEditCommands commands_;
    QWidget* viewport_;
    CLevelPicture* picture_;
    QScrollBar* vertical_;
    QScrollBar* horizontal_;
    int zoom_ = 1;
    // The vertical bar's position before the step being handled.
    int barBefore_ = 0;
    bool settingBars_ = false;
    // The pointer as the last mouse event had it, in client coordinates.
    cWindowPoint pointer_;
    bool leftHeld_ = false;
    bool confined_ = false;
    // Where a right press opened its menu, on the screen.
    QPoint menuAt_;
    // Ticks while the left button is held, so that a drag at the view's
    // edge scrolls it.
    QTimer autoScroll_;
};
