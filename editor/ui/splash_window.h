#pragma once
// The splash picture shown while the program starts: a borderless window of
// 320 x 240 pixels in the middle of the screen with the picture of the
// data folder's "SPLASH.BMP", painted at once.

#include <QSplashScreen>

#include <memory>
#include <string>

inline constexpr const char* kSplashFile = "SPLASH.BMP";

// Null when the picture cannot be read: the program starts without one.
std::unique_ptr<QSplashScreen> ShowSplash(const std::string& path = kSplashFile);
