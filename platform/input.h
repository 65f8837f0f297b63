#pragma once
#include <array>
#include <cstdint>
#include <deque>
#include <string>
#include <vector>

namespace platform {

// Key codes are PC scan codes, with 128 added for the extended keys: the
// values the key settings store (left arrow 203, right Ctrl 157, Z 44...).
struct KeyEvent {
    uint8_t code = 0;
    bool pressed = false;  // false: released
    uint32_t milliseconds = 0;
};

// A device read fails while the device is not acquired (the window lost the
// focus); the caller acquires it again and retries once.
class Keyboard {
public:
    virtual ~Keyboard() = default;
    virtual bool Acquire() = 0;
    virtual void Unacquire() = 0;
    // 256 bytes, bit 7 set while the key is down.
    virtual bool ReadState(std::array<uint8_t, 256>& state) = 0;
    // Takes up to max buffered events, oldest first; returns how many, or -1.
    virtual int ReadEvents(KeyEvent* out, int max) = 0;
};

// Moves up to max buffered events, oldest first, out of a device's buffer;
// returns how many.
template <typename Event>
int TakeEvents(std::deque<Event>& events, Event* out, int max) {
    int n = 0;
    while (n < max && !events.empty()) {
        out[n++] = events.front();
        events.pop_front();
    }
    return n;
}

// a + b, held at the ends of the integer range: relative mouse motion
// that adds up for long never wraps round.
inline int SaturatingAdd(int a, int b) {
    const int64_t sum = int64_t{a} + b;
    return sum > INT32_MAX ? INT32_MAX : sum < INT32_MIN ? INT32_MIN : static_cast<int>(sum);
}

struct MouseState {
    int dx = 0, dy = 0;  // relative motion since the last read; y counts downward
    std::array<uint8_t, 4> buttons{};  // bit 7 set while held
};

struct MouseButtonEvent {
    int button = 0;
    bool pressed = false;
    uint32_t milliseconds = 0;
};

class Mouse {
public:
    virtual ~Mouse() = default;
    virtual bool Acquire() = 0;  // grabs and hides the pointer
    virtual void Unacquire() = 0;
    virtual bool ReadState(MouseState& state) = 0;
    virtual int ReadEvents(MouseButtonEvent* out, int max) = 0;
};

// What a mouse holds between two reads of the game: the motion added up
// since the last one, the buttons held and the button events not yet
// taken. Both reads fail while the mouse is not acquired.
class BufferedMouse : public Mouse {
public:
    bool ReadState(MouseState& state) override {
        if (!acquired_) return false;
        state.dx = dx_;
        state.dy = dy_;
        state.buttons = buttons_;
        dx_ = dy_ = 0;
        return true;
    }
    int ReadEvents(MouseButtonEvent* out, int max) override {
        if (!acquired_) return -1;
        return TakeEvents(events_, out, max);
    }

protected:
    bool acquired_ = false;
    int dx_ = 0, dy_ = 0;
    std::array<uint8_t, 4> buttons_{};
    std::deque<MouseButtonEvent> events_;
};

struct JoystickInfo {
    std::string name;                 // the device's instance name
    std::array<uint8_t, 16> identity{};
};

// The buttons a pad works menus with, as bits of JoystickState::menu.
enum PadMenuButton : uint8_t {
    kPadUp = 1,
    kPadDown = 2,
    kPadLeft = 4,
    kPadRight = 8,
    kPadAccept = 16,  // A
    kPadBack = 32,    // B
    kPadStart = 64,
    kPadSelect = 128,  // Back, or Select
};

struct JoystickState {
    int x = 0, y = 0;  // -1000..1000, 0 inside the dead zone of half the range
    std::array<uint8_t, 32> buttons{};  // bit 7 set while held
    // A pad's menu buttons held (PadMenuButton bits): its D-pad, A, B,
    // Start and Back. Always 0 for a joystick that is no pad.
    uint8_t menu = 0;
};

struct JoystickButton {
    int number = 0;    // 0..31, its byte in JoystickState::buttons
    std::string name;  // as the device names it: "Button 1", or a pad's "A"
};

// What an attached device offers.
struct JoystickFeatures {
    std::vector<JoystickButton> buttons;  // by number
    bool rumble = false;
};

class Joysticks {
public:
    virtual ~Joysticks() = default;
    // Looks at the machine once: notices the devices plugged in and pulled
    // out and takes the attached ones' states, which Read then answers.
    // Returns a number that changes whenever a device came or went.
    virtual uint32_t Update() = 0;
    // The devices attached as of the last Update.
    virtual std::vector<JoystickInfo> List() = 0;
    // The buttons and motors of the attached device with this identity;
    // nothing when no such device is attached.
    virtual JoystickFeatures Features(const std::array<uint8_t, 16>& identity) = 0;
    // A handle >= 0 for the attached device with this identity, or -1.
    virtual int Open(const std::array<uint8_t, 16>& identity) = 0;
    virtual void Close(int handle) = 0;
    // The device's state as of the last Update; false once it is gone.
    virtual bool Read(int handle, JoystickState& state) = 0;
    // Shakes the device for a while at a strength of 1..100 percent (0
    // stops it); nothing where it has no motors. Output only: nothing of it
    // comes back through Read.
    virtual void Rumble(int handle, int strength, uint32_t milliseconds) = 0;
};

// The few window messages the play loop acts on. Virtual key numbers follow
// the usual desktop values: Pause 19, Escape 27, F12 123.
struct WindowMessage {
    enum class Kind { Paint, KeyDown, MusicEnd, Other };
    Kind kind = Kind::Other;
    int virtualKey = 0;
};

class MessageQueue {
public:
    virtual ~MessageQueue() = default;
    // Takes the oldest message without waiting; false when there is none.
    // A real queue first lets the window system deliver what it has (keys,
    // pointer, repaints): the play loop runs its own message pump.
    virtual bool Take(WindowMessage& message) = 0;
    // Called when nothing is to be done for up to that long (the game is
    // paused, or the next step is not due yet): a real queue waits a
    // little instead of spinning.
    virtual void Idle(uint32_t milliseconds) { (void)milliseconds; }
};

}  // namespace platform
