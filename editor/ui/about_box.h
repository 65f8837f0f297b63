#pragma once
// The About box, "About Krombit Quorvane": the program's icon and name,
// its version, and where a level lost in a crash can be found again.

#include <QDialog>

#include <string>

class CAboutBox : public QDialog {
    Q_OBJECT

public:
    // tempFolder: the folder that holds autosave.kql.
    CAboutBox(QWidget* parent, const std::string& tempFolder);

    // The recovery hint as the box shows it.
    static QString RecoveryHint(const std::string& tempFolder);
};
