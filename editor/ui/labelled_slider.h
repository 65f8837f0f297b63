#pragma once
// A horizontal slider between two words that say which end is which
// ("Slow" ... "Fast"), as the property dialogs show their speeds and delays.

#include <QString>

class QSlider;
class QWidget;

struct cLabelledSlider {
    QWidget* row;     // the words and the slider, for a layout
    QSlider* slider;  // named after the object name given
};

// The slider runs from minimum to maximum and shows value (kept inside).
cLabelledSlider MakeLabelledSlider(const QString& objectName, const QString& low, const QString& high,
                                   int minimum, int maximum, int value, QWidget* parent);
