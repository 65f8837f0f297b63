/*
 * Shared parts for dialogs made of stacked pages: switching between pages with the dialog resized
 * to fit, and building a page's form, its failure text, which starts hidden, and its buttons.
 */
#include "editor/ui/dialog_pages.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>
#include <QSizePolicy>
#include <QStackedWidget>
#include <QVBoxLayout>

#include "editor/ui/explanation_label.h"

void ShowDialogPage(QStackedWidget& pages, int index) {
    for (int i = 0; i < pages.count(); ++i) {
        // A stacked widget is otherwise as large as its largest page. Ignored pages count as
        // nothing in its size hint, so adjustSize below can also shrink the dialog when a smaller
        // page is shown.
        const QSizePolicy::Policy policy = i == index ? QSizePolicy::Preferred : QSizePolicy::Ignored;
        pages.widget(i)->setSizePolicy(policy, policy);
    }
    pages.setCurrentIndex(index);
    pages.updateGeometry();
    if (QWidget* dialog = pages.window()) dialog->adjustSize();
}

QVBoxLayout* MakeFormPage(QWidget* page, const QString& explanation, QLayout* form) {
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(MakeExplanation(explanation, page));
    layout->addSpacing(layout->spacing());
    layout->addLayout(form);
    return layout;
}

QLabel* MakeFailureLabel(const char* objectName, QWidget* page) {
    auto* label = new QLabel(page);
    label->setObjectName(objectName);
    label->setWordWrap(true);
    label->setStyleSheet("color: #b00000;");
    label->hide();
    return label;
}

cPageButtons MakePageButtons(QDialog& dialog, QWidget* page, QPushButton* action, const QString& closeText) {
    cPageButtons buttons{new QDialogButtonBox(page), new QPushButton(closeText, page)};
    if (action) {
        buttons.box->addButton(action, QDialogButtonBox::AcceptRole);
        // With an action present, Close must not become the default button, or Enter could dismiss
        // the page instead of confirming it. Without one, it keeps Qt's setting.
        buttons.close->setAutoDefault(false);
    }
    buttons.box->addButton(buttons.close, QDialogButtonBox::RejectRole);
    QObject::connect(buttons.close, &QPushButton::clicked, &dialog, &QDialog::reject);
    return buttons;
}
