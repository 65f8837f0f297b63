#pragma once
// The editor's grid over the play field ("Grid" in the View menu): grey
// lines every 30 pixels up the level, so that two lines are the height of
// one jump, and columns every 65 pixels from x 20.

// The grid's steps: its rows up the level, and its columns across.
inline constexpr int kGridRowStep = 30;
inline constexpr int kGridColumnStep = 65;

// Draws onto the info surface when the grid is on.
void DrawGrid();
