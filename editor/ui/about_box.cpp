/*
 * Builds the dialog in a single pass: the constructor makes the labels and the OK button, then a
 * grid places them, while the crash hint comes from the static RecoveryHint, which can be called
 * without a box.
 */
#include "editor/ui/about_box.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>

#include "editor/ui/app_icon.h"

#ifndef KQ_VERSION
// Applies only when the build defines no KQ_VERSION; the box then reads "Version 0".
#define KQ_VERSION "0"
#endif

QString CAboutBox::RecoveryHint(const std::string& tempFolder) {
    return QString(
               "If you've lost a level due to a crash, you might be able to recover it by copying the file "
               "autosave.kql to your level directory. This file will be in the folder for temporary files "
               "(%1). It holds the level as it was a few seconds after its last change, and the next start of "
               "Krombit Quorvane offers to open it.")
        .arg(QString::fromStdString(tempFolder));
}

CAboutBox::CAboutBox(QWidget* parent, const std::string& tempFolder) : QDialog(parent) {
    setWindowTitle("About Krombit Quorvane");
    auto* icon = new QLabel(this);
    icon->setPixmap(AppIcon().pixmap(64, 64));
    icon->setAlignment(Qt::AlignTop);

    auto* name = new QLabel("<b>Krombit Quorvane - Work in Progress Version</b>", this);
    auto* version = new QLabel(QString("Version %1").arg(KQ_VERSION), this);
    auto* about = new QLabel("A climbing game for up to eight players in a flooded shaft, with its level editor.", this);
    // The folder's name is never broken across lines.
    const QString folder = QString::fromStdString(tempFolder).toHtmlEscaped();
    // Text and folder are escaped alike before the search, so a folder such as /tmp/a&b is still
    // found in its escaped form. The tags go in last, since escaping after that would show them as
    // plain text.
    auto* hint = new QLabel(RecoveryHint(tempFolder).toHtmlEscaped().replace(folder, "<nobr>" + folder + "</nobr>"), this);
    hint->setTextFormat(Qt::RichText);
    for (QLabel* label : {about, hint}) label->setWordWrap(true);
    hint->setTextInteractionFlags(Qt::TextSelectableByMouse);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);

    auto* layout = new QGridLayout(this);
    layout->setHorizontalSpacing(16);
    // The icon fills column 0 beside the four labels in rows 0 to 3; the buttons in row 4 span
    // both columns.
    layout->addWidget(icon, 0, 0, 4, 1);
    layout->addWidget(name, 0, 1);
    layout->addWidget(version, 1, 1);
    layout->addWidget(about, 2, 1);
    layout->addWidget(hint, 3, 1);
    layout->addWidget(buttons, 4, 0, 1, 2);
    layout->setColumnStretch(1, 1);
    setMinimumWidth(480);
}
