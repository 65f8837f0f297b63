#pragma once
// The input of a headless run, frame by frame. One instruction a line;
// '#' starts a comment; frames count from 1, and FROM-TO is inclusive:
//
//   FROM[-TO] key CODE                 hold a key (PC scan code, 128 + n for extended keys)
//   FROM[-TO] mouse DX DY [BUTTONS]    move the mouse by DX, DY (-10000..10000) each frame;
//                                      BUTTONS is a bit set of the held buttons (1 left,
//                                      2 right, 4 middle)
//   FROM[-TO] joystick SLOT X Y [BUTTONS]
//                                      joystick SLOT (0-3) held at X, Y (-1000..1000) with
//                                      the buttons of the bit set BUTTONS (bit n: button n)
//   FROM message VKEY                  a key message to the window (19 Pause, 27 Escape, 123 F12)
//   FROM unplug N, FROM plug N         pulls joystick N (0-3) out, plugs it in again; a joystick
//                                      whose first such line is a plug starts pulled out

#include <cstdint>
#include <string>
#include <vector>

#include "platform/headless/headless.h"

struct cInputStep {
    enum class Kind { Key, Mouse, Joystick, Message, Unplug, Plug } kind;
    int from = 0, to = 0;
    int a = 0, b = 0, c = 0;  // key code; or dx, dy, buttons; or x, y, buttons; or virtual key
    int slot = 0;  // the joystick of a joystick, unplug or plug line
    uint32_t buttons = 0;
};

// The farthest a scripted mouse moves in one frame, either way.
inline constexpr int kMostMouseCounts = 10000;
inline constexpr int kMostJoystickAxis = 1000;

struct cInputScript {
    std::vector<cInputStep> steps;
    std::string error;  // "" when the script was read whole

    // Reads a script; on failure error says which line and why.
    static cInputScript Parse(const std::string& text);
    // Attaches the joysticks the script steers or plugs (0 up to the
    // highest it names), so that they are there when the game looks for
    // joysticks at start-up and the players of those slots can move; one
    // that the script plugs in before it pulls it out starts pulled out.
    void AttachJoysticks(platform::HeadlessMachine& machine) const;
    // Puts frame's input onto the headless devices: presses and releases
    // where the held keys change, the frame's mouse motion and buttons, the
    // joysticks' states and plugging and the window messages. Frames played
    // one after the other cost what the steps around them cost, however long
    // the script; a jump to another frame looks at the whole script once.
    void Apply(int frame, platform::HeadlessMachine& machine) const;
    // The steps the last Apply looked at: those that hold over its frame or
    // the one before.
    size_t LiveSteps() const { return cursor_.live.size(); }

private:
    // The steps by their first frame, and those live at the frame played
    // last. Built at the first Apply and moved on frame by frame.
    struct cCursor {
        std::vector<uint32_t> byStart;
        size_t nextStart = 0;
        std::vector<uint32_t> live;
        int frame = 0;
        size_t indexed = 0;  // the number of steps byStart was made for
    };
    void MoveCursorTo(int frame) const;
    mutable cCursor cursor_;
};
