// The controllers steering real characters: what they read of the
// character and the operations they call land where they should.

#include <memory>

#include "world/controller.h"
#include "input/devices.h"
#include "tests/world/character_fixture.h"

namespace {

constexpr uint8_t kLeft = 203, kUp = 200, kFire = 157;

class ControllerCharacterTest : public CharacterTest {
protected:
    void SetUp() override {
        CharacterTest::SetUp();
        StartInput();
        CreateMouseDevice();
        Ledge(280, 1000);
        c = Hero(280, 1000);
        Frames(c, 2);
    }
    void TearDown() override {
        ReleaseMouseDevice();
        EndInput();
        cList::DeleteAll(gLists.controller);
        for (auto& icon : gAssets.icons) icon.reset();
        CharacterTest::TearDown();
    }
    cCharacter* c = nullptr;
    uint32_t now = 50000;
};

TEST_F(ControllerCharacterTest, UpJumpsButFireAndUpShootUpward) {
    ASSERT_TRUE(c->onGround);
    cKeyboard keyboard(0);
    machine.keyboard.Press(kUp, now);
    keyboard.Control(c);
    EXPECT_EQ(c->speedY, kJumpSpeed);
    EXPECT_EQ(c->shots, 0);

    Frames(c, 200);  // down again
    ASSERT_TRUE(c->onGround);
    machine.keyboard.Press(kFire, now + 5000);
    keyboard.Control(c);
    EXPECT_EQ(c->shots, 1);
    EXPECT_EQ(c->speedY, cFixed()) << "no jump while firing";
}

TEST_F(ControllerCharacterTest, WalkingFollowsTheKey) {
    cKeyboard keyboard(0);
    machine.keyboard.Press(kLeft, now);
    keyboard.Control(c);
    EXPECT_EQ(c->walkSpeed, -90);
    machine.keyboard.Release(kLeft, now + 500);
    keyboard.Control(c);
    EXPECT_EQ(c->walkSpeed, 0);
}

TEST_F(ControllerCharacterTest, AStunnedCharacterIsNotSteered) {
    cKeyboard keyboard(0);
    c->stunnedUntil = ReadTicks() + 10;
    machine.keyboard.Press(kLeft, now);
    keyboard.Control(c);
    EXPECT_EQ(c->walkSpeed, 0);
    Ticks(10);
    keyboard.Control(c);
    EXPECT_EQ(c->walkSpeed, -90) << "stunned only while the ticks are before the stunned-until time";
}

TEST_F(ControllerCharacterTest, TheJoysticksJetpackButtonFliesOnlyWhileHeld) {
    ResetInputDevices();
    const int pad = machine.joysticks.Attach("Gamepad", 3);
    StartInput();
    cJoystick joystick(0);
    platform::JoystickState s;
    s.buttons[1] = 0x80;
    machine.joysticks.SetState(pad, s);
    ReadJoysticks();
    joystick.Control(c);
    EXPECT_EQ(c->jetpackOn, 1);
    machine.joysticks.SetState(pad, platform::JoystickState{});
    ReadJoysticks();
    joystick.Control(c);
    EXPECT_EQ(c->jetpackOn, 0);
}

TEST_F(ControllerCharacterTest, TheMousePointerFollowsTheCharacter) {
    auto* bitmap = new cBMP("IN_GAME_POINTER", 9, 7, 254);
    bitmap->InsertFirst(&gImages.list);
    gAssets.icons[kInGamePointer] = std::make_unique<cImage>(bitmap);
    gAssets.icons[kInGamePointer]->originX = 4;
    gAssets.icons[kInGamePointer]->originY = 3;
    cMouse mouse;
    EXPECT_EQ(mouse.image, gAssets.icons[kInGamePointer].get());
    EXPECT_EQ(mouse.surface, gSurfaces.playField);
    machine.mouse.Move(150, -150);
    field->ClearDirty();
    mouse.Control(c);
    EXPECT_EQ(mouse.x, c->x + 50);
    EXPECT_EQ(mouse.y, c->y + 70);
    EXPECT_EQ(mouse.left, c->x + 46);
    EXPECT_TRUE(field->AnyDirty());
}

TEST_F(ControllerCharacterTest, EachParticipantGetsItsDevice) {
    std::unique_ptr<cController> controllers[9];
    for (int p = 0; p < 9; ++p) controllers[p].reset(CreateController(p));
    for (int p = 0; p < 3; ++p) {
        auto* keyboard = dynamic_cast<cKeyboard*>(controllers[p].get());
        ASSERT_NE(keyboard, nullptr) << p;
        EXPECT_EQ(keyboard->up, gSettings.keySets[p].up);
    }
    EXPECT_NE(dynamic_cast<cMouse*>(controllers[3].get()), nullptr);
    for (int p = 4; p < 8; ++p) EXPECT_NE(dynamic_cast<cJoystick*>(controllers[p].get()), nullptr) << p;
    EXPECT_EQ(controllers[8], nullptr);
}

}  // namespace
