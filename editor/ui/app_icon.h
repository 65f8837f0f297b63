#pragma once
// The program's own pictures, drawn by code: its icon (the flooded shaft
// with a player rising in a bubble) and the icon of its level files (a page
// bearing the same picture). The window, the About box and the desktop's
// icon theme all use these.

#include <QIcon>
#include <QImage>

QImage DrawAppIcon(int size);
QImage DrawLevelIcon(int size);
// The icon with pictures at the sizes a desktop asks for.
QIcon AppIcon();
