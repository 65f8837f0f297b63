/*
 * Holds input to what a game's participants can give, and writes and reads the setup itself as
 * bytes. The slot ties these together: it picks a participant's place in the input record, its bit
 * in the mask and the controller kind it may have. Encoding checks nothing, while decoding refuses
 * a setup that breaks the rules, so a setup must keep them before it is written.
 */
#include "services/game_setup.h"

#include <algorithm>

#include "services/input_record.h"

eControllerKind ControllerKindOfSlot(int slot) {
    if (slot >= 0 && slot < 3) return eControllerKind::Keyboard;
    if (slot == 3) return eControllerKind::Mouse;
    if (slot > 3 && slot < kMostParticipants) return eControllerKind::Joystick;
    return eControllerKind::None;
}

// Starts from a record at rest and copies in just what each participant's kind allows, so slots
// outside the setup stay at rest. Fitting a fitted record again changes nothing.
cInputRecord FitInputToSetup(const cGameSetup& setup, const cInputRecord& record) {
    cInputRecord fitted;
    fitted.commands = record.commands & kCommands;
    for (const cParticipantSetup& p : setup.participants) {
        if (p.slot < 0 || p.slot >= kMostParticipants) continue;
        const cParticipantInput& in = record.participants[static_cast<size_t>(p.slot)];
        cParticipantInput& out = fitted.participants[static_cast<size_t>(p.slot)];
        switch (p.kind) {
            case eControllerKind::Keyboard:
                out.buttons = in.buttons & (kInputLeft | kInputRight | kInputUp | kInputDown | kInputFire | kInputJetpack);
                break;
            case eControllerKind::Joystick:
                // A missing pad holds nothing.
                out.noDevice = in.noDevice;
                out.buttons = in.noDevice ? 0 : in.buttons & kInputButtons;
                break;
            case eControllerKind::Mouse:
                out.buttons = in.buttons & (kInputPrimary | kInputSecondary | kInputDoubleClick);
                // Motion of 450 becomes 300, and -450 becomes -300. Clamping is done in int
                // because the limits are int and the fields int16_t.
                out.dx = static_cast<int16_t>(std::clamp<int>(in.dx, -kMostMouseMotion, kMostMouseMotion));
                out.dy = static_cast<int16_t>(std::clamp<int>(in.dy, -kMostMouseMotion, kMostMouseMotion));
                break;
            case eControllerKind::None: break;
        }
    }
    return fitted;
}

// Participants in slots 0 and 3 give 0x09. Slots out of range are left out, as the shift needs a
// valid bit.
uint8_t cGameSetup::ParticipantMask() const {
    uint8_t mask = 0;
    for (const cParticipantSetup& p : participants)
        if (p.slot >= 0 && p.slot < kMostParticipants) mask = static_cast<uint8_t>(mask | 1u << p.slot);
    return mask;
}

void EncodeGameSetup(const cGameSetup& setup, cByteWriter& out) {
    out.U8(setup.options);
    out.U32(setup.seed);
    // A negative scroll would turn into a huge number here, which DecodeGameSetup refuses.
    out.Varint(static_cast<uint32_t>(setup.startScroll));
    out.U8(static_cast<uint8_t>(setup.participants.size()));
    for (const cParticipantSetup& p : setup.participants) {
        out.U8(static_cast<uint8_t>(p.slot));
        out.U8(static_cast<uint8_t>(p.kind));
        out.Text(p.name);
    }
    out.Text(setup.level);
}

// Reads the fields in the order EncodeGameSetup wrote them. On failure setup keeps what was read
// so far and must not be used; on success why is left untouched.
bool DecodeGameSetup(cByteReader& in, cGameSetup& setup, const char** why) {
    auto fail = [why](const char* text) {
        *why = text;
        return false;
    };
    setup = cGameSetup{};
    uint64_t scroll = 0;
    uint8_t count = 0;
    if (!in.U8(setup.options) || !in.U32(setup.seed) || !in.Varint(scroll) || !in.U8(count))
        return fail("its setup is cut off");
    if (setup.options & ~kKnownOptions) return fail("its setup has options this version does not know");
    // Compared at full width before the cast: 4294967296 would otherwise shrink to 0 and pass.
    if (scroll > kMostStartScroll) return fail("its setup starts the view beyond the top of the level");
    setup.startScroll = static_cast<int32_t>(scroll);
    if (count > kMostParticipants) return fail("it has more than eight participants");
    int lastSlot = -1;
    for (int i = 0; i < count; ++i) {
        cParticipantSetup p;
        uint8_t slot = 0, kind = 0;
        std::string_view name;
        if (!in.U8(slot) || !in.U8(kind)) return fail("its setup is cut off");
        // Each slot must be above the one before, which also rules out duplicates: 0, 3, 3 fails
        // at the third. Starting lastSlot at -1 lets slot 0 through.
        if (slot >= kMostParticipants || slot <= lastSlot) return fail("its participants' places are out of order");
        // Slot 5 may hold None or Joystick, nothing else. This also keeps unknown kind bytes from
        // reaching the cast below.
        if (kind != static_cast<uint8_t>(eControllerKind::None) &&
            kind != static_cast<uint8_t>(ControllerKindOfSlot(slot)))
            return fail("a participant's controller does not fit its place");
        if (!in.Text(kMostNameBytes, name)) return fail("a participant's name is too long or cut off");
        p.slot = slot;
        p.kind = static_cast<eControllerKind>(kind);
        p.name.assign(name);
        setup.participants.push_back(std::move(p));
        lastSlot = slot;
    }
    std::string_view level;
    if (!in.Text(kMostLevelBytes, level)) return fail("its level is too large or cut off");
    setup.level.assign(level);
    return true;
}
