#pragma once
// Random Level Properties: how many objects of each placement class a
// random level gets, and how often each definition comes up within its
// class. Opened modally. "Close" stores the five class values and the
// weight shown; Escape or the close box stores neither, but a weight stays
// stored once another entry was selected after it. None of it belongs to
// the level: the caller has nothing to do after the dialog.

#include <QDialog>

class QListWidget;
class QSlider;
class QWidget;
struct cRandomLevelProperties;

class CRandomProps : public QDialog {
    Q_OBJECT
public:
    CRandomProps(cRandomLevelProperties& properties, QWidget* parent);

    void accept() override;

private:
    // Stores the weight of the entry shown, then shows the row's.
    void ShowEntry(int row);
    // Into the entry shown, when the person moved its slider.
    void StoreWeight();

    cRandomLevelProperties& properties_;
    QSlider* platform_;
    QSlider* on_;
    QSlider* between_;
    QSlider* any_;
    QSlider* under_;
    QListWidget* list_;
    QWidget* weightRow_;
    QSlider* weight_;
    int shown_ = -1;  // the row whose weight the slider shows; none in an empty list
    bool showing_ = false;
    bool weightMoved_ = false;
};
