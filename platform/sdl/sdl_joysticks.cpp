/*
 * Lists the attached joysticks under identities that tell equal models apart, and reads the opened
 * ones as scaled axes and button bytes. Callers name a device by identity; IndexOf turns that into
 * SDL's device index anew for each call, and Open trades it for a handle, which is a place in
 * open_. Read and Close then work by handle alone. If the subsystem did not start, the list is
 * empty and no device can be opened.
 */
#include "platform/sdl/sdl_joysticks.h"

#include <SDL.h>

#include <algorithm>
#include <cstring>

namespace platform {

// The scale and dead zone, pinned where they matter: the centre, both
// edges of the dead zone and both stops.
static_assert(ScaleJoystickAxis(0) == 0);
static_assert(ScaleJoystickAxis(16383) == 0);   // 499
static_assert(ScaleJoystickAxis(16417) == 2);   // 501, just past the edge
static_assert(ScaleJoystickAxis(-16417) == -2);
static_assert(ScaleJoystickAxis(32767) == 1000);
static_assert(ScaleJoystickAxis(-32768) == -1000);

namespace {

constexpr uint8_t kDown = 0x80;
constexpr int kButtons = 32;

// Raw GUIDs are compared, not the identities already made, so three equal pads get byte 7
// exclusive-ored with 0, 1 and 2. The result depends on the order in which SDL lists the devices.
std::vector<std::array<uint8_t, 16>> Identities(int count) {
    std::vector<std::array<uint8_t, 16>> identities;
    for (int index = 0; index < count; ++index) {
        const SDL_JoystickGUID guid = SDL_JoystickGetDeviceGUID(index);
        std::array<uint8_t, 16> identity{};
        std::memcpy(identity.data(), guid.data, identity.size());
        int equalBefore = 0;
        for (int before = 0; before < index; ++before) {
            const SDL_JoystickGUID other = SDL_JoystickGetDeviceGUID(before);
            if (std::memcmp(other.data, guid.data, sizeof guid.data) == 0) ++equalBefore;
        }
        identity[7] ^= static_cast<uint8_t>(equalBefore);
        identities.push_back(identity);
    }
    return identities;
}

}  // namespace

SdlJoysticks::SdlJoysticks() {
    // No SDL window exists, so SDL must not wait for one to have the focus.
    SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
    // SDL would turn SIGINT and SIGTERM into quit events that nobody reads,
    // and the program could then not be ended from outside.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    started_ = SDL_InitSubSystem(SDL_INIT_JOYSTICK) == 0;
}

// Devices still open are closed before the subsystem they belong to is shut down; slots emptied by
// Close are skipped.
SdlJoysticks::~SdlJoysticks() {
    if (!started_) return;
    for (SDL_Joystick* joystick : open_)
        if (joystick) SDL_JoystickClose(joystick);
    SDL_QuitSubSystem(SDL_INIT_JOYSTICK);
}

std::vector<JoystickInfo> SdlJoysticks::List() {
    std::vector<JoystickInfo> list;
    if (!started_) return list;
    SDL_JoystickUpdate();  // notices devices plugged in since the last look
    // SDL reports an error as a negative count, which is taken as no devices.
    const int count = std::max(SDL_NumJoysticks(), 0);
    const auto identities = Identities(count);
    for (int index = 0; index < count; ++index) {
        JoystickInfo info;
        const char* name = SDL_JoystickNameForIndex(index);
        info.name = name ? name : "";
        info.identity = identities[index];
        list.push_back(std::move(info));
    }
    return list;
}

int SdlJoysticks::IndexOf(const std::array<uint8_t, 16>& identity) const {
    if (!started_) return -1;
    const int count = std::max(SDL_NumJoysticks(), 0);
    const auto identities = Identities(count);
    for (int index = 0; index < count; ++index)
        if (identities[index] == identity) return index;
    return -1;
}

int SdlJoysticks::ButtonCount(const std::array<uint8_t, 16>& identity) {
    const int index = IndexOf(identity);
    if (index < 0) return 0;
    // SDL counts the opens of a device, so the close below does not disturb a handle that Open
    // gave out for the same one.
    SDL_Joystick* joystick = SDL_JoystickOpen(index);
    if (!joystick) return 0;
    const int buttons = std::clamp(SDL_JoystickNumButtons(joystick), 0, kButtons);
    SDL_JoystickClose(joystick);
    return buttons;
}

int SdlJoysticks::Open(const std::array<uint8_t, 16>& identity) {
    const int index = IndexOf(identity);
    if (index < 0) return -1;
    SDL_Joystick* joystick = SDL_JoystickOpen(index);
    if (!joystick) return -1;
    open_.push_back(joystick);
    // A handle is never given out twice: open_ only grows, and a second Open of the same device
    // gets a handle of its own.
    return static_cast<int>(open_.size()) - 1;
}

void SdlJoysticks::Close(int handle) {
    if (handle < 0 || static_cast<size_t>(handle) >= open_.size() || !open_[handle]) return;
    SDL_JoystickClose(open_[handle]);
    // The slot stays, so the other handles keep their places; closing a handle again does nothing.
    open_[handle] = nullptr;
}

bool SdlJoysticks::Read(int handle, JoystickState& state) {
    if (handle < 0 || static_cast<size_t>(handle) >= open_.size() || !open_[handle]) return false;
    SDL_Joystick* joystick = open_[handle];
    SDL_JoystickUpdate();
    // An unplugged device gives false with state untouched, and its handle stays taken until
    // Close.
    if (!SDL_JoystickGetAttached(joystick)) return false;

    const int axes = SDL_JoystickNumAxes(joystick);
    state.x = axes > 0 ? ScaleJoystickAxis(SDL_JoystickGetAxis(joystick, 0)) : 0;
    state.y = axes > 1 ? ScaleJoystickAxis(SDL_JoystickGetAxis(joystick, 1)) : 0;
    if (SDL_JoystickNumHats(joystick) > 0) {
        const Uint8 hat = SDL_JoystickGetHat(joystick, 0);
        // The hat steps in for each axis by itself: a stick fully right with the hat pushed up
        // reads x = 1000, y = -1000.
        if (state.x == 0) state.x = (hat & SDL_HAT_LEFT) ? -1000 : (hat & SDL_HAT_RIGHT) ? 1000 : 0;
        if (state.y == 0) state.y = (hat & SDL_HAT_UP) ? -1000 : (hat & SDL_HAT_DOWN) ? 1000 : 0;
    }
    // Cleared first, so that released buttons and those the device lacks read 0.
    state.buttons.fill(0);
    const int buttons = std::min(SDL_JoystickNumButtons(joystick), kButtons);
    for (int button = 0; button < buttons; ++button)
        if (SDL_JoystickGetButton(joystick, button)) state.buttons[button] = kDown;
    return true;
}

}  // namespace platform
