/*
 * Lets the user pick a gamma on a slider and hands it to the caller's callback. Slider and gamma
 * run opposite ways: a higher position means a lower gamma and a lighter picture. Apply reports
 * the value and leaves the dialog open, OK reports it and closes, and Cancel closes without taking
 * back what was applied.
 */
#include "editor/ui/gamma_dialog.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSlider>
#include <QVBoxLayout>

#include <algorithm>

namespace {

constexpr double kDarkest = 1.5;
constexpr double kStep = 0.01;

}  // namespace

// The integer part of the position; the small allowance keeps a gamma
// made from a position (1.5 - p x 0.01, not exact in binary) at p.
int GammaSliderPosition(double gamma) {
    // A gamma of 1.2 gives position 30; 1.5 and above give 0, 0.5 and below give 100.
    return std::clamp(static_cast<int>((kDarkest - gamma) * 100.0 + 1e-6), 0, 100);
}

double GammaOfSliderPosition(int position) { return kDarkest - position * kStep; }

CGamma::CGamma(QWidget* parent, double gamma, std::function<void(double)> apply)
    : QDialog(parent), applyGamma_(std::move(apply)) {
    setWindowTitle("Gamma Correction");
    slider_ = new QSlider(Qt::Horizontal, this);
    // Set before the value, since a slider's default maximum of 99 would cut off position 100.
    slider_->setRange(0, 100);
    slider_->setTickInterval(10);
    slider_->setTickPosition(QSlider::TicksBelow);
    slider_->setPageStep(10);
    slider_->setMinimumWidth(300);
    slider_->setValue(GammaSliderPosition(gamma));

    auto* captions = new QGridLayout;
    captions->addWidget(new QLabel("Dark", this), 0, 0, Qt::AlignLeft);
    captions->addWidget(new QLabel("Normal", this), 0, 1, Qt::AlignHCenter);
    captions->addWidget(new QLabel("Light", this), 0, 2, Qt::AlignRight);
    for (int column = 0; column < 3; ++column) captions->setColumnStretch(column, 1);

    ok_ = new QPushButton("OK", this);
    cancel_ = new QPushButton("Cancel", this);
    apply_ = new QPushButton("Apply", this);
    ok_->setDefault(true);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(ok_);
    buttons->addWidget(cancel_);
    buttons->addWidget(apply_);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(slider_);
    layout->addLayout(captions);
    layout->addSpacing(8);
    layout->addLayout(buttons);
    // Keeps the dialog at its layout's preferred size, so it cannot be resized.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    connect(ok_, &QPushButton::clicked, this, [this] {
        Apply();
        accept();
    });
    connect(cancel_, &QPushButton::clicked, this, &QDialog::reject);
    connect(apply_, &QPushButton::clicked, this, &CGamma::Apply);
}

void CGamma::Apply() {
    // Calling an empty std::function would throw, so a dialog made without a callback applies
    // nothing.
    if (applyGamma_) applyGamma_(GammaOfSliderPosition(slider_->value()));
}
