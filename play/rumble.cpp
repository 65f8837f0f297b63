/*
 * Turns changes in the players' counters into pad rumble. Each look compares a joystick player
 * with what gRumble kept for the slot, then stores the new values for the next look.
 */
#include "play/rumble.h"

#include "input/devices.h"
#include "platform/platform.h"
#include "services/play_state.h"
#include "services/settings.h"
#include "world/controller.h"
#include "world/player.h"

cRumble gRumble;

namespace {

void Shake(int slot, int strength, uint32_t milliseconds) {
    const int handle = gInput.joystickPort[static_cast<size_t>(slot)].handle;
    // A negative handle means there is no pad to shake.
    if (handle >= 0 && platform::gMachine.joysticks) platform::gMachine.joysticks->Rumble(handle, strength, milliseconds);
}

}  // namespace

void StartRumble() { gRumble = cRumble{}; }

void RumbleForHurts() {
    for (cList* node = gLists.player; node; node = node->Next()) {
        const auto* player = static_cast<const cPlayer*>(node);
        const auto* joystick = dynamic_cast<const cJoystick*>(player->controller);
        const int slot = joystick ? joystick->JoystickSlot() : -1;
        if (slot < 0 || slot >= kJoystickSlots) continue;
        cRumbleWatch& watch = gRumble.watch[static_cast<size_t>(slot)];
        // The first look at a player only fills the watch, as there is nothing yet to compare
        // with.
        const bool seenBefore = watch.player == player;
        const bool stunnedOrDrowned = player->stuns > watch.stuns || player->deaths > watch.deaths;
        const bool hit = player->armour < watch.armour;
        // Stored even when the slot's rumble is off, so that switching it on does not shake for
        // old hurts. The comparisons above need the old values and so come first.
        watch = {player, player->armour, player->stuns, player->deaths};
        if (!seenBefore || !gSettings.joystickSlots[static_cast<size_t>(slot)].rumble) continue;
        if (stunnedOrDrowned)
            Shake(slot, kStunRumbleStrength, kStunRumbleMilliseconds);
        else if (hit)
            Shake(slot, kHitRumbleStrength, kHitRumbleMilliseconds);
    }
}

void StopRumble() {
    for (int slot = 0; slot < kJoystickSlots; ++slot) Shake(slot, 0, 0);
}
