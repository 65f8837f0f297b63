/*
 * Builds a row holding a word, a slider and a second word; the row owns all three.
 */
#include "editor/ui/labelled_slider.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QSlider>
#include <QWidget>

cLabelledSlider MakeLabelledSlider(const QString& objectName, const QString& low, const QString& high,
                                   int minimum, int maximum, int value, QWidget* parent) {
    auto* row = new QWidget(parent);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* slider = new QSlider(Qt::Horizontal, row);
    slider->setObjectName(objectName);
    slider->setRange(minimum, maximum);
    // Arrow keys take small steps, Page Up and Page Down a tenth of the way.
    slider->setSingleStep(1);
    // A range of 25 to 200 gives a page step of 17; qMax keeps it from being 0 when the range is
    // under 10.
    slider->setPageStep(qMax(1, (maximum - minimum) / 10));
    // Must follow setRange: under QSlider's default range of 0 to 99, a value of 150 would be cut
    // to 99.
    slider->setValue(value);
    slider->setMinimumWidth(slider->fontMetrics().averageCharWidth() * 30);
    layout->addWidget(new QLabel(low, row));
    layout->addWidget(slider, 1);
    layout->addWidget(new QLabel(high, row));
    return {row, slider};
}
