#pragma once
// A dialog of several pages, one shown at a time (what to do, then what
// happens): the dialog takes the size of the page it shows, not that of
// its largest page. Lists that are to keep it small ask for the room of
// what they hold (QAbstractScrollArea::AdjustToContents).

class QStackedWidget;

void ShowDialogPage(QStackedWidget& pages, int index);
