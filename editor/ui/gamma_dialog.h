#pragma once
// The Gamma Correction dialog: one slider from Dark over Normal to Light,
// and OK, Cancel and Apply. The slider runs 0 to 100; position 50 is gamma
// 1.0, 0 is 1.5 (dark) and 100 is 0.5 (light).

#include <QDialog>
#include <QPushButton>
#include <QSlider>

#include <functional>

int GammaSliderPosition(double gamma);
double GammaOfSliderPosition(int position);

class CGamma : public QDialog {
    Q_OBJECT

public:
    // apply gets the gamma of the slider on Apply and on OK; it rebuilds
    // the display when the gamma differs from the current one.
    CGamma(QWidget* parent, double gamma, std::function<void(double)> apply);

    QSlider& Slider() { return *slider_; }
    QPushButton& OkButton() { return *ok_; }
    QPushButton& CancelButton() { return *cancel_; }
    QPushButton& ApplyButton() { return *apply_; }

private:
    void Apply();

    QSlider* slider_;
    QPushButton* ok_;
    QPushButton* cancel_;
    QPushButton* apply_;
    std::function<void(double)> applyGamma_;
};
