/*
 * Checks which pads are told to rumble when players are hurt, and how strongly. The fixture puts
 * two players on pads and one on the keyboard. A test then changes a player, calls RumbleForHurts
 * and compares the calls that the scripted joysticks recorded. RumbleForHurts reports what is new
 * since its previous look, so the order of changes and looks decides what a test sees.
 */
#include "play/rumble.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "input/devices.h"
#include "services/game_clock.h"
#include "services/settings.h"
#include "tests/world/scores_fixture.h"
#include "world/controller.h"
#include "world/player.h"

namespace {

using Call = platform::ScriptedJoysticks::RumbleCall;

class RumbleTest : public ScoresTest {
protected:
    void SetUp() override {
        ScoresTest::SetUp();
        for (int slot = 0; slot < 2; ++slot)
            machine.joysticks.Attach("Pad " + std::to_string(slot + 1), static_cast<uint8_t>(slot + 1), 10, true);
        StartInput();
        ReadJoysticks();  // opens the slots' pads
        first = Hurtable(Player("Bexa", 100, 500, new cJoystick(kKeySets + 1)));
        second = Hurtable(Player("Oltan", 200, 500, new cJoystick(kKeySets + 2)));
        keys = Hurtable(Player("Tavik", 300, 500, new cKeyboard(0)));
        StartRumble();
        RumbleForHurts();  // the first look sees nobody hurt
    }
    void TearDown() override {
        EndInput();
        ScoresTest::TearDown();
    }
    static cPlayer* Hurtable(cPlayer* p) {
        p->invulnerableUntil = ReadTicks();  // can be hurt at once
        return p;
    }

    cPlayer* first = nullptr;
    cPlayer* second = nullptr;
    cPlayer* keys = nullptr;
};

TEST_F(RumbleTest, AHitRumblesShortAStunOrADrowningLong) {
    const Call shortOne{0, kHitRumbleStrength, kHitRumbleMilliseconds};
    const Call longOne{0, kStunRumbleStrength, kStunRumbleMilliseconds};
    struct Case {
        const char* what;
        std::function<void(cPlayer&)> happen;
        std::vector<Call> calls;
    } cases[] = {
        {"nothing", [](cPlayer&) {}, {}},
        {"a hit", [](cPlayer& p) { p.Hurt(20); }, {shortOne}},
        {"a stun", [](cPlayer& p) { p.Hurt(1000); }, {longOne}},
        {"a drowning", [](cPlayer& p) {
             // No Hurt call is made here: the long rumble has to come from the player's own state,
             // a death more than at the last look.
             ++p.deaths;
             p.armour = 0;
         },
         {longOne}},
        {"armour won", [](cPlayer& p) { p.armour += 30; }, {}},
    };
    for (const Case& c : cases) {
        machine.joysticks.rumbles.clear();
        first->ResetCharacter();
        first->invulnerableUntil = ReadTicks();
        // This look takes in the reset character, so that the next one sees only what the case
        // does. Any calls it makes are cleared before the case runs.
        RumbleForHurts();
        machine.joysticks.rumbles.clear();
        c.happen(*first);
        keys->Hurt(20);  // a keyboard has no motors
        RumbleForHurts();
        EXPECT_EQ(machine.joysticks.rumbles, c.calls) << c.what;
    }
}

TEST_F(RumbleTest, OnlyThePadOfTheHurtPlayerRumblesAndOnlyWhereItsSettingIsOn) {
    second->Hurt(20);
    RumbleForHurts();
    ASSERT_EQ(machine.joysticks.rumbles.size(), 1u);
    EXPECT_EQ(machine.joysticks.rumbles[0].device, 1);
    machine.joysticks.rumbles.clear();
    RumbleForHurts();
    EXPECT_TRUE(machine.joysticks.rumbles.empty()) << "a hit rumbles once";

    gSettings.joystickSlots[1].rumble = false;
    // The hit above may have left the player invulnerable for a while, and then silence would
    // prove nothing about the setting.
    second->invulnerableUntil = ReadTicks();
    second->Hurt(1000);
    RumbleForHurts();
    EXPECT_TRUE(machine.joysticks.rumbles.empty());
}

TEST_F(RumbleTest, TheEndOfPlayStopsTheMotors) {
    StopRumble();
    // Nobody was hurt, so the list holds just the stops: strength 0 for 0 ms on each of the two
    // pads.
    EXPECT_EQ(machine.joysticks.rumbles, (std::vector<Call>{{0, 0, 0}, {1, 0, 0}}));
}

}  // namespace
