#include "editor/ui/dialog_pages.h"

#include <QSizePolicy>
#include <QStackedWidget>

void ShowDialogPage(QStackedWidget& pages, int index) {
    for (int i = 0; i < pages.count(); ++i)
        pages.widget(i)->setSizePolicy(i == index ? QSizePolicy::Preferred : QSizePolicy::Ignored,
                                       i == index ? QSizePolicy::Preferred : QSizePolicy::Ignored);
    pages.setCurrentIndex(index);
    pages.updateGeometry();
    if (QWidget* dialog = pages.window()) dialog->adjustSize();
}
