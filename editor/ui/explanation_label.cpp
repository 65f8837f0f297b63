/*
 * Makes a word-wrapped label at least 56 average characters wide in its font.
 */
#include "editor/ui/explanation_label.h"

#include <QLabel>

QLabel* MakeExplanation(const QString& text, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setWordWrap(true);
    label->setMinimumWidth(label->fontMetrics().averageCharWidth() * 56);
    return label;
}
