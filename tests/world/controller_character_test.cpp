// The controllers steering real characters from the step's input record:
// what they read of the character and the operations they call land where
// they should.

#include <memory>

#include "world/controller.h"
#include "services/input_record.h"
#include "tests/world/character_fixture.h"

namespace {

// Puts a hero on a ledge and lets each test fill gStepInput by hand and then call Control
// directly, so no input device is read here.
class ControllerCharacterTest : public CharacterTest {
protected:
    void SetUp() override {
        CharacterTest::SetUp();
        Ledge(280, 1000);
        c = Hero(280, 1000);
        // These frames let the character settle on the ledge; the jump test asserts onGround
        // before it steers.
        Frames(c, 2);
    }
    void TearDown() override {
        cList::DeleteAll(gLists.controller);
        for (auto& icon : gAssets.icons) icon.reset();
        CharacterTest::TearDown();
    }
    // What participant asks for in this step.
    static void Hold(int participant, uint8_t buttons) { gStepInput.participants[participant].buttons = buttons; }

    cCharacter* c = nullptr;
};

TEST_F(ControllerCharacterTest, UpJumpsButFireAndUpShootUpward) {
    ASSERT_TRUE(c->onGround);
    cKeyboard keyboard(0);
    Hold(0, kInputUp);
    keyboard.Control(c);
    EXPECT_EQ(c->speedY, kJumpSpeed);
    EXPECT_EQ(c->shots, 0);

    Frames(c, 200);  // down again
    ASSERT_TRUE(c->onGround);
    Hold(0, kInputUp | kInputFire);
    keyboard.Control(c);
    EXPECT_EQ(c->shots, 1);
    EXPECT_EQ(c->speedY, cFixed()) << "no jump while firing";
}

TEST_F(ControllerCharacterTest, WalkingFollowsTheKey) {
    cKeyboard keyboard(1);
    Hold(1, kInputLeft);
    keyboard.Control(c);
    EXPECT_EQ(c->walkSpeed, -90);
    // Keyboard 1 reads only participants[1]: with its own mask at 0, participant 0's left key must
    // leave walkSpeed at 0.
    Hold(0, kInputLeft);  // another participant's keys
    Hold(1, 0);
    keyboard.Control(c);
    EXPECT_EQ(c->walkSpeed, 0);
}

TEST_F(ControllerCharacterTest, AStunnedCharacterIsNotSteered) {
    cKeyboard keyboard(0);
    // At tick T the stun runs to T + 10. After Ticks(10) the clock equals that limit, and the
    // strict comparison lets the character walk again.
    c->stunnedUntil = ReadTicks() + 10;
    Hold(0, kInputLeft);
    keyboard.Control(c);
    EXPECT_EQ(c->walkSpeed, 0);
    Ticks(10);
    keyboard.Control(c);
    EXPECT_EQ(c->walkSpeed, -90) << "stunned only while the ticks are before the stunned-until time";
}

TEST_F(ControllerCharacterTest, TheJoysticksJetpackButtonFliesOnlyWhileHeld) {
    cJoystick joystick(4);
    Hold(4, kInputJetpack);
    joystick.Control(c);
    EXPECT_EQ(c->jetpackOn, 1);
    Hold(4, 0);
    joystick.Control(c);
    EXPECT_EQ(c->jetpackOn, 0);
}

TEST_F(ControllerCharacterTest, TheMousePointerFollowsTheCharacter) {
    auto* bitmap = new cBMP("IN_GAME_POINTER", 9, 7, 254);
    bitmap->InsertFirst(&gImages.list);
    gAssets.icons[kInGamePointer] = std::make_unique<cImage>(bitmap);
    gAssets.icons[kInGamePointer]->originX = 4;
    gAssets.icons[kInGamePointer]->originY = 3;
    // The icon has to be in gAssets before this line, because the constructor takes its image from
    // there.
    cMouse mouse(3);
    EXPECT_EQ(mouse.image, gAssets.icons[kInGamePointer].get());
    EXPECT_EQ(mouse.surface, gSurfaces.playField);
    gStepInput.participants[3].dx = 150;
    gStepInput.participants[3].dy = -150;
    field->ClearDirty();
    mouse.Control(c);
    // The offsets are divided by 3: x gets 150 / 3 = 50, and y gets 20 - (-150 / 3) = 70, since y
    // grows upward. The left edge is 50 minus the image's originX of 4, giving 46.
    EXPECT_EQ(mouse.x, c->x + 50);
    EXPECT_EQ(mouse.y, c->y + 70);
    EXPECT_EQ(mouse.left, c->x + 46);
    EXPECT_TRUE(field->AnyDirty());
}

TEST_F(ControllerCharacterTest, EachParticipantGetsTheControllerOfItsSlot) {
    std::unique_ptr<cController> controllers[9];
    // Slots 0 to 2 give keyboards, 3 the mouse and 4 to 7 joysticks; 8 gives null, so the slot
    // check below stops before it.
    for (int p = 0; p < 9; ++p) controllers[p].reset(CreateController(p));
    for (int p = 0; p < 8; ++p) EXPECT_EQ(controllers[p]->slot, p);
    for (int p = 0; p < 3; ++p) EXPECT_NE(dynamic_cast<cKeyboard*>(controllers[p].get()), nullptr) << p;
    EXPECT_NE(dynamic_cast<cMouse*>(controllers[3].get()), nullptr);
    for (int p = 4; p < 8; ++p) EXPECT_NE(dynamic_cast<cJoystick*>(controllers[p].get()), nullptr) << p;
    EXPECT_EQ(controllers[8], nullptr);
}

}  // namespace
