#pragma once
// The buttons of a pad, as joystick buttons. A pad that SDL's game
// controller database knows is read by what its buttons are, not by how
// its maker numbered them: button 1 is the lower face button on every pad
// (an Xbox pad's A, a PlayStation pad's Cross), so a stored Fire button
// means the same on any of them. The settings keep these numbers; the
// labels are what the pads print on the buttons. The D-pad is no button
// here: it steers, as the left stick does.

#include <SDL.h>

#include <cstddef>

namespace platform {

struct PadButtonRow {
    int number;  // the joystick button: 1 is the first, stored as 48 + 0
    SDL_GameControllerButton button;  // SDL_CONTROLLER_BUTTON_INVALID for a trigger
    SDL_GameControllerAxis trigger;   // SDL_CONTROLLER_AXIS_INVALID for a button
    const char* xbox;
    const char* playStation;
    const char* nintendo;
};

inline constexpr SDL_GameControllerButton kNoPadButton = SDL_CONTROLLER_BUTTON_INVALID;
inline constexpr SDL_GameControllerAxis kNoTrigger = SDL_CONTROLLER_AXIS_INVALID;

inline constexpr PadButtonRow kPadButtons[] = {
    {1, SDL_CONTROLLER_BUTTON_A, kNoTrigger, "A", "Cross", "A"},
    {2, SDL_CONTROLLER_BUTTON_B, kNoTrigger, "B", "Circle", "B"},
    {3, SDL_CONTROLLER_BUTTON_X, kNoTrigger, "X", "Square", "X"},
    {4, SDL_CONTROLLER_BUTTON_Y, kNoTrigger, "Y", "Triangle", "Y"},
    {5, SDL_CONTROLLER_BUTTON_LEFTSHOULDER, kNoTrigger, "LB", "L1", "L"},
    {6, SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, kNoTrigger, "RB", "R1", "R"},
    {7, kNoPadButton, SDL_CONTROLLER_AXIS_TRIGGERLEFT, "LT", "L2", "ZL"},
    {8, kNoPadButton, SDL_CONTROLLER_AXIS_TRIGGERRIGHT, "RT", "R2", "ZR"},
    {9, SDL_CONTROLLER_BUTTON_BACK, kNoTrigger, "Back", "Share", "-"},
    {10, SDL_CONTROLLER_BUTTON_START, kNoTrigger, "Start", "Options", "+"},
    {11, SDL_CONTROLLER_BUTTON_LEFTSTICK, kNoTrigger, "Left Stick", "L3", "Left Stick"},
    {12, SDL_CONTROLLER_BUTTON_RIGHTSTICK, kNoTrigger, "Right Stick", "R3", "Right Stick"},
    {13, SDL_CONTROLLER_BUTTON_GUIDE, kNoTrigger, "Guide", "PS", "Home"},
    {14, SDL_CONTROLLER_BUTTON_MISC1, kNoTrigger, "Share", "Mute", "Capture"},
    {15, SDL_CONTROLLER_BUTTON_PADDLE1, kNoTrigger, "Paddle 1", "Paddle 1", "Paddle 1"},
    {16, SDL_CONTROLLER_BUTTON_PADDLE2, kNoTrigger, "Paddle 2", "Paddle 2", "Paddle 2"},
    {17, SDL_CONTROLLER_BUTTON_PADDLE3, kNoTrigger, "Paddle 3", "Paddle 3", "Paddle 3"},
    {18, SDL_CONTROLLER_BUTTON_PADDLE4, kNoTrigger, "Paddle 4", "Paddle 4", "Paddle 4"},
    {19, SDL_CONTROLLER_BUTTON_TOUCHPAD, kNoTrigger, "Touchpad", "Touchpad", "Touchpad"},
};

// A trigger (0..32767 as SDL reports it) counts as a held button once
// pulled past half its travel.
inline constexpr int kTriggerHeld = 16384;

constexpr bool PadButtonsAreNumberedInOrder() {
    for (size_t row = 0; row < std::size(kPadButtons); ++row)
        if (kPadButtons[row].number != static_cast<int>(row) + 1) return false;
    return true;
}
static_assert(PadButtonsAreNumberedInOrder());
static_assert(std::size(kPadButtons) <= 32, "a joystick state holds 32 buttons");

}  // namespace platform
