#pragma once
// A dialog of several pages, one shown at a time (what to do, then what
// happens), and what each page ends with: the line that says why something
// failed, and the row of buttons.

#include <QString>

class QDialog;
class QDialogButtonBox;
class QLabel;
class QPushButton;
class QLayout;
class QStackedWidget;
class QVBoxLayout;
class QWidget;

// Shows the page; the dialog takes its size, not that of its largest page.
// Lists that are to keep it small ask for the room of what they hold
// (QAbstractScrollArea::AdjustToContents).
void ShowDialogPage(QStackedWidget& pages, int index);

// A first page's layout: the explanation at the top, then the fields' form;
// what else the page holds is added below.
QVBoxLayout* MakeFormPage(QWidget* page, const QString& explanation, QLayout* form);

// Why something could not be done, in red; hidden until it says something.
QLabel* MakeFailureLabel(const char* objectName, QWidget* page);

// A page's buttons: the one that does what the page is for (none: the page
// only closes; the page shown makes it the default, which Return presses),
// and the one that closes the dialog, rejected.
struct cPageButtons {
    QDialogButtonBox* box;
    QPushButton* close;
};
cPageButtons MakePageButtons(QDialog& dialog, QWidget* page, QPushButton* action, const QString& closeText);
