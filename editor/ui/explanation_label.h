#pragma once
// The paragraph at the top of a set-up dialog that tells how the
// controller is used: wrapped, and wide enough to read as a paragraph
// rather than a narrow column.

#include <QString>

class QLabel;
class QWidget;

QLabel* MakeExplanation(const QString& text, QWidget* parent);
