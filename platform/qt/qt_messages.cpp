#include "platform/qt/qt_messages.h"

#include <QApplication>
#include <QMessageBox>

#include <cstdio>

namespace platform {

namespace {

constexpr const char* kTitle = "Krombit Quorvane";

void Show(QWidget* parent, QMessageBox::Icon icon, std::string_view text) {
    // Without an application there is nothing to show a box with; the text
    // must still reach the person.
    if (!qobject_cast<QApplication*>(QCoreApplication::instance())) {
        std::fprintf(stderr, "%.*s\n", static_cast<int>(text.size()), text.data());
        return;
    }
    QMessageBox box(icon, kTitle, QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size())),
                    QMessageBox::Ok, parent);
    box.exec();
}

}  // namespace

void QtMessages::Information(std::string_view text) { Show(parent_, QMessageBox::Information, text); }
void QtMessages::Warning(std::string_view text) { Show(parent_, QMessageBox::Warning, text); }
void QtMessages::Stop(std::string_view text) { Show(parent_, QMessageBox::Critical, text); }

}  // namespace platform
