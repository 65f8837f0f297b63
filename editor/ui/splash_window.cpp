/*
 * Loads a picture, brings it to a fixed size, shows it centred on the primary screen and hands
 * ownership of the window to the caller.
 */
#include "editor/ui/splash_window.h"

#include <QApplication>
#include <QImage>
#include <QPixmap>
#include <QScreen>

namespace {

constexpr int kWidth = 320;
constexpr int kHeight = 240;

}  // namespace

std::unique_ptr<QSplashScreen> ShowSplash(const std::string& path) {
    QImage picture(QString::fromStdString(path));
    if (picture.isNull()) return nullptr;
    // scaled() ignores the aspect ratio by default, so a 640 x 240 picture is squeezed to half its
    // width.
    if (picture.size() != QSize(kWidth, kHeight)) picture = picture.scaled(kWidth, kHeight);
    auto splash = std::make_unique<QSplashScreen>(QPixmap::fromImage(picture));
    splash->setFixedSize(kWidth, kHeight);
    if (QScreen* screen = QGuiApplication::primaryScreen())
        splash->move(screen->geometry().center() - QPoint(kWidth / 2, kHeight / 2));
    splash->show();
    // Painted now: the event loop does not run before the main window is up.
    splash->repaint();
    // Clicks and keys stay queued until a later event loop.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    return splash;
}
