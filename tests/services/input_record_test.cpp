/*
 * Checks the byte forms of players' input and of a game's setup, as well as the trimming of input
 * to what a setup's controllers can give. Values are encoded, measured, decoded and compared with
 * the originals. Hand-made bytes then show that the decoders refuse whatever the encoders would
 * not write. That strictness gives each input a single form.
 */
#include "services/input_record.h"

#include <gtest/gtest.h>

#include <vector>

#include "services/game_setup.h"

namespace {

// Takes plain ints so that the tables need no casts; the values must fit in 16 bits. The noDevice
// flag keeps its default.
cParticipantInput Input(uint8_t buttons, int dx = 0, int dy = 0) {
    return {buttons, static_cast<int16_t>(dx), static_cast<int16_t>(dy)};
}

cParticipantInput NoPad() {
    cParticipantInput input;
    input.noDevice = true;
    return input;
}

TEST(InputRecord, AParticipantTakesAByteUnlessTheMouseMovesOrThePadIsMissing) {
    // Input with buttons alone is one byte. Otherwise a second byte says what follows, and each
    // motion that is not zero adds a zigzag varint. So 63 becomes 126 and fits in one byte, while
    // 64 becomes 128 and needs two; -300 and 300 become 599 and 600, which makes 2 + 2 + 2 = 6
    // bytes.
    const struct {
        cParticipantInput input;
        size_t bytes;
    } cases[] = {
        {Input(0), 1},
        {Input(kInputLeft | kInputFire | kInputJetpack | kInputMine), 1},
        {Input(kInputPrimary, 3, -2), 4},
        {Input(kInputPrimary, 3), 3},
        {Input(0, -300, 300), 6},
        {Input(kInputSecondary, 0, 63), 3},
        {Input(kInputSecondary, 0, 64), 4},
        {NoPad(), 2},
    };
    for (const auto& c : cases) {
        std::vector<uint8_t> out;
        cByteWriter writer(out);
        EncodeParticipantInput(c.input, writer);
        EXPECT_EQ(out.size(), c.bytes);
        EXPECT_LE(out.size(), kMostParticipantBytes);
        cByteReader in(out.data(), out.size());
        cParticipantInput back;
        ASSERT_TRUE(DecodeParticipantInput(in, back));
        EXPECT_EQ(back, c.input);
        // The decoder must use up exactly what was written, since in a record the next participant
        // follows without a separator.
        EXPECT_TRUE(in.AtEnd());
    }
}

TEST(InputRecord, EveryInputHasOneFormOnly) {
    // The bit 0x80 in the first byte announces the second, where 0x01 stands for sideways motion,
    // 0x02 for up and down and 0x04 for a missing pad. Zero motion must be left out and not
    // written as 0, or the same input would have two forms.
    const std::vector<std::vector<uint8_t>> bad = {
        {0x80, 0x00},              // something said to follow, but nothing
        {0x80, 0x08},              // something nobody knows
        {0x80, 0x01, 0x00},        // sideways motion of nothing
        {0x80, 0x02, 0xDA, 0x04},  // beyond 300 counts (zigzag of 301)
        {0x81, 0x04},              // a button held on a missing pad
        {0x80, 0x05, 0x02},        // a missing pad that moves
        {0x81, 0x03, 0x02},        // cut off
        {0x81},
        {},
    };
    for (const std::vector<uint8_t>& bytes : bad) {
        cByteReader in(bytes.data(), bytes.size());
        cParticipantInput input;
        EXPECT_FALSE(DecodeParticipantInput(in, input)) << bytes.size();
    }
}

TEST(InputRecord, AWholeRecordCarriesItsCommandsAndTheParticipantsAsked) {
    cInputRecord record;
    record.commands = kCommandPause | kCommandEscape;
    record.participants[1] = Input(kInputUp);
    record.participants[3] = Input(kInputPrimary, -7, 9);
    std::vector<uint8_t> out;
    cByteWriter writer(out);
    // The mask 0b1010 asks for slots 1 and 3. It is not written into the bytes, so the decoder has
    // to be given the same one. The size is one byte of commands, one for slot 1 and four for slot
    // 3, whose motions -7 and 9 take a byte each.
    EncodeInputRecord(record, 0b1010, writer);
    EXPECT_EQ(out.size(), 1u + 1 + 4);
    cByteReader in(out.data(), out.size());
    cInputRecord back;
    ASSERT_TRUE(DecodeInputRecord(in, 0b1010, back));
    EXPECT_EQ(back, record);
    const std::vector<uint8_t> unknown = {0x08};
    cByteReader bad(unknown.data(), unknown.size());
    EXPECT_FALSE(DecodeInputRecord(bad, 0, back)) << "a command nobody knows";
}

TEST(InputRecord, TheWorldSeesOnlyWhatTheSetupsControllersCanGive) {
    cGameSetup setup;
    setup.participants = {{0, eControllerKind::Keyboard, "K"},
                          {3, eControllerKind::Mouse, "M"},
                          {4, eControllerKind::Joystick, "J"},
                          {5, eControllerKind::None, "N"}};
    cInputRecord record;
    record.commands = 0xFF;
    // Each slot gets more than any controller can give: all eight button bits and motion beyond
    // the limit.
    for (cParticipantInput& p : record.participants) p = Input(0xFF, 500, -500);
    cInputRecord fitted = FitInputToSetup(setup, record);
    EXPECT_EQ(fitted.commands, kCommands);
    // A key set keeps six buttons and no motion, a mouse three buttons and motion held to the
    // limit, a joystick seven buttons and no motion.
    EXPECT_EQ(fitted.participants[0], Input(0x3F));
    EXPECT_EQ(fitted.participants[3], Input(0x07, kMostMouseMotion, -kMostMouseMotion));
    EXPECT_EQ(fitted.participants[4], Input(0x7F));
    // Slot 5 has a participant without a controller and the others have no participant at all;
    // both come out as no input.
    for (int slot : {1, 2, 5, 6, 7}) EXPECT_EQ(fitted.participants[slot], Input(0)) << slot;

    for (cParticipantInput& p : record.participants) p.noDevice = true;
    fitted = FitInputToSetup(setup, record);
    EXPECT_EQ(fitted.participants[4], NoPad()) << "a missing pad holds nothing";
    EXPECT_EQ(fitted.participants[0], Input(0x3F)) << "only a joystick can be missing";
    EXPECT_EQ(fitted.participants[3], Input(0x07, kMostMouseMotion, -kMostMouseMotion));
}

TEST(GameSetup, ASetupComesBackAsWrittenAndABadOneSaysWhy) {
    cGameSetup setup;
    setup.level = "TYPE=KROMBIT LEVEL;";
    setup.seed = 0xFEEDF00D;
    setup.startScroll = kMostStartScroll;
    setup.options = kOptionNoParallax | kOptionRisingWater;
    setup.participants = {{1, eControllerKind::Keyboard, "Sorla"}, {7, eControllerKind::None, "Carum"}};
    std::vector<uint8_t> out;
    cByteWriter writer(out);
    EncodeGameSetup(setup, writer);
    cByteReader in(out.data(), out.size());
    cGameSetup back;
    const char* why = "";
    ASSERT_TRUE(DecodeGameSetup(in, back, &why)) << why;
    EXPECT_EQ(back, setup);
    // Slots 1 and 7 set bits 1 and 7.
    EXPECT_EQ(back.ParticipantMask(), 0b10000010);

    const struct {
        const char* what;
        // The offset of the byte to spoil. Options are at 0, the seed at 1 to 4, the scroll at 5
        // to 7 and the count at 8. The first participant has its slot at 9, its controller at 10,
        // its name's length at 11 and "Sorla" at 12 to 16, so the second one's slot is at 17.
        size_t at;
        uint8_t value;
        const char* why;
    } cases[] = {
        {"an option nobody knows", 0, 0x10, "its setup has options this version does not know"},
        {"a view beyond the top", 5, 0xFF, "its setup starts the view beyond the top of the level"},
        {"nine participants", 8, 9, "it has more than eight participants"},
        {"slots out of order", 17, 0, "its participants' places are out of order"},
        {"a mouse in a key set's slot", 10, static_cast<uint8_t>(eControllerKind::Mouse),
         "a participant's controller does not fit its place"},
        {"a long name", 11, 16, "a participant's name is too long or cut off"},
    };
    for (const auto& c : cases) {
        std::vector<uint8_t> bad = out;
        bad[c.at] = c.value;
        if (c.at == 5) bad[6] = 0xFF;  // a scroll of several bytes
        cByteReader badIn(bad.data(), bad.size());
        EXPECT_FALSE(DecodeGameSetup(badIn, back, &why)) << c.what;
        EXPECT_STREQ(why, c.why) << c.what;
    }
    // No shorter beginning of a setup may pass for a whole one, not even the empty one at cut 0.
    for (size_t cut = 0; cut < out.size(); ++cut) {
        cByteReader short_(out.data(), cut);
        EXPECT_FALSE(DecodeGameSetup(short_, back, &why)) << "cut at " << cut;
    }
}

}  // namespace
