#include "editor/ui/krombit_view.h"

#include <QAction>
#include <QCursor>
#include <QDialog>
#include <QEvent>
#include <QGridLayout>
#include <QMainWindow>
#include <QMenu>
#include <QMouseEvent>
#include <QScrollBar>
#include <QStatusBar>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>

#include "display/surfaces.h"
#include "editor/model/context_menu.h"
#include "editor/model/dialog_hooks.h"
#include "editor/model/edit_transaction.h"
#include "editor/model/handle_set.h"
#include "editor/model/new_object.h"
#include "editor/model/reachability_tint.h"
#include "editor/model/rubber_band.h"
#include "editor/ui/krombit_doc.h"
#include "editor/ui/level_picture.h"
#include "editor/ui/moving_structure_dialog.h"
#include "editor/ui/new_object_dialog.h"
#include "editor/ui/turret_dialog.h"
#include "defs/properties.h"
#include "play/play_mode.h"
#include "world/game_object.h"
#include "world/type_table.h"
#include "services/game_clock.h"
#include "services/play_state.h"
#include "services/settings.h"

namespace {

// Steps of the scroll bars, in pixels.
constexpr int kLineStep = 20;
constexpr int kPageStep = 100;
constexpr int kSideStep = 10;
// One notch of a mouse wheel scrolls three lines.
constexpr int kWheelStep = 3 * kLineStep;
// How often a drag at the view's edge scrolls it, in milliseconds.
constexpr int kAutoScrollTick = 30;

bool ToScrollKey(eEditorCommand command, eScrollKey& key) {
    switch (command) {
        case eEditorCommand::ScrollUp: key = eScrollKey::Up; return true;
        case eEditorCommand::ScrollDown: key = eScrollKey::Down; return true;
        case eEditorCommand::ScrollPageUp: key = eScrollKey::PageUp; return true;
        case eEditorCommand::ScrollPageDown: key = eScrollKey::PageDown; return true;
        case eEditorCommand::ScrollHome: key = eScrollKey::Home; return true;
        case eEditorCommand::ScrollEnd: key = eScrollKey::End; return true;
        case eEditorCommand::ScrollLeft: key = eScrollKey::Left; return true;
        case eEditorCommand::ScrollRight: key = eScrollKey::Right; return true;
        default: return false;
    }
}

bool Shift(const QMouseEvent& event) { return event.modifiers() & Qt::ShiftModifier; }

}  // namespace

CKrombitView::CKrombitView(CKrombitDoc& doc, QWidget* parent)
    : QWidget(parent), doc_(doc), level_(*this), input_(level_), commands_(*this) {
    // The workspace colour shows where the picture does not reach.
    viewport_ = new QWidget(this);
    viewport_->setAutoFillBackground(true);
    QPalette workspace = viewport_->palette();
    workspace.setBrush(QPalette::Window, palette().brush(QPalette::Dark));
    viewport_->setPalette(workspace);
    viewport_->setMinimumSize(1, 1);
    picture_ = new CLevelPicture(*this, viewport_);
    picture_->move(0, 0);

    // The bars never take the keyboard from the picture.
    vertical_ = new QScrollBar(Qt::Vertical, this);
    vertical_->setRange(0, kLevelHeight - kPictureHeight);
    vertical_->setSingleStep(kLineStep);
    vertical_->setPageStep(kPageStep);
    vertical_->setFocusPolicy(Qt::NoFocus);
    horizontal_ = new QScrollBar(Qt::Horizontal, this);
    horizontal_->setSingleStep(kSideStep);
    horizontal_->setPageStep(kSideStep);
    horizontal_->setFocusPolicy(Qt::NoFocus);
    horizontal_->hide();

    auto* layout = new QGridLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(viewport_, 0, 0);
    layout->addWidget(vertical_, 0, 1);
    layout->addWidget(horizontal_, 1, 0);

    setFocusProxy(picture_);
    connect(vertical_, &QScrollBar::valueChanged, this, &CKrombitView::OnVerticalBar);
    connect(vertical_, &QScrollBar::sliderReleased, this, &CKrombitView::OnVerticalBarReleased);
    connect(horizontal_, &QScrollBar::valueChanged, this, &CKrombitView::OnHorizontalBar);
    connect(&doc_, &CKrombitDoc::levelRestored, this, &CKrombitView::OnLevelReloaded);
    autoScroll_.setInterval(kAutoScrollTick);
    connect(&autoScroll_, &QTimer::timeout, this, [this] {
        if (!input_.Pressed()) autoScroll_.stop();
        else input_.AutoScroll(pointer_);
    });
    InstallPropertyDialogs();
    ShowScrollPosition(0, kScrollBarOrigin - PlayFieldScroll());
}

CKrombitView::~CKrombitView() { ResetDialogHooks(); }

void CKrombitView::InstallPropertyDialogs() {
    // The context menus' Properties: modal over the main window. The
    // level is marked and shown again by the menu's command afterwards.
    gDialogHooks.movingStructureProperties = [this](cMovingStructure& structure) {
        CMstructDlg dialog(structure, window());
        dialog.exec();
        setFocus();
    };
    gDialogHooks.turretProperties = [this](cTurret& turret) {
        CTurretDlg dialog(turret, window());
        dialog.exec();
        setFocus();
    };
}

platform::GameWindow& CKrombitView::Picture() { return *picture_; }

int CKrombitView::PlayFieldScroll() { return gSurfaces.playField ? gSurfaces.playField->ScrollPosition() : 0; }

QSize CKrombitView::ClientSize() const { return {level_.ClientWidth(), level_.ClientHeight()}; }

QSize CKrombitView::SizeForClient(const QSize& client) const {
    QSize size = client * zoom_ + QSize(vertical_->sizeHint().width(), 0);
    if (client.width() < kPictureWidth) size += QSize(0, horizontal_->sizeHint().height());
    return size;
}

int CKrombitView::ZoomThatFits(const QSize& client) {
    const int fits = std::min(client.width() / kPictureWidth, client.height() / kPictureHeight);
    return std::clamp(fits, 1, kMaxZoom);
}

void CKrombitView::SetZoom(int zoom) {
    zoom = std::clamp(zoom, 1, kMaxZoom);
    if (zoom == zoom_) return;
    zoom_ = zoom;
    picture_->SetZoom(zoom);
    picture_->setFixedSize(kPictureWidth * zoom, kPictureHeight * zoom);
    FitClientArea();
    Repaint();
}

void CKrombitView::ChooseZoom(int zoom) {
    SetZoom(zoom);
    gSettings.zoom = zoom_;
}

QPoint CKrombitView::ClientPointOf(QPointF picturePoint) const {
    // Whole picture pixels: a pixel of the window belongs to the picture
    // pixel it shows.
    return QPoint(static_cast<int>(std::floor(picturePoint.x() / zoom_)),
                  static_cast<int>(std::floor(picturePoint.y() / zoom_))) -
           QPoint(ScrollX(), 0);
}

QPoint CKrombitView::WindowPoint(const QMouseEvent& event) const { return ClientPointOf(event.position()); }

// --- geometry and scrolling ------------------------------------------------

void CKrombitView::OnInitialUpdate() {
    gReachabilityTint.Refresh();
    level_.InitialUpdate();
}

void CKrombitView::ScrollTo(int x, int y) { level_.ScrollTo(x, y); }

void CKrombitView::Invalidate() { Repaint(); }

void CKrombitView::OnLevelReloaded() {
    gReachabilityTint.Refresh();
    Repaint();
}

void CKrombitView::OnScrollKey(eEditorCommand command) {
    eScrollKey key;
    if (ToScrollKey(command, key)) level_.ScrollKey(key);
}

void CKrombitView::PlacePicture() {
    const QPoint place(-ScrollX() * zoom_, 0);
    if (picture_->pos() != place) picture_->move(place);
}

void CKrombitView::OnVerticalBar(int value) {
    if (settingBars_) return;
    if (vertical_->isSliderDown()) {
        // While dragged, the level follows one step behind the bar: each
        // step first shows the position the bar had before it.
        const int before = barBefore_;
        barBefore_ = value;
        level_.ScrollBarStep(before);
    } else {
        // A click on the bar is a step and its end at once.
        level_.ScrollBarStep(value);
    }
}

// The end of a drag settles the level on the bar's last position.
void CKrombitView::OnVerticalBarReleased() { level_.ScrollBarStep(vertical_->value()); }

void CKrombitView::OnHorizontalBar(int value) {
    if (settingBars_) return;
    level_.SetHorizontalScroll(value);
}

void CKrombitView::FitClientArea() {
    // In picture pixels: the window's pixels over the zoom.
    const int clientWidth = std::max(0, width() - vertical_->sizeHint().width()) / zoom_;
    const int hidden = std::max(0, kPictureWidth - clientWidth);
    horizontal_->setVisible(hidden > 0);
    settingBars_ = true;
    horizontal_->setRange(0, hidden);
    settingBars_ = false;
    const int clientHeight = std::max(0, height() - (hidden > 0 ? horizontal_->sizeHint().height() : 0)) / zoom_;
    level_.SetClientSize(clientWidth, clientHeight);
    ShowScrollPosition(ScrollX(), kScrollBarOrigin - PlayFieldScroll());
}

void CKrombitView::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    FitClientArea();
}

void CKrombitView::wheelEvent(QWheelEvent* event) {
    const int notches = event->angleDelta().y() / 120;
    event->accept();
    if (!notches || gPlay.notPlaying != 1) return;
    // With Ctrl the wheel zooms, as in the editors level makers know.
    if (event->modifiers() & Qt::ControlModifier) {
        if (!Pressed()) ChooseZoom(zoom_ + (notches > 0 ? 1 : -1));
        return;
    }
    level_.ScrollTo(ScrollX(), PlayFieldScroll() + notches * kWheelStep);
}

// --- the mouse ---------------------------------------------------------------

QPoint CKrombitView::WindowPixelOf(QPoint client) const {
    // The middle of the picture pixel, so that the pointer put there maps
    // back onto the same pixel.
    return client * zoom_ + QPoint(zoom_ / 2, zoom_ / 2);
}

cWindowPoint CKrombitView::Pointer(QPoint windowPoint) {
    QPoint p = windowPoint;
    if (confined_) {
        // There is no cursor clip on every desktop: a pointer that got out
        // of the client area is put back at its edge.
        const QRect client(QPoint(0, 0), ClientSize());
        const QPoint inside(std::clamp(p.x(), client.left(), client.right()),
                            std::clamp(p.y(), client.top(), client.bottom()));
        if (inside != p) {
            QCursor::setPos(viewport_->mapToGlobal(WindowPixelOf(inside)));
            p = inside;
        }
    }
    pointer_ = {p.x(), p.y()};
    return pointer_;
}

void CKrombitView::EditorMousePress(const QMouseEvent& event, QPoint windowPoint) {
    // A press of the other button while the left one is held belongs to
    // no rule: the drag or the rubber band goes on.
    if (input_.Pressed()) return;
    const cWindowPoint p = Pointer(windowPoint);
    if (event.button() == Qt::LeftButton) {
        input_.LeftButtonDown(p, Shift(event));
        autoScroll_.start();
    } else if (event.button() == Qt::RightButton) {
        menuAt_ = event.globalPosition().toPoint();
        input_.RightButtonDown(p);
    }
}

void CKrombitView::EditorMouseMove(const QMouseEvent& event, QPoint windowPoint) {
    const cWindowPoint p = Pointer(windowPoint);
    input_.MouseMove(p, event.buttons() & Qt::LeftButton);
    const cLevelPoint at = level_.ToLevel(p, gSurfaces.playField);
    const cEditable* handle = FindHandleAt(at.x, at.y);
    const cGameObject* under = handle ? handle->object : nullptr;
    emit pointerMoved(at.x, at.y, under && under->type ? QString::fromStdString(under->type->name) : QString());
}

void CKrombitView::EditorMouseRelease(const QMouseEvent& event, QPoint windowPoint) {
    if (event.button() != Qt::LeftButton) return;
    Pointer(windowPoint);
    // A press that a deactivation already ended is over.
    if (!input_.Pressed()) {
        FreeCursor();
        return;
    }
    input_.LeftButtonUp(Shift(event));
}

void CKrombitView::OnDeactivate() {
    if (gPlay.notPlaying == 1) {
        input_.Deactivate();
    } else if (gPlay.windowed) {
        // Play From Here in this view waits while the person is elsewhere;
        // a full-screen game has a window of its own.
        PauseClock();
    }
}

void CKrombitView::OnActivate() {
    if (gPlay.notPlaying == 1 || gPlay.windowed) input_.Activate();
}

void CKrombitView::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() != QEvent::ActivationChange) return;
    if (isActiveWindow())
        OnActivate();
    else
        OnDeactivate();
}

// --- the model's requests ------------------------------------------------------

void CKrombitView::Repaint() {
    PlacePicture();
    RenderFrame();
}

void CKrombitView::ConfineCursor() { confined_ = true; }

void CKrombitView::FreeCursor() { confined_ = false; }

void CKrombitView::MoveCursorTo(cWindowPoint point) {
    pointer_ = point;
    QCursor::setPos(viewport_->mapToGlobal(WindowPixelOf(QPoint(point.x, point.y))));
}

void CKrombitView::RepeatPointer() {
    // Only a held button makes a move mean anything; the pointer is where
    // the last event put it, in client coordinates that scrolling keeps.
    if (input_.Pressed()) input_.MouseMove(pointer_, true);
}

void CKrombitView::ShowScrollPosition(int horizontal, int vertical) {
    settingBars_ = true;
    // While the bar is dragged it is the bar's own to move.
    if (!vertical_->isSliderDown()) vertical_->setValue(vertical);
    barBefore_ = vertical_->value();
    horizontal_->setValue(horizontal);
    settingBars_ = false;
    PlacePicture();
    emit scrolled();
}

void CKrombitView::SetModified() { doc_.SetModifiedFlag(true); }

void CKrombitView::ShowStatus(const std::string& text) {
    if (auto* main = qobject_cast<QMainWindow*>(window())) main->statusBar()->showMessage(QString::fromStdString(text));
}

int CKrombitView::ShowContextMenu(const cContextMenu& menu) {
    if (menu.Empty()) return 0;
    QMenu popup(this);
    for (const cContextMenuItem& item : menu.Items()) {
        if (item.IsSeparator())
            popup.addSeparator();
        else
            popup.addAction(QString::fromStdString(item.text))->setData(item.id);
    }
    const QAction* chosen = popup.exec(menuAt_);
    return chosen ? chosen->data().toInt() : 0;
}

void CKrombitView::BeginEdit() { doc_.BeginEdit(); }

void CKrombitView::EndEdit(eEditAction action) {
    // What a character can reach may have changed with the level.
    if (doc_.EndEdit(action) && gReachabilityTint.On()) {
        gReachabilityTint.Refresh();
        Repaint();
    }
}

// --- the Edit menu ---------------------------------------------------------------

bool CKrombitView::AnySelected() const { return ::AnySelected(); }

bool CKrombitView::RubberBandActive() const { return gRubberBand.active != 0; }

bool CKrombitView::CanPaste() const { return cEditCommands::CanPaste(); }

void CKrombitView::OnEditCut() {
    if (!Pressed() && AnySelected()) commands_.Cut();
}

// Nothing selected would write an empty clipboard over the last copy.
void CKrombitView::OnEditCopy() {
    if (AnySelected()) commands_.Copy();
}

void CKrombitView::OnEditPaste() {
    if (!Pressed() && CanPaste()) commands_.Paste();
}

void CKrombitView::OnEditDelete() {
    if (!Pressed() && AnySelected()) commands_.Delete();
}

void CKrombitView::OnSelectAll() { commands_.SelectAll(); }

void CKrombitView::OnNudge(int dx, int dy) {
    if (!Pressed()) commands_.Nudge(dx, dy);
}

void CKrombitView::DropObject(cProperties& definition, QPoint windowPoint) {
    if (Pressed() || gPlay.notPlaying != 1 || !definition.typeRow) return;
    const cLevelPoint at = level_.ToLevel({windowPoint.x(), windowPoint.y()}, *definition.typeRow->surface);
    cEditTransaction edit(*this, eEditAction::NewObject);
    PlaceNewObjectAt(definition, at.x, at.y, gNewObjectChoice.withLinks);
    SetModified();
    Repaint();
}

void CKrombitView::PlaceObject(cProperties& definition) {
    if (Pressed() || gPlay.notPlaying != 1 || !definition.typeRow) return;
    cEditTransaction edit(*this, eEditAction::NewObject);
    PlaceNewObject(definition, gNewObjectChoice.withLinks);
    SetModified();
    Repaint();
}

bool CKrombitView::SetSelectionField(eSelectionField field, int value) {
    if (Pressed() || gPlay.notPlaying != 1) return false;
    eEditAction action = eEditAction::TurretProperties;
    if (field == eSelectionField::X || field == eSelectionField::Y) action = eEditAction::Move;
    else if (field == eSelectionField::Speed) action = eEditAction::MovingStructureProperties;
    std::string why;
    bool changed = false;
    {
        cEditTransaction edit(*this, action);
        changed = ::SetSelectionField(field, value, why);
        if (changed) {
            SetModified();
            Repaint();
        }
    }
    if (!why.empty()) ShowStatus(why);
    return changed;
}

void CKrombitView::OnNewObject() {
    if (Pressed()) return;
    cEditTransaction edit(*this, eEditAction::NewObject);
    CNewObject dialog(window());
    if (dialog.exec() == QDialog::Accepted) {
        SetModified();
        Repaint();
    }
}
