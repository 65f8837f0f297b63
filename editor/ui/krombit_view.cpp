#include "editor/ui/krombit_view.h"

#include <unistd.h>

#include <QCursor>
#include <QGridLayout>
#include <QMouseEvent>
#include <QScrollBar>
#include <QWheelEvent>

#include <algorithm>

#include "core/fixed.h"
#include "display/camera.h"
#include "display/surfaces.h"
#include "editor/ui/level_picture.h"
#include "play/editor_hooks.h"
#include "play/play_mode.h"
#include "play/settings.h"

namespace {

// Steps of the scroll bars and the keys, in pixels.
constexpr int kLineStep = 20;
constexpr int kPageStep = 100;
constexpr int kSideStep = 10;
// One notch of a mouse wheel scrolls three lines.
constexpr int kWheelStep = 3 * kLineStep;

}  // namespace

CKrombitView::CKrombitView(QWidget* parent) : QWidget(parent) {
    // The workspace colour shows where the picture does not reach.
    viewport_ = new QWidget(this);
    viewport_->setAutoFillBackground(true);
    QPalette workspace = viewport_->palette();
    workspace.setBrush(QPalette::Window, palette().brush(QPalette::Dark));
    viewport_->setPalette(workspace);
    viewport_->setMinimumSize(1, 1);
    picture_ = new CLevelPicture(*this, viewport_);
    picture_->move(0, 0);

    vertical_ = new QScrollBar(Qt::Vertical, this);
    vertical_->setRange(0, kLevelHeight - kPictureHeight);
    vertical_->setSingleStep(kLineStep);
    vertical_->setPageStep(kPageStep);
    horizontal_ = new QScrollBar(Qt::Horizontal, this);
    horizontal_->setSingleStep(kSideStep);
    horizontal_->setPageStep(kSideStep);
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
    SetBars();
}

platform::GameWindow& CKrombitView::Picture() { return *picture_; }

int CKrombitView::PlayFieldScroll() { return gSurfaces.playField ? gSurfaces.playField->ScrollPosition() : 0; }

QSize CKrombitView::ClientSize() const { return viewport_->size(); }

QSize CKrombitView::SizeForClient(const QSize& client) const {
    QSize size = client + QSize(vertical_->sizeHint().width(), 0);
    if (client.width() < kPictureWidth) size += QSize(0, horizontal_->sizeHint().height());
    return size;
}

QPoint CKrombitView::WindowPoint(const QMouseEvent& event) const {
    return event.position().toPoint() - QPoint(sx_, 0);
}

void CKrombitView::OnInitialUpdate() { ScrollTo(0, 0); }

void CKrombitView::ScrollTo(int x, int y) {
    const int client = ClientSize().width();
    if (x + client > kPictureWidth) x = kPictureWidth - client;
    SetScroll(cFixed(std::clamp(y, -kLevelHeight, 2 * kLevelHeight)));
    if (gEditorHooks.rebuildHandles) gEditorHooks.rebuildHandles();
    Invalidate();
    sx_ = std::max(x, 0);
    picture_->move(-sx_, 0);
    SetBars();
    // The pointer is put back where it is, so that the window system
    // reports a move at the new scroll position.
    if (picture_->underMouse()) QCursor::setPos(QCursor::pos());
}

void CKrombitView::Invalidate() { RenderFrame(); }

void CKrombitView::SetBars() {
    settingBars_ = true;
    // While the bar is dragged it is the bar's own to move.
    if (!vertical_->isSliderDown()) vertical_->setValue(kScrollBarBase - PlayFieldScroll());
    barBefore_ = vertical_->value();
    horizontal_->setValue(sx_);
    settingBars_ = false;
}

void CKrombitView::OnVerticalBar(int value) {
    if (settingBars_) return;
    if (vertical_->isSliderDown()) {
        // While dragged, the level follows one step behind the bar: each
        // step first shows the position the bar had before it.
        const int before = barBefore_;
        barBefore_ = value;
        ScrollTo(sx_, kScrollBarBase - before);
    } else {
        // A click on the bar is a step and its end at once.
        ScrollTo(sx_, kScrollBarBase - value);
    }
}

// The end of a drag settles the level on the bar's last position.
void CKrombitView::OnVerticalBarReleased() { ScrollTo(sx_, kScrollBarBase - vertical_->value()); }

void CKrombitView::OnHorizontalBar(int value) {
    if (settingBars_) return;
    ScrollTo(value, PlayFieldScroll());
}

void CKrombitView::OnScrollKey(eCommand key) {
    const int s = PlayFieldScroll();
    switch (key) {
        case eCommand::ScrollUp: ScrollTo(sx_, s + kLineStep); break;
        case eCommand::ScrollDown: ScrollTo(sx_, s - kLineStep); break;
        case eCommand::ScrollPageUp: ScrollTo(sx_, s + kPageStep); break;
        case eCommand::ScrollPageDown: ScrollTo(sx_, s - kPageStep); break;
        case eCommand::ScrollLeft: ScrollTo(sx_ - kLineStep, s); break;
        case eCommand::ScrollRight: ScrollTo(sx_ + kLineStep, s); break;
        // Home and End would throw the selection or the rubber band out of view.
        case eCommand::ScrollHome:
            if (!RubberBandActive() && !AnySelected()) ScrollTo(sx_, 0);
            break;
        case eCommand::ScrollEnd:
            if (!RubberBandActive() && !AnySelected()) ScrollTo(sx_, kLevelHeight);
            break;
        default: break;
    }
}

void CKrombitView::FitHorizontalBar() {
    const int hidden = std::max(0, kPictureWidth - (width() - vertical_->sizeHint().width()));
    horizontal_->setVisible(hidden > 0);
    settingBars_ = true;
    horizontal_->setRange(0, hidden);
    settingBars_ = false;
    if (sx_ > hidden) {
        sx_ = hidden;
        picture_->move(-sx_, 0);
    }
    SetBars();
}

void CKrombitView::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    FitHorizontalBar();
}

void CKrombitView::wheelEvent(QWheelEvent* event) {
    const int notches = event->angleDelta().y() / 120;
    if (notches) ScrollTo(sx_, PlayFieldScroll() + notches * kWheelStep);
    event->accept();
}

// --- editing, filled in by the editing rules ------------------------------

void CKrombitView::EditorMousePress(const QMouseEvent&, QPoint) {}
void CKrombitView::EditorMouseMove(const QMouseEvent&, QPoint) {}
void CKrombitView::EditorMouseRelease(const QMouseEvent&, QPoint) {}
bool CKrombitView::AnySelected() const { return false; }
bool CKrombitView::RubberBandActive() const { return false; }

bool CKrombitView::CanPaste() const {
    return !gSettings.clipboardFile.empty() && access(gSettings.clipboardFile.c_str(), R_OK) == 0;
}

void CKrombitView::OnEditCut() {}
void CKrombitView::OnEditCopy() {}
void CKrombitView::OnEditPaste() {}
void CKrombitView::OnEditDelete() {}
void CKrombitView::OnNewObject() {}
