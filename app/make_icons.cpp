// krombit-icons FOLDER: writes the program's icon and its level files' icon
// into FOLDER in the layout of an icon theme:
// hicolor/SIZExSIZE/apps/krombit-quorvane.png and
// hicolor/SIZExSIZE/mimetypes/application-x-krombit-level.png.

#include <QDir>
#include <QGuiApplication>
#include <QImage>

#include <cstdio>
#include <cstdlib>

#include "editor/ui/app_icon.h"

// Renders two icons at eight sizes and saves each as a PNG below FOLDER/hicolor, stopping at the
// first file that cannot be written; the exit code is 2 for wrong usage, 1 for a failed write and
// 0 otherwise.
int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: krombit-icons FOLDER\n");
        return 2;
    }
    // Must come before the application object, which picks its platform when it is built;
    // offscreen lets the tool run without a display.
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QGuiApplication application(argc, argv);
    const QString root = QString::fromLocal8Bit(argv[1]) + "/hicolor";
    for (int size : {16, 22, 24, 32, 48, 64, 128, 256}) {
        const QString folder = QString("%1/%2x%2").arg(root).arg(size);
        const struct {
            QString path;
            QImage image;
        } icons[] = {
            {folder + "/apps/krombit-quorvane.png", DrawAppIcon(size)},
            {folder + "/mimetypes/application-x-krombit-level.png", DrawLevelIcon(size)},
        };
        for (const auto& icon : icons) {
            // Saving does not create folders, so they are made first; a failure here shows up in
            // the save.
            QDir().mkpath(QFileInfo(icon.path).path());
            if (!icon.image.save(icon.path)) {
                std::fprintf(stderr, "krombit-icons: cannot write %s\n", qPrintable(icon.path));
                return 1;
            }
        }
    }
    return 0;
}
