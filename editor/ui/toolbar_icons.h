#pragma once
// The toolbar's pictures, drawn by code on a grid of 16 x 16 units, so that
// each is sharp at 16 x 16 pixels and at every whole multiple of it (32 x 32
// on a screen of twice the density).

#include <QIcon>

enum class eToolIcon {
    None,
    New,
    NewRandom,
    Open,
    Save,
    Cut,
    Copy,
    Paste,
    BackgroundArea,
    GameArea,
    Grid,
    SnapToGrid,
    NewObject,
    Players,
    PlayFromHere,
    PlayLevel,
};

// The icon with pictures at 16, 24, 32 and 48 pixels; the disabled look is
// made from them by the style.
QIcon ToolbarIcon(eToolIcon icon);

// One picture of size x size pixels.
QImage DrawToolbarIcon(eToolIcon icon, int size);
