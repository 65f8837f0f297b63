#pragma once
// The machine without a screen, speakers or hands: a clock the caller
// advances, input the caller scripts, frames kept in memory, sounds that are
// silent but keep time, messages written to a log, settings held in memory.

#include <deque>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/platform.h"

namespace platform {

class VirtualClock : public Clock {
public:
    uint32_t Milliseconds() override { return now_; }
    void Advance(uint32_t milliseconds) { now_ += milliseconds; }
    void Set(uint32_t milliseconds) { now_ = milliseconds; }
    // Moves on by a sixtieth of a second: 16 or 17 ms, so that sixty of
    // them make a second exactly, as the frames of a 60 Hz screen do.
    void AdvanceFrame() {
        const uint64_t before = sixtieths_ * 1000 / 60;
        ++sixtieths_;
        now_ += static_cast<uint32_t>(sixtieths_ * 1000 / 60 - before);
    }

private:
    uint32_t now_ = 0;
    uint64_t sixtieths_ = 0;
};

class ScriptedKeyboard : public Keyboard {
public:
    bool Acquire() override { acquired_ = !failAcquire; return acquired_; }
    void Unacquire() override { acquired_ = false; }
    bool ReadState(std::array<uint8_t, 256>& state) override;
    int ReadEvents(KeyEvent* out, int max) override;

    // Presses or releases a key now: changes the snapshot and queues an event.
    void Press(uint8_t code, uint32_t milliseconds);
    void Release(uint8_t code, uint32_t milliseconds);
    // Makes the device lose its acquisition, as when the window loses focus.
    void Lose() { acquired_ = false; }
    bool failAcquire = false;

private:
    bool acquired_ = false;
    std::array<uint8_t, 256> state_{};
    std::deque<KeyEvent> events_;
};

class ScriptedMouse : public BufferedMouse {
public:
    bool Acquire() override { acquired_ = !failAcquire; return acquired_; }
    void Unacquire() override { acquired_ = false; }
    bool IsAcquired() const { return acquired_; }

    // Motion adds up until the game reads it, however much of it comes.
    void Move(int dx, int dy) {
        dx_ = SaturatingAdd(dx_, dx);
        dy_ = SaturatingAdd(dy_, dy);
    }
    void Press(int button, uint32_t milliseconds);
    void Release(int button, uint32_t milliseconds);
    void Lose() { acquired_ = false; }
    bool failAcquire = false;
};

// Devices stay where Attach put them, by index, while they are plugged in
// and pulled out; a device plugged in again has its identity and state back.
class ScriptedJoysticks : public Joysticks {
public:
    uint32_t Update() override { return plugging_; }
    std::vector<JoystickInfo> List() override;
    JoystickFeatures Features(const std::array<uint8_t, 16>& identity) override;
    int Open(const std::array<uint8_t, 16>& identity) override;
    void Close(int) override {}
    bool Read(int handle, JoystickState& state) override;
    void Rumble(int handle, int strength, uint32_t milliseconds) override;

    // Attaches a device with that many buttons (at most 32), plugged in;
    // returns its index, which its state is set by. The buttons are named
    // "Button 1" and on.
    int Attach(const std::string& name, uint8_t identityByte, int buttons = 32, bool rumble = false);
    void Unplug(int index);
    void Plug(int index);
    bool IsPlugged(int index) const { return devices_.at(index).plugged; }
    // Every device attached, plugged in or not.
    int Count() const { return static_cast<int>(devices_.size()); }
    void SetState(int index, const JoystickState& state) { devices_.at(index).state = state; }

    struct RumbleCall {
        int device;
        int strength;
        uint32_t milliseconds;
        bool operator==(const RumbleCall&) const = default;
    };
    std::vector<RumbleCall> rumbles;

private:
    struct Device {
        JoystickInfo info;
        JoystickState state;
        int buttons = 0;
        bool rumble = false;
        bool plugged = true;
    };
    int IndexOf(const std::array<uint8_t, 16>& identity) const;

    std::vector<Device> devices_;
    uint32_t plugging_ = 0;
};

class ScriptedMessageQueue : public MessageQueue {
public:
    bool Take(WindowMessage& message) override;
    void Post(WindowMessage message) { queue_.push_back(message); }
    void PostKey(int virtualKey) { Post({WindowMessage::Kind::KeyDown, virtualKey}); }

private:
    std::deque<WindowMessage> queue_;
};

class MemoryDisplay : public Display {
public:
    bool OpenWindow(int width, int height) override;
    bool OpenFullScreen(int width, int height) override;
    void Close() override { open_ = false; }
    bool IsOpen() const override { return open_; }
    void SetPalette(const Palette& palette) override { palette_ = palette; }
    void Present(const Surface8& frame) override;
    void PresentAgain() override {
        if (open_) ++presents_;
    }

    bool IsFullScreen() const { return fullScreen_; }
    const Surface8& LastFrame() const { return last_; }
    const Palette& CurrentPalette() const { return palette_; }
    int PresentCount() const { return presents_; }
    bool failOpen = false;

private:
    bool open_ = false;
    bool fullScreen_ = false;
    Surface8 last_;
    Palette palette_{};
    int presents_ = 0;
};

// Plays nothing, but a playing buffer's position moves on with the clock at
// the rate of its format, so that the game sees sounds start and end.
class SilentSoundDevice : public SoundDevice {
public:
    explicit SilentSoundDevice(Clock& clock) : clock_(clock) {}
    std::unique_ptr<SoundBuffer> CreateBuffer(const PcmFormat& format, const uint8_t* samples,
                                              uint32_t bytes) override;
    std::unique_ptr<SoundBuffer> Duplicate(const SoundBuffer& original) override;

private:
    Clock& clock_;
};

class RecordingMusic : public Music {
public:
    bool Open(const char* path) override;
    bool PlayFromStart() override;
    void Close() override { calls.push_back("close"); open_ = false; }
    void CloseAll() override { calls.push_back("close all"); open_ = false; }

    std::vector<std::string> calls;
    bool failOpen = false;

private:
    bool open_ = false;
};

class MessageLog : public Messages {
public:
    struct Entry {
        enum class Kind { Information, Warning, Stop } kind;
        std::string text;
    };
    void Information(std::string_view text) override { Add(Entry::Kind::Information, text); }
    void Warning(std::string_view text) override { Add(Entry::Kind::Warning, text); }
    void Stop(std::string_view text) override { Add(Entry::Kind::Stop, text); }

    std::vector<Entry> entries;
    bool echoToStderr = false;

private:
    void Add(Entry::Kind kind, std::string_view text);
};

class MemorySettings : public SettingsStore {
public:
    std::optional<int> ReadInt(std::string_view section, std::string_view name) override;
    std::optional<std::string> ReadString(std::string_view section, std::string_view name) override;
    std::optional<std::vector<uint8_t>> ReadBinary(std::string_view section, std::string_view name) override;
    void WriteInt(std::string_view section, std::string_view name, int value) override;
    void WriteString(std::string_view section, std::string_view name, std::string_view value) override;
    void WriteBinary(std::string_view section, std::string_view name, const std::vector<uint8_t>& value) override;
    std::string Flush() override {
        ++flushes;
        return flushFailure;
    }
    // What Flush answers: a store that cannot be written, for tests.
    std::string flushFailure;

    int flushes = 0;

private:
    struct Value {
        std::optional<int> integer;
        std::optional<std::string> text;
        std::optional<std::vector<uint8_t>> bytes;
    };
    std::map<std::string, Value> values_;
    static std::string KeyOf(std::string_view section, std::string_view name);
};

// All the headless seams together. Install() points gMachine at them.
struct HeadlessMachine {
    VirtualClock clock;
    MemoryDisplay display;
    ScriptedKeyboard keyboard;
    ScriptedMouse mouse;
    ScriptedJoysticks joysticks;
    ScriptedMessageQueue messageQueue;
    SilentSoundDevice sound{clock};
    RecordingMusic music;
    MessageLog messages;
    MemorySettings settings;

    void Install();
};

}  // namespace platform
