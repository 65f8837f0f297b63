/*
 * Parse turns a text script into steps, each an input over a range of frames, and Apply feeds the
 * steps of one frame into a headless machine. MoveCursorTo keeps a list of the steps live around
 * that frame, so Apply need not go through the whole script. Keys and mouse buttons go out as
 * presses and releases, found by comparing the frame with the one before it, which is why frames
 * should be applied one after another. AttachJoysticks prepares the joysticks the script names and
 * belongs before the first Apply.
 */
#include "app/input_script.h"

#include <algorithm>
#include <array>
#include <sstream>

namespace {

// Reads "5" as 5 to 5 and "5-9" as 5 to 9, both ends included. stoi throws when there is no
// number, as in "-5" or "5-", and the count of characters used catches leftovers such as "5x".
// Frames start at 1 and a range cannot run backwards.
bool ReadRange(const std::string& word, int& from, int& to) {
    const size_t dash = word.find('-');
    try {
        size_t used = 0;
        from = std::stoi(word.substr(0, dash), &used);
        if (used != (dash == std::string::npos ? word.size() : dash)) return false;
        to = from;
        if (dash != std::string::npos) {
            const std::string rest = word.substr(dash + 1);
            to = std::stoi(rest, &used);
            if (used != rest.size()) return false;
        }
    } catch (...) {
        return false;
    }
    return from >= 1 && to >= from;
}

bool OutOf(int value, int most) { return value < -most || value > most; }

bool Held(const cInputStep& step, int frame) { return frame >= step.from && frame <= step.to; }

}  // namespace

cInputScript cInputScript::Parse(const std::string& text) {
    cInputScript script;
    std::istringstream lines(text);
    std::string line;
    int number = 0;
    while (std::getline(lines, line)) {
        ++number;
        if (const size_t hash = line.find('#'); hash != std::string::npos) line.erase(hash);
        std::istringstream words(line);
        std::string range, kind;
        if (!(words >> range)) continue;
        cInputStep step{};
        std::string why;  // a number that was read but is out of range
        bool ok = ReadRange(range, step.from, step.to) && static_cast<bool>(words >> kind);
        if (ok && kind == "key") {
            step.kind = cInputStep::Kind::Key;
            // Apply uses the code as an index into arrays of 256, so the range has to be checked
            // here.
            ok = static_cast<bool>(words >> step.a) && step.a >= 0 && step.a <= 255;
        } else if (ok && kind == "mouse") {
            step.kind = cInputStep::Kind::Mouse;
            ok = static_cast<bool>(words >> step.a >> step.b);
            if (ok && !(words >> step.buttons)) step.buttons = 0;
            if (ok && (OutOf(step.a, kMostMouseCounts) || OutOf(step.b, kMostMouseCounts)))
                why = "a mouse moves at most 10000 counts a frame";
        } else if (ok && kind == "joystick") {
            step.kind = cInputStep::Kind::Joystick;
            ok = static_cast<bool>(words >> step.slot >> step.a >> step.b) && step.slot >= 0 && step.slot < 4;
            if (ok && !(words >> step.buttons)) step.buttons = 0;
            if (ok && (OutOf(step.a, kMostJoystickAxis) || OutOf(step.b, kMostJoystickAxis)))
                why = "a joystick axis reaches from -1000 to 1000";
        } else if (ok && (kind == "unplug" || kind == "plug")) {
            step.kind = kind == "plug" ? cInputStep::Kind::Plug : cInputStep::Kind::Unplug;
            // Plugging is a single event, so a range such as "5-9" is refused.
            ok = static_cast<bool>(words >> step.slot) && step.slot >= 0 && step.slot < 4 && step.from == step.to;
        } else if (ok && kind == "message") {
            step.kind = cInputStep::Kind::Message;
            ok = static_cast<bool>(words >> step.a) && step.from == step.to;
        } else {
            ok = false;
        }
        // One bad line drops the whole script, so no part of it is played; the message shows the
        // line with its # comment already cut off.
        if (!ok || !why.empty()) {
            script.error = "input script line " + std::to_string(number) +
                           (why.empty() ? " cannot be read: " : ": " + why + ": ") + line;
            script.steps.clear();
            return script;
        }
        script.steps.push_back(step);
    }
    return script;
}

namespace {

// Joysticks are attached in order with no gaps, so slot 2 on a machine with none attaches three.
void AttachUpTo(int slot, platform::HeadlessMachine& machine) {
    while (machine.joysticks.Count() <= slot)
        machine.joysticks.Attach("Scripted joystick " + std::to_string(machine.joysticks.Count() + 1),
                                 static_cast<uint8_t>(machine.joysticks.Count() + 1));
}

bool Plugging(const cInputStep& step) {
    return step.kind == cInputStep::Kind::Unplug || step.kind == cInputStep::Kind::Plug;
}

}  // namespace

// Finds the earliest plug or unplug step of each slot. Where that is a plug, the joystick has to
// start out unplugged for the step to change anything; otherwise it starts attached.
void cInputScript::AttachJoysticks(platform::HeadlessMachine& machine) const {
    std::array<const cInputStep*, 4> firstPlugging{};
    for (const cInputStep& step : steps) {
        if (step.kind != cInputStep::Kind::Joystick && !Plugging(step)) continue;
        AttachUpTo(step.slot, machine);
        const cInputStep*& first = firstPlugging[static_cast<size_t>(step.slot)];
        if (Plugging(step) && (!first || step.from < first->from)) first = &step;
    }
    for (int slot = 0; slot < 4; ++slot)
        if (firstPlugging[slot] && firstPlugging[slot]->kind == cInputStep::Kind::Plug) machine.joysticks.Unplug(slot);
}

void cInputScript::MoveCursorTo(int frame) const {
    cCursor& c = cursor_;
    // A step is live from its first frame to the one after its last: that
    // frame's releases compare with it.
    auto over = [&](uint32_t i) { return steps[i].to < frame - 1; };
    // The count of steps is the only sign that the index is out of date, so steps must not be
    // edited in place once frames are being applied.
    if (c.indexed != steps.size() || c.byStart.size() != steps.size()) {
        c = cCursor{};
        c.byStart.resize(steps.size());
        for (uint32_t i = 0; i < steps.size(); ++i) c.byStart[i] = i;
        std::stable_sort(c.byStart.begin(), c.byStart.end(),
                         [&](uint32_t a, uint32_t b) { return steps[a].from < steps[b].from; });
        c.indexed = steps.size();
    }
    if (frame != c.frame + 1) {
        // Not the next frame: the live steps are found again from the start.
        c.live.clear();
        c.nextStart = 0;
    }
    const size_t before = c.live.size();
    // After a jump this also takes in steps that ended long ago; the erase below drops them.
    while (c.nextStart < c.byStart.size() && steps[c.byStart[c.nextStart]].from <= frame)
        c.live.push_back(c.byStart[c.nextStart++]);
    // In the script's order, as a whole pass over it would take them: the
    // later of two joystick states of a frame wins, messages come in turn.
    if (c.live.size() != before) std::sort(c.live.begin(), c.live.end());
    // A step 5-8 is still live at frame 9, where its key is released, and goes at frame 10, since
    // 8 < 9.
    std::erase_if(c.live, over);
    c.frame = frame;
}

// A key step 5-8 is pressed at frame 5 and released at frame 9. Both are judged from the script
// alone, not from what the machine currently holds down.
void cInputScript::Apply(int frame, platform::HeadlessMachine& machine) const {
    MoveCursorTo(frame);
    const uint32_t now = machine.clock.Milliseconds();
    std::array<bool, 256> before{}, after{};
    uint32_t mouseBefore = 0, mouseAfter = 0;
    for (const uint32_t index : cursor_.live) {
        const cInputStep& step = steps[index];
        switch (step.kind) {
            case cInputStep::Kind::Key:
                // Steps for the same key are merged before presses are worked out: with 5-8 and
                // 9-12 the key simply stays down at frame 9.
                before[step.a] = before[step.a] || Held(step, frame - 1);
                after[step.a] = after[step.a] || Held(step, frame);
                break;
            case cInputStep::Kind::Mouse:
                if (Held(step, frame - 1)) mouseBefore |= step.buttons;
                if (Held(step, frame)) {
                    mouseAfter |= step.buttons;
                    machine.mouse.Move(step.a, step.b);
                }
                break;
            case cInputStep::Kind::Joystick:
                if (Held(step, frame)) {
                    AttachUpTo(step.slot, machine);
                    platform::JoystickState state;
                    state.x = step.a;
                    state.y = step.b;
                    // Bit i of the mask becomes entry i: a mask of 5 sets entries 0 and 2 to 0x80.
                    for (int i = 0; i < 32; ++i) state.buttons[i] = (step.buttons >> i) & 1 ? 0x80 : 0;
                    machine.joysticks.SetState(step.slot, state);
                }
                break;
            case cInputStep::Kind::Message:
                if (frame == step.from) machine.messageQueue.PostKey(step.a);
                break;
            case cInputStep::Kind::Unplug:
            case cInputStep::Kind::Plug:
                if (frame != step.from) break;
                AttachUpTo(step.slot, machine);
                if (step.kind == cInputStep::Kind::Plug)
                    machine.joysticks.Plug(step.slot);
                else
                    machine.joysticks.Unplug(step.slot);
                break;
        }
    }
    for (int code = 0; code < 256; ++code) {
        if (after[code] && !before[code]) machine.keyboard.Press(static_cast<uint8_t>(code), now);
        if (before[code] && !after[code]) machine.keyboard.Release(static_cast<uint8_t>(code), now);
    }
    // Only the lowest four bits of the masks reach the mouse.
    for (int button = 0; button < 4; ++button) {
        const bool was = (mouseBefore >> button) & 1, is = (mouseAfter >> button) & 1;
        if (is && !was) machine.mouse.Press(button, now);
        if (was && !is) machine.mouse.Release(button, now);
    }
}
