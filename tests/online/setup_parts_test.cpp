// What the host's setup messages and the inputs messages' records hold:
// each comes back as written, and what the writers never write is refused.

#include <gtest/gtest.h>

#include "online/setup_payload.h"
#include "online/slot_record.h"

namespace {

// Two players with a gap between them: the mouse in slot 0 and the keys in slot 5, the slots that
// Steps() fills. The level stays empty, since the game part does not carry it.
cGameSetup Game() {
    cGameSetup setup;
    setup.seed = 77;
    setup.options = kOptionRisingWater;
    setup.participants = {{0, eControllerKind::Mouse, "Mirel"}, {5, eControllerKind::Keyboard, "Sorla"}};
    return setup;
}

// Five steps, each set in full and not inherited: idle; the mouse moves; the same motion with Fire
// pressed; motion over and a pause while Fire is held; idle again. Step 2 repeats dx = 3, so only
// Fire counts as a change there.
std::vector<cInputRecord> Steps() {
    std::vector<cInputRecord> steps(5);
    steps[1].participants[0].dx = 3;
    steps[2].participants[0].dx = 3;
    steps[2].participants[5].buttons = kInputFire;
    steps[3].commands = kCommandPause;
    steps[3].participants[5].buttons = kInputFire;
    return steps;
}

TEST(SetupParts, EachPartComesBackAsWritten) {
    std::vector<uint8_t> bytes;
    EncodeLevelPart("tower", "TYPE=KROMBIT LEVEL;", bytes);
    std::string name, level;
    ASSERT_TRUE(DecodeLevelPart(bytes, name, level));
    EXPECT_EQ(name, "tower");
    EXPECT_EQ(level, "TYPE=KROMBIT LEVEL;");
    EXPECT_EQ(SetupPartOf(bytes), eSetupPart::Level);

    cGameSetup game = Game();
    // Set only to show that the encoder leaves it out; it is cleared again before the comparison.
    game.level = "not sent";
    EncodeGamePart(game, bytes);
    cGameSetup back;
    const char* why = nullptr;
    ASSERT_TRUE(DecodeGamePart(bytes, back, &why)) << why;
    game.level.clear();
    EXPECT_EQ(back, game);

    // Holds steps 600 to 604. The buffer still has the game part in it, and the size checked below
    // comes out only if the encoder replaces what was there.
    EncodeStepsPart(Game(), 600, Steps(), bytes);
    int32_t first = 0;
    std::vector<cInputRecord> steps;
    ASSERT_TRUE(DecodeStepsPart(bytes, Game(), first, steps));
    EXPECT_EQ(first, 600);
    EXPECT_EQ(steps, Steps());
    // The part, the first step and the count; a byte a step (two for the
    // one with commands); then only what changed: the mouse's motion in
    // three bytes and back in one, Fire on and off, the commands.
    EXPECT_EQ(bytes.size(), 1u + 2 + 1 + 6 + (3 + 1 + 1 + 1 + 1));
}

TEST(SetupParts, WhatTheWritersNeverWriteIsRefused) {
    std::vector<uint8_t> steps;
    EncodeStepsPart(Game(), 0, Steps(), steps);
    std::vector<uint8_t> level;
    EncodeLevelPart("tower", "TYPE=KROMBIT LEVEL;", level);
    // Alters one byte of a copy, so each case is one fault away from valid bytes. With first step
    // 0 in a single byte, the count is byte 2 and step 0's change bits are byte 3, where 0x02
    // means slot 1.
    const auto with = [](std::vector<uint8_t> bytes, size_t at, uint8_t value) {
        bytes[at] = value;
        return bytes;
    };
    std::vector<uint8_t> longer = steps;
    longer.push_back(0);
    const struct {
        const char* what;
        std::vector<uint8_t> bytes;
    } refused[] = {
        {"another part", with(steps, 0, 1)},
        {"no steps", with(steps, 2, 0)},
        {"more steps than the bytes hold", with(steps, 2, 100)},
        {"a change in a slot nobody plays", with(steps, 3, 0x02)},
        {"a change that changes nothing", with(steps, 3, 0x01)},
        {"bytes left over", longer},
        {"a level without a name", with(level, 1, 0)},
        {"a level name with a folder", with(level, 3, '/')},
    };
    // Both decoders must refuse each case, and no steps may be handed out, even when the fault
    // shows only after all five were read, as with the byte left over.
    for (const auto& c : refused) {
        int32_t first = 0;
        std::vector<cInputRecord> read;
        std::string name, text;
        EXPECT_FALSE(DecodeStepsPart(c.bytes, Game(), first, read) || DecodeLevelPart(c.bytes, name, text)) << c.what;
        EXPECT_TRUE(read.empty()) << c.what;
    }
    // A key set's player cannot move like a mouse.
    cGameSetup keys = Game();
    // The same bytes decode for Game(), but step 1 moves slot 0, so the reader depends on the
    // kinds in the setup.
    keys.participants[0].kind = eControllerKind::Keyboard;
    int32_t first = 0;
    std::vector<cInputRecord> read;
    EXPECT_FALSE(DecodeStepsPart(steps, keys, first, read));
}

TEST(SlotRecords, ARecordComesBackAsWrittenAndHasOneFormOnly) {
    // Buttons, motion of both signs and a command together, so every optional piece is written.
    cParticipantInput mouse;
    mouse.buttons = kInputPrimary;
    mouse.dx = -40;
    mouse.dy = 7;
    std::vector<uint8_t> bytes;
    EncodeSlotRecord(mouse, kCommandPause, bytes);
    cParticipantInput back;
    uint8_t commands = 0;
    ASSERT_TRUE(DecodeSlotRecord(bytes, back, commands));
    EXPECT_EQ(back, mouse);
    EXPECT_EQ(commands, kCommandPause);
    EncodeSlotRecord({kInputFire, 0, 0, false}, 0, bytes);
    EXPECT_EQ(bytes, std::vector<uint8_t>{kInputFire});

    const struct {
        const char* what;
        std::vector<uint8_t> bytes;
    } refused[] = {
        {"nothing", {}},
        {"a commands byte of none", {0x00, 0x00}},
        {"a command nobody knows", {0x00, 0x08}},
        {"two commands bytes", {0x00, 0x01, 0x01}},
        {"motion in a longer form", {0x80, 0x01, 0x82, 0x00}},
    };
    for (const auto& c : refused) EXPECT_FALSE(DecodeSlotRecord(c.bytes, back, commands)) << c.what;
}

}  // namespace
