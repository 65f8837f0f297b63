#pragma once
// The desktop's parts that the editor's windows work with: the display (to
// show window-mode frames in the editor's view), the input that game
// windows hand their events to, and the message boxes (to give them the
// main window as parent).

#include "platform/desktop.h"
#include "platform/qt/qt_display.h"
#include "platform/qt/qt_input.h"
#include "platform/qt/qt_messages.h"

namespace platform {

class QtDesktop : public Desktop {
public:
    virtual QtDisplay& GetDisplay() = 0;
    virtual QtInput& GetInput() = 0;
    virtual QtMessages& GetMessages() = 0;
    // Wires a game window's keys, pointer and focus to the game's input.
    // The display's own window is wired from the start.
    virtual void AttachWindow(GameWindow& window) = 0;
};

// The desktop made by Desktop::Start, or null when the program runs without
// one (headless) or before it started.
QtDesktop* TheQtDesktop();

}  // namespace platform
