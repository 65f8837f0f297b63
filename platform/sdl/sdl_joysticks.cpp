/*
 * Finds SDL's joysticks, opens them under small integer handles and turns their readings into the
 * program's joystick state. Callers name a device by its identity, which IndexOf looks up among
 * SDL's current indexes; Open then gives the handle that Read, Rumble and Close take. A device
 * opened as a game controller is read by ReadPad through the kPadButtons table, another one by
 * ReadPlainJoystick. If the subsystem did not start, started_ keeps the lists empty and every
 * lookup failing.
 */
#include "platform/sdl/sdl_joysticks.h"

#include <SDL.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "platform/sdl/pad_buttons.h"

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
constexpr int kFullDeflection = 1000;

std::array<uint8_t, 16> IdentityOf(int index) {
    const SDL_JoystickGUID guid = SDL_JoystickGetDeviceGUID(index);
    std::array<uint8_t, 16> identity{};
    std::memcpy(identity.data(), guid.data, identity.size());
    const uint32_t instance = static_cast<uint32_t>(SDL_JoystickGetDeviceInstanceID(index));
    // Lowest byte first: instance 258 is stored as 2, 1, 0, 0 in bytes 12 to 15.
    for (int byte = 0; byte < 4; ++byte) identity[12 + byte] = static_cast<uint8_t>(instance >> (8 * byte));
    return identity;
}

// A pushed D-pad or hat where the stick rests centred.
int OrDirection(int axis, bool negative, bool positive) {
    // A stick outside its dead zone wins over the D-pad or hat. If both directions are pushed at
    // once, the negative one (left or up) is taken.
    if (axis != 0) return axis;
    return negative ? -kFullDeflection : positive ? kFullDeflection : 0;
}

const char* LabelOf(const PadButtonRow& row, SDL_GameControllerType type) {
    switch (type) {
        case SDL_CONTROLLER_TYPE_PS3:
        case SDL_CONTROLLER_TYPE_PS4:
        case SDL_CONTROLLER_TYPE_PS5:
            return row.playStation;
        case SDL_CONTROLLER_TYPE_NINTENDO_SWITCH_PRO:
        case SDL_CONTROLLER_TYPE_NINTENDO_SWITCH_JOYCON_LEFT:
        case SDL_CONTROLLER_TYPE_NINTENDO_SWITCH_JOYCON_RIGHT:
        case SDL_CONTROLLER_TYPE_NINTENDO_SWITCH_JOYCON_PAIR:
            return row.nintendo;
        // Pads of any other type, unknown ones included, get the Xbox labels.
        default:
            return row.xbox;
    }
}

bool PadHas(SDL_GameController* pad, const PadButtonRow& row) {
    // A row names either a button or a trigger, so the one that is not set decides which question
    // SDL is asked.
    return row.button != kNoPadButton ? SDL_GameControllerHasButton(pad, row.button)
                                      : SDL_GameControllerHasAxis(pad, row.trigger);
}

bool PadHolds(SDL_GameController* pad, const PadButtonRow& row) {
    // The comparison is strict: a trigger at 16384 is still released, at 16385 it is held.
    return row.button != kNoPadButton ? SDL_GameControllerGetButton(pad, row.button) != 0
                                      : SDL_GameControllerGetAxis(pad, row.trigger) > kTriggerHeld;
}

// Sets only the buttons that are held and clears none, so the caller must pass a fresh state, as
// Read does.
void ReadPad(SDL_GameController* pad, JoystickState& state) {
    auto held = [pad](SDL_GameControllerButton button) { return SDL_GameControllerGetButton(pad, button) != 0; };
    const bool up = held(SDL_CONTROLLER_BUTTON_DPAD_UP), down = held(SDL_CONTROLLER_BUTTON_DPAD_DOWN);
    const bool left = held(SDL_CONTROLLER_BUTTON_DPAD_LEFT), right = held(SDL_CONTROLLER_BUTTON_DPAD_RIGHT);
    // A raw reading of 10000 scales to 305, which the dead zone turns into 0, so the D-pad
    // decides; pushed left, it gives -1000.
    state.x = OrDirection(ScaleJoystickAxis(SDL_GameControllerGetAxis(pad, SDL_CONTROLLER_AXIS_LEFTX)), left, right);
    state.y = OrDirection(ScaleJoystickAxis(SDL_GameControllerGetAxis(pad, SDL_CONTROLLER_AXIS_LEFTY)), up, down);
    // Table numbers start at 1 and the state's indexes at 0: Start, number 10, lands in
    // buttons[9].
    for (const PadButtonRow& row : kPadButtons)
        if (PadHolds(pad, row)) state.buttons[static_cast<size_t>(row.number - 1)] = kDown;
    // The menu directions come from the D-pad alone; the left stick changes only x and y.
    uint8_t menu = 0;
    if (up) menu |= kPadUp;
    if (down) menu |= kPadDown;
    if (left) menu |= kPadLeft;
    if (right) menu |= kPadRight;
    if (held(SDL_CONTROLLER_BUTTON_A)) menu |= kPadAccept;
    if (held(SDL_CONTROLLER_BUTTON_B)) menu |= kPadBack;
    if (held(SDL_CONTROLLER_BUTTON_START)) menu |= kPadStart;
    if (held(SDL_CONTROLLER_BUTTON_BACK)) menu |= kPadSelect;
    state.menu = menu;
}

void ReadPlainJoystick(SDL_Joystick* joystick, JoystickState& state) {
    const int axes = SDL_JoystickNumAxes(joystick);
    // An axis the device lacks reads as centred, which still lets the hat steer below.
    state.x = axes > 0 ? ScaleJoystickAxis(SDL_JoystickGetAxis(joystick, 0)) : 0;
    state.y = axes > 1 ? ScaleJoystickAxis(SDL_JoystickGetAxis(joystick, 1)) : 0;
    if (SDL_JoystickNumHats(joystick) > 0) {
        // The hat is a set of bits, so a diagonal such as left and up moves both axes.
        const Uint8 hat = SDL_JoystickGetHat(joystick, 0);
        state.x = OrDirection(state.x, hat & SDL_HAT_LEFT, hat & SDL_HAT_RIGHT);
        state.y = OrDirection(state.y, hat & SDL_HAT_UP, hat & SDL_HAT_DOWN);
    }
    // Buttons past the 32nd are ignored. SDL answers a negative count on an error, and the loop
    // then does not run.
    const int buttons = std::min(SDL_JoystickNumButtons(joystick), kButtons);
    for (int button = 0; button < buttons; ++button)
        if (SDL_JoystickGetButton(joystick, button)) state.buttons[static_cast<size_t>(button)] = kDown;
}

}  // namespace

std::string UserPadMappingFile() {
    const char* config = std::getenv("XDG_CONFIG_HOME");
    std::string folder;
    // Only an absolute path counts; a relative XDG_CONFIG_HOME is treated as if it were not set,
    // and HOME is tried.
    if (config && config[0] == '/') {
        folder = config;
    } else {
        const char* home = std::getenv("HOME");
        if (!home || home[0] != '/') return "";
        folder = std::string(home) + "/.config";
    }
    return folder + "/krombit-quorvane/gamecontrollerdb.txt";
}

SdlJoysticks::SdlJoysticks(const std::string& mappingFile) {
    // No SDL window exists, so SDL must not wait for one to have the focus.
    SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
    // SDL would turn SIGINT and SIGTERM into quit events that nobody reads,
    // and the program could then not be ended from outside.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    // SDL takes SDL_GAMECONTROLLERCONFIG itself as the subsystem starts.
    started_ = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
    if (!started_) return;
    // Update looks at the devices itself, so none of their events is
    // queued: nobody would take them out of SDL's queue.
    SDL_JoystickEventState(SDL_IGNORE);
    SDL_GameControllerEventState(SDL_IGNORE);
    // A missing or unreadable file adds nothing.
    if (!mappingFile.empty()) SDL_GameControllerAddMappingsFromFile(mappingFile.c_str());
}

SdlJoysticks::~SdlJoysticks() {
    if (!started_) return;
    // The devices have to be closed before the subsystem they belong to is shut down.
    for (Device& device : open_) CloseDevice(device);
    SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

uint32_t SdlJoysticks::Update() {
    if (!started_) return plugging_;
    SDL_JoystickUpdate();
    // SDL numbers every device it finds anew, upwards: a device that came
    // raises the newest number, one that went without another coming
    // lowers the count.
    const int count = std::max(SDL_NumJoysticks(), 0);
    // Starts below SDL's instance numbers, which begin at 0, so having no devices matches the
    // initial seenNewest_.
    int32_t newest = -1;
    for (int index = 0; index < count; ++index) newest = std::max(newest, SDL_JoystickGetDeviceInstanceID(index));
    // Both values are needed. With instances 0 and 1, replugging the second between two calls
    // leaves the count at 2 but raises the newest to 2; unplugging the first lowers only the
    // count.
    if (count != seenCount_ || newest != seenNewest_) {
        seenCount_ = count;
        seenNewest_ = newest;
        ++plugging_;
    }
    return plugging_;
}

std::vector<JoystickInfo> SdlJoysticks::List() {
    std::vector<JoystickInfo> list;
    if (!started_) return list;
    const int count = std::max(SDL_NumJoysticks(), 0);
    for (int index = 0; index < count; ++index) {
        JoystickInfo info;
        const char* name = SDL_JoystickNameForIndex(index);
        // SDL may answer null for a device without a name, which a std::string must not be built
        // from.
        info.name = name ? name : "";
        info.identity = IdentityOf(index);
        list.push_back(std::move(info));
    }
    return list;
}

// SDL's indexes shift as devices come and go, so the index is searched anew for each call and not
// stored; only the identity lasts.
int SdlJoysticks::IndexOf(const std::array<uint8_t, 16>& identity) const {
    if (!started_) return -1;
    const int count = std::max(SDL_NumJoysticks(), 0);
    for (int index = 0; index < count; ++index)
        if (IdentityOf(index) == identity) return index;
    return -1;
}

SdlJoysticks::Device SdlJoysticks::OpenIndex(int index) {
    Device device;
    if (SDL_IsGameController(index)) {
        device.pad = SDL_GameControllerOpen(index);
        // This joystick belongs to the opened controller and must not be closed by itself;
        // CloseDevice relies on pad being set to tell the two cases apart.
        if (device.pad) device.joystick = SDL_GameControllerGetJoystick(device.pad);
    }
    // A pad whose mapping does not open is still the joystick it is.
    if (!device.joystick) device.joystick = SDL_JoystickOpen(index);
    return device;
}

void SdlJoysticks::CloseDevice(Device& device) {
    if (device.pad)
        SDL_GameControllerClose(device.pad);
    else if (device.joystick)
        SDL_JoystickClose(device.joystick);
    // A null joystick is what marks a slot as free for Open and as closed for OpenDevice.
    device = Device{};
}

// The common check for Close, Read and Rumble: a negative, too large or already closed handle
// gives null.
const SdlJoysticks::Device* SdlJoysticks::OpenDevice(int handle) const {
    if (handle < 0 || static_cast<size_t>(handle) >= open_.size() || !open_[handle].joystick) return nullptr;
    return &open_[handle];
}

JoystickFeatures SdlJoysticks::Features(const std::array<uint8_t, 16>& identity) {
    JoystickFeatures features;
    const int index = IndexOf(identity);
    if (index < 0) return features;
    Device device = OpenIndex(index);
    if (!device.joystick) return features;
    if (device.pad) {
        const SDL_GameControllerType type = SDL_GameControllerGetType(device.pad);
        // Lists just the buttons this pad has, under the same zero-based numbers that ReadPad
        // fills, so a number picked from here matches the state read later.
        for (const PadButtonRow& row : kPadButtons)
            if (PadHas(device.pad, row)) features.buttons.push_back({row.number - 1, LabelOf(row, type)});
    } else {
        // The lower bound turns SDL's negative error answer into no buttons.
        const int buttons = std::clamp(SDL_JoystickNumButtons(device.joystick), 0, kButtons);
        for (int button = 0; button < buttons; ++button)
            features.buttons.push_back({button, "Button " + std::to_string(button + 1)});
    }
    // Has to be asked while the device is still open.
    features.rumble = SDL_JoystickHasRumble(device.joystick);
    // SDL counts the openings of a device: one the game holds stays open.
    CloseDevice(device);
    return features;
}

int SdlJoysticks::Open(const std::array<uint8_t, 16>& identity) {
    const int index = IndexOf(identity);
    if (index < 0) return -1;
    // Opening the same identity twice gives two handles; SDL counts the openings, so each needs
    // its own Close.
    const Device device = OpenIndex(index);
    if (!device.joystick) return -1;
    // Takes the first closed slot, so a handle may come back for another device after Close.
    for (size_t handle = 0; handle < open_.size(); ++handle)
        if (!open_[handle].joystick) {
            open_[handle] = device;
            return static_cast<int>(handle);
        }
    open_.push_back(device);
    return static_cast<int>(open_.size()) - 1;
}

void SdlJoysticks::Close(int handle) {
    // Closing a handle twice does nothing the second time, as long as Open has not given it out
    // again.
    if (OpenDevice(handle)) CloseDevice(open_[handle]);
}

bool SdlJoysticks::Read(int handle, JoystickState& state) {
    const Device* device = OpenDevice(handle);
    // An unplugged device makes the read fail and leaves state untouched, but its handle stays
    // taken until Close.
    if (!device || !SDL_JoystickGetAttached(device->joystick)) return false;
    state = JoystickState{};
    if (device->pad)
        ReadPad(device->pad, state);
    else
        ReadPlainJoystick(device->joystick, state);
    return true;
}

void SdlJoysticks::Rumble(int handle, int strength, uint32_t milliseconds) {
    const Device* device = OpenDevice(handle);
    if (!device) return;
    // Maps percent to SDL's 16-bit strength: 50 gives 32767 and 100 gives 65535, while 150 is
    // first cut to 100. Both motors get the same value.
    const Uint16 motor = static_cast<Uint16>(std::clamp(strength, 0, 100) * 0xFFFF / 100);
    // SDL stops the motors itself once the time is over; a pad without
    // motors answers an error, which changes nothing.
    SDL_JoystickRumble(device->joystick, motor, motor, milliseconds);
}

}  // namespace platform
