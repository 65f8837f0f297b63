/*
 * Runs the body a player steers: commands set speed, shape and animation at once, and Update then
 * works out from the world whether the body stands, climbs, flies or falls and corrects them.
 * Horizontal speed is the walking share, walkSpeed, plus what knocks add, so a command swaps just
 * its own share. Stuns, shots, invulnerability and removal are deadlines in ticks compared with
 * ReadTicks. Hurt, Knock, Capture and Release are the ways other objects act on it. Death and
 * capture end Update early, before ground, stairs and water are tested.
 */
#include "world/character.h"

#include <algorithm>
#include <cstdio>

#include "core/shapes.h"
#include "defs/parse.h"
#include "display/surfaces.h"
#include "objects/text.h"
#include "services/game_clock.h"
#include "services/play_state.h"
#include "world/bubble.h"
#include "world/effect.h"
#include "world/game_assets.h"
#include "world/inventory.h"
#include "world/structure.h"

// The constructor pairs label and sequence by index, so the order must match eCharacterSequence; a
// swapped entry would show the wrong pictures without any error.
const char* const kCharacterSequenceLabels[kCharacterSequenceCount] = {
    "WALK LEFT",        "WALK RIGHT",        "WALK LEFT RIGHT",    "JUMP LEFT",          "JUMP RIGHT",
    "JUMP LEFT RIGHT",  "JET LEFT",          "JET RIGHT",          "JET LEFT RIGHT",     "DUCK LEFT",
    "DUCK RIGHT",       "DUCK LEFT RIGHT",   "WALK FIRE LEFT",     "WALK FIRE RIGHT",    "WALK FIRE UP",
    "JUMP FIRE LEFT",   "JUMP FIRE RIGHT",   "JUMP FIRE UP LEFT",  "JUMP FIRE UP RIGHT", "JET FIRE LEFT",
    "JET FIRE RIGHT",   "JET FIRE UP LEFT",  "JET FIRE UP RIGHT",  "DUCK FIRE LEFT",     "DUCK FIRE RIGHT",
    "STUNNED",          "CAPTURED",          "CLIMBING",           "KICK LEFT",          "KICK RIGHT",
    "JET ON LEFT",      "JET OFF LEFT",      "JET ON RIGHT",       "JET OFF RIGHT",
};

// Indexed by eFiringSpots, so the two must be kept in the same order.
const char* const kFiringSpotLabels[kFiringSpotCount] = {
    "WALK FIRE LEFT",   "WALK FIRE RIGHT", "WALK FIRE UP",      "JUMP FIRE LEFT",    "JUMP FIRE RIGHT",
    "JUMP FIRE UP LEFT", "JUMP FIRE UP RIGHT", "JET FIRE LEFT", "JET FIRE RIGHT",    "JET FIRE UP LEFT",
    "JET FIRE UP RIGHT", "DUCK FIRE LEFT",  "DUCK FIRE RIGHT",  "FIRE DOWN",
};

namespace {

// The vertical offset of the kick's knock: sideways and slightly up.
constexpr int kKickLift = 10;
// A knock's push runs half a second.
constexpr cFixed kKnockDuration = cFixed::FromRaw(128);
// Speeds this small count as standing still when choosing an animation.
constexpr cFixed kStillSpeed = cFixed(1);

// Angles count 256 to a turn, with y upward: a quarter turn of 64 points up and -64 points down.
constexpr cFixed kAngleRight = cFixed(0);
constexpr cFixed kAngleUp = cFixed(64);
constexpr cFixed kAngleLeft = cFixed(128);
constexpr cFixed kAngleDown = cFixed(-64);

// The scroll position is the world height of the view's bottom edge, where the water stands.
int WaterLevel() { return gSurfaces.playField ? gSurfaces.playField->ScrollPosition() : 0; }

cInventory* Front(cList* slot) { return static_cast<cInventory*>(slot); }

// The info texts are not updated by the world update, so a label marks its
// own old and new boxes whenever it moves or changes.
void MarkShown(const cDisplayable& o) {
    if (o.image && o.surface) o.surface->MarkDirty(o.left, o.top, o.right, o.bottom);
}

void MoveLabel(cText& label, int x, int y) {
    if (label.x == x && label.y == y) return;
    MarkShown(label);
    label.SetPosition(x, y);
    MarkShown(label);
}

void HideLabel(cText& label) {
    // Marked before the text is cleared, while the label still has the box that needs redrawing.
    MarkShown(label);
    label.SetText("");
}

}  // namespace

cCharacter::cCharacter(cProperties* definition) : cGameObject(definition) {
    const int32_t now = ReadTicks();
    stunnedUntil = invulnerableUntil = nextShot = fuelClock = platformsIgnoredUntil = respawnAt = labelUntil = now;
    if (definition) {
        for (int i = 0; i < kCharacterSequenceCount; ++i)
            sequences[i] = definition->GetSequence(kCharacterSequenceLabels[i]);
        gotHitSound = definition->GetSoundSequence("GOT HIT");
        definition->CopyCircles("STANDING", standingShape);
        definition->CopyCircles("DUCKED", duckedShape);
        definition->CopyCircles("KICK LEFT", kickLeftShape);
        definition->CopyCircles("KICK RIGHT", kickRightShape);
        for (int i = 0; i < kFiringSpotCount; ++i) definition->CopySpots(kFiringSpotLabels[i], firingSpots[i]);
    }
    label = new cText(&gLists.infoText);
    label->SetCentred(1);
    influencedByCatapult = 1;
    influencedByImpenetrable = 1;
    // Comes last because the reset uses the standing shape and the sequences filled in above.
    ResetCharacter();
}

cCharacter::~cCharacter() {
    cList::DeleteAll(firstSlot);
    cList::DeleteAll(secondSlot);
    // The body lets go of its current shape before the lists it was set from are deleted; the
    // other order could leave it with freed circles.
    SetCircleShapes(nullptr);
    cList::DeleteAll(standingShape);
    cList::DeleteAll(duckedShape);
    cList::DeleteAll(kickLeftShape);
    cList::DeleteAll(kickRightShape);
    for (cList*& spots : firingSpots) cList::DeleteAll(spots);
    delete label;
}

// Leaves the position and the deaths, stuns and shots tallies alone, so those carry over from one
// life to the next.
void cCharacter::ResetCharacter() {
    const int32_t now = ReadTicks();
    StopAllMotion();
    // Must follow StopAllMotion, which clears the accelerations too.
    accelerationY = kCharacterGravity;

    armour = FindInt(type ? type->properties : nullptr, "*ARMOR", kDefaultArmour);
    ducked = onGround = climbing = dead = jetpackOn = 0;
    capturedBy = nullptr;
    SetCircleShapes(standingShape);
    jetpackFuel = kFullJetpackFuel;

    stunnedUntil = nextShot = platformsIgnoredUntil = now;
    stunDuration = kFirstStunDuration;
    invulnerableUntil = now + kInvulnerableTime;

    facing = kFacingLeft;
    walkSpeed = 0;
    // Nothing has been found underfoot yet, so the new life starts in the airborne pose, facing
    // left like the facing set above.
    Hold(kSeqJumpLeft);

    cList::DeleteAll(firstSlot);
    new cInventoryBullet(&firstSlot);
    cList::DeleteAll(secondSlot);
}

// --- animation helpers ------------------------------------------------------

// A sequence the type does not define is an empty range, which queues
// none: the picture goes once the current frame's time is over.
void cCharacter::Play(eCharacterSequence s) {
    cList::DeleteAll(frameQueue);
    PlaySequence(sequences[s].first, sequences[s].last, 0);
}

void cCharacter::PlayBackward(eCharacterSequence s) {
    cList::DeleteAll(frameQueue);
    PlaySequenceBackward(sequences[s].first, sequences[s].last);
}

void cCharacter::Hold(eCharacterSequence s) {
    cList::DeleteAll(frameQueue);
    ShowLastFrame(sequences[s].first, sequences[s].last);
}

bool cCharacter::IsCurrent(eCharacterSequence s) const {
    const cRange<cImage>& range = sequences[s];
    // The test for a first frame keeps an undefined sequence from matching when no sequence is
    // current and both ends are null.
    return range.first && loopFirst == range.first && loopLast == range.last;
}

bool cCharacter::AnimationDone() const { return !frameQueue && (!image || ReadTicks() >= frameDueTick); }

bool cCharacter::IsStunned() const { return ReadTicks() < stunnedUntil; }

void cCharacter::StopAllMotion() {
    speedX = speedY = accelerationX = accelerationY = cFixed();
    cList::DeleteAll(pushes);
}

void cCharacter::SetWalkSpeed(int v) {
    // With speedX 120, of which 90 is walking, stopping leaves the 30 of the push, and turning
    // round gives 120 - 90 - 90 = -60.
    speedX = speedX - cFixed(walkSpeed) + cFixed(v);
    walkSpeed = v;
}

void cCharacter::TurnLeft(eCharacterSequence turn) {
    // The old facing is tested before it is overwritten, so repeating the command while already
    // facing left does not restart the turn.
    if (facing != kFacingLeft) PlayBackward(turn);
    facing = kFacingLeft;
}

void cCharacter::TurnRight(eCharacterSequence turn) {
    if (facing != kFacingRight) Play(turn);
    facing = kFacingRight;
}

// --- commands ---------------------------------------------------------------

void cCharacter::FaceLeft() { TurnLeft(kSeqWalkLeftRight); }
void cCharacter::FaceRight() { TurnRight(kSeqWalkLeftRight); }

void cCharacter::WalkLeft() {
    FaceLeft();
    SetWalkSpeed(-kWalkSpeed);
}

void cCharacter::WalkRight() {
    FaceRight();
    SetWalkSpeed(kWalkSpeed);
}

void cCharacter::StopWalking() {
    // Cuts short just the walk; a turn or shot in progress plays out. The emptied queue lets
    // AnimationDone come true, and Update then picks the standing picture.
    if (IsCurrent(kSeqWalkLeft) || IsCurrent(kSeqWalkRight)) cList::DeleteAll(frameQueue);
    SetWalkSpeed(0);
}

void cCharacter::StopMoving() { SetWalkSpeed(0); }

void cCharacter::Jump() {
    // Neither ground nor stun is tested here, so the caller has to know that a jump is allowed.
    // Standing up goes first because it may queue its own frames, which the jump sequence then
    // replaces.
    StandUp();
    speedY = kJumpSpeed;
    Play(facing == kFacingRight ? kSeqJumpRight : kSeqJumpLeft);
}

void cCharacter::Duck() {
    if (!onGround || ducked) return;
    ducked = 1;
    SetCircleShapes(duckedShape);
    SetWalkSpeed(0);
    Play(facing == kFacingRight ? kSeqDuckRight : kSeqDuckLeft);
}

void cCharacter::StandUp() {
    // The shape is set even if the character was not ducked, but the animation is left alone then.
    // Update calls this on each frame without ground, and would otherwise keep restarting it.
    SetCircleShapes(standingShape);
    if (!ducked) return;
    ducked = 0;
    PlayBackward(facing == kFacingRight ? kSeqDuckRight : kSeqDuckLeft);
    // The walk sequence becomes the current one, showing its last image, so
    // that StopWalking and the resting animation treat the character as
    // standing.
    const cRange<cImage>& walk = sequences[facing == kFacingRight ? kSeqWalkRight : kSeqWalkLeft];
    ShowLastFrame(walk.first, walk.last);
}

void cCharacter::DuckFaceLeft() { TurnLeft(kSeqDuckLeftRight); }
void cCharacter::DuckFaceRight() { TurnRight(kSeqDuckLeftRight); }
void cCharacter::AirFaceLeft() { TurnLeft(kSeqJumpLeftRight); }
void cCharacter::AirFaceRight() { TurnRight(kSeqJumpLeftRight); }

void cCharacter::AirLeft() {
    AirFaceLeft();
    SetWalkSpeed(-kWalkSpeed);
}

void cCharacter::AirRight() {
    AirFaceRight();
    SetWalkSpeed(kWalkSpeed);
}

void cCharacter::JetpackOn() {
    // With an empty tank the command does nothing, so the fall goes on.
    if (jetpackOn || jetpackFuel <= 0) return;
    accelerationY = cFixed();
    speedY = cFixed();
    jetpackOn = 1;
    // Fuel is charged from this tick on; with the old clock the first update would also charge the
    // time since the last flight.
    fuelClock = ReadTicks();
    Play(facing == kFacingRight ? kSeqJetOnRight : kSeqJetOnLeft);
}

void cCharacter::JetpackOff() {
    if (!jetpackOn) return;
    // Only gravity comes back; the vertical speed of the flight is kept and gravity wears it down.
    accelerationY = kCharacterGravity;
    jetpackOn = 0;
    Play(facing == kFacingRight ? kSeqJetOffRight : kSeqJetOffLeft);
}

void cCharacter::JetFaceLeft() { TurnLeft(kSeqJetLeftRight); }
void cCharacter::JetFaceRight() { TurnRight(kSeqJetLeftRight); }

void cCharacter::JetLeft() {
    JetFaceLeft();
    SetWalkSpeed(-kJetSpeed);
}

void cCharacter::JetRight() {
    JetFaceRight();
    SetWalkSpeed(kJetSpeed);
}

// The flying and climbing commands set the vertical speed outright. Update keeps gravity off in
// both states, so the speed holds until something else changes it.
void cCharacter::FlyUp() { speedY = cFixed(kJetSpeed); }
void cCharacter::FlyDown() { speedY = cFixed(-kJetSpeed); }
void cCharacter::Hover() { speedY = cFixed(); }
void cCharacter::ClimbUp() { speedY = cFixed(kClimbSpeed); }
void cCharacter::ClimbDown() { speedY = cFixed(-kClimbSpeed); }
void cCharacter::ClimbFaceLeft() { facing = kFacingLeft; }
void cCharacter::ClimbFaceRight() { facing = kFacingRight; }

void cCharacter::ClimbLeft() {
    // Turning on the stairs plays no turn sequence, unlike on the ground, in the air or in flight.
    facing = kFacingLeft;
    SetWalkSpeed(-kClimbSpeed);
}

void cCharacter::ClimbRight() {
    facing = kFacingRight;
    SetWalkSpeed(kClimbSpeed);
}

// --- firing -----------------------------------------------------------------

cCharacter* cCharacter::FindKickVictim() {
    cList* kick = facing == kFacingLeft ? kickLeftShape : kickRightShape;
    // A type without kick circles on this side finds no victim. Fire relies on this: a victim
    // means that the list has a first circle to read.
    if (!kick) return nullptr;
    // Only characters stand in the player list.
    return static_cast<cCharacter*>(FindCircleHit(kick, gLists.player, nullptr, this, false));
}

void cCharacter::ShootWith(eCharacterSequence sequence, eFiringSpots spots, cFixed angle) {
    // firstSlot must not be empty here; Fire and FireUp return early when it is.
    Play(sequence);
    Front(firstSlot)->Shoot(firingSpots[spots], x, y, angle, this);
}

void cCharacter::Fire() {
    const int32_t now = ReadTicks();
    if (!firstSlot || now < nextShot) return;
    // Counts kicks and burst bubbles as well as real shots.
    ++shots;
    cCharacter* victim = FindKickVictim();
    // A kick needs both characters outside a bubble; a captured one goes on to burst its own
    // below.
    if (victim && !capturedBy && !victim->capturedBy) {
        const auto* kick = static_cast<const cCircle*>(facing == kFacingLeft ? kickLeftShape : kickRightShape);
        nextShot = now + kKickDelay;
        // Noted before Knock and Hurt, because Hurt can stun. Kicking a victim that was already
        // stunned or dead scores nothing.
        const bool active = !victim->dead && now >= victim->stunnedUntil;
        victim->Knock(Angle(cFixed(kKickLift), cFixed(kick->x)), kKickDistance, cFixed(), 0);
        victim->Hurt(kKickDamage);
        new cEffect(x + kick->x, y - kick->y, type, "KICK EFFECT", 0);
        Play(facing == kFacingLeft ? kSeqKickLeft : kSeqKickRight);
        if (active) {
            // From 100 armour, the first kick leaves 50 and scores 30 points; the second leaves 0,
            // stuns the victim and scores 80.
            const bool standing = !victim->dead && ReadTicks() >= victim->stunnedUntil;
            AddScore(standing ? kKickPoints : kKickStunPoints, victim);
        }
        return;
    }
    nextShot = now + Front(firstSlot)->delay;
    // Inside a bubble the trigger bursts it: the shot delay is spent but no projectile leaves.
    if (capturedBy) {
        cBubble* bubble = capturedBy;
        delete bubble;  // its bursting releases the character
        if (capturedBy == bubble) Release();
        return;
    }
    const bool right = facing == kFacingRight;
    const cFixed angle = right ? kAngleRight : kAngleLeft;
    // The order matters where states overlap. A ducked character is normally on the ground as
    // well, so ducked must be tested before onGround or its low firing spots would not be reached.
    if (jetpackOn)
        ShootWith(right ? kSeqJetFireRight : kSeqJetFireLeft, right ? kSpotsJetFireRight : kSpotsJetFireLeft, angle);
    else if (ducked)
        ShootWith(right ? kSeqDuckFireRight : kSeqDuckFireLeft, right ? kSpotsDuckFireRight : kSpotsDuckFireLeft,
                  angle);
    else if (onGround)
        ShootWith(right ? kSeqWalkFireRight : kSeqWalkFireLeft, right ? kSpotsWalkFireRight : kSpotsWalkFireLeft,
                  angle);
    else
        ShootWith(right ? kSeqJumpFireRight : kSeqJumpFireLeft, right ? kSpotsJumpFireRight : kSpotsJumpFireLeft,
                  angle);
}

void cCharacter::FireUp() {
    const int32_t now = ReadTicks();
    if (!firstSlot || now < nextShot) return;
    ++shots;
    // There is no ducked sequence for firing upward, so the character stands up first.
    StandUp();
    nextShot = now + Front(firstSlot)->delay;
    if (capturedBy) {
        cBubble* bubble = capturedBy;
        delete bubble;
        if (capturedBy == bubble) Release();
        return;
    }
    const bool right = facing == kFacingRight;
    if (jetpackOn)
        ShootWith(right ? kSeqJetFireUpRight : kSeqJetFireUpLeft, right ? kSpotsJetFireUpRight : kSpotsJetFireUpLeft,
                  kAngleUp);
    else if (onGround)
        ShootWith(kSeqWalkFireUp, kSpotsWalkFireUp, kAngleUp);
    else
        ShootWith(right ? kSeqJumpFireUpRight : kSeqJumpFireUpLeft,
                  right ? kSpotsJumpFireUpRight : kSpotsJumpFireUpLeft, kAngleUp);
}

void cCharacter::FireDown() {
    const int32_t now = ReadTicks();
    if (!secondSlot || now < nextShot) return;
    ++shots;
    // nextShot is shared by both slots, so dropping something holds back the next shot or kick
    // too, and the other way round.
    nextShot = now + Front(secondSlot)->delay;
    if (capturedBy) {
        cBubble* bubble = capturedBy;
        delete bubble;
        if (capturedBy == bubble) Release();
        return;
    }
    // Unlike the other shots this one plays no sequence; the body keeps its current animation.
    Front(secondSlot)->Shoot(firingSpots[kSpotsFireDown], x, y, kAngleDown, this);
}

// --- what the world does ----------------------------------------------------

void cCharacter::Hurt(int amount) {
    if (dead) return;
    // The sound comes before the immunity test, so a hit is heard even when it takes no armour.
    StopSound();
    cList::DeleteAll(soundQueue);
    PlaySoundSequence(gotHitSound.first, gotHitSound.last, 0);
    const int32_t now = ReadTicks();
    // Negative amounts are turned away here too: armour cannot be gained while stunned,
    // invulnerable or captured.
    if (now < stunnedUntil || now < invulnerableUntil || capturedBy) return;
    armour -= amount;
    if (amount > 0) {
        char text[16];
        // Armour can drop below zero, as when 10 is hit for 50; the label then shows 0%.
        std::snprintf(text, sizeof text, "%d%%", std::max(armour, 0));
        ShowLabel(text, kArmourLabelTicks);
    }
    if (armour > 0) return;
    ++stuns;
    AddScore(kStunPenalty, nullptr);
    stunnedUntil = now + stunDuration;
    // After the first stun the character lies for 126 ticks and can be hurt again after 126 + 189
    // = 315. The second stun lasts 126 + 31 = 157.
    invulnerableUntil = now + stunDuration + kInvulnerableTime;
    // Standing up and switching off the jetpack may start sequences of their own, so the stunned
    // one is played after them.
    StandUp();
    JetpackOff();
    SetWalkSpeed(0);
    accelerationY = kCharacterGravity;
    Play(kSeqStunned);
    stunDuration += kStunGrowth;
    armour = FindInt(type ? type->properties : nullptr, "*ARMOR", kDefaultArmour);
}

void cCharacter::Knock(cFixed angle, int distance, cFixed instantSpeed, int platformTime) {
    if (dead || capturedBy) return;
    if (distance != 0) {
        // Half a second starting at 4 x distance per second and slowing to
        // rest covers exactly the distance.
        const cFixed speed = cFixed(2 * distance) / kKnockDuration;
        // For 35 pixels: speed 70 / 0.5 = 140 and deceleration 70 / 0.25 = 280, so half a second
        // covers 70 - 35 = 35 and ends at rest.
        const cFixed deceleration = cFixed(-2 * distance) / (kKnockDuration * kKnockDuration);
        AddPushPolar(kKnockDuration, speed, deceleration, angle);
    }
    if (instantSpeed != cFixed()) {
        const cFixed c = Cos(angle), s = Sin(angle);
        // Just the part of the speed along the angle is replaced. A character walking at 90 and
        // knocked straight up at 200 keeps its 90 sideways.
        const cFixed change = instantSpeed - (speedX * c + speedY * s);
        speedX += change * c;
        speedY += change * s;
    }
    // A time of zero leaves a period that is already running untouched.
    if (platformTime > 0) platformsIgnoredUntil = ReadTicks() + platformTime;
}

void cCharacter::Capture(cBubble* bubble) {
    if (capturedBy) return;
    capturedBy = bubble;
    StandUp();
    JetpackOff();
    // Must follow JetpackOff, which turns gravity back on; here it is cleared again so that the
    // captive hangs still.
    StopAllMotion();
    Play(kSeqCaptured);
}

void cCharacter::Release() {
    if (!capturedBy) return;
    // Cleared before ChooseAnimation, which would otherwise pick the captured sequence again.
    capturedBy = nullptr;
    accelerationY = kCharacterGravity;
    ChooseAnimation();
}

void cCharacter::ShowLabel(const char* text, int ticks) {
    // Marked before and after the change, so that both the old and the new box get redrawn.
    MarkShown(*label);
    label->SetText(text);
    label->SetPosition(x, y + kLabelHeight);
    MarkShown(*label);
    labelUntil = ReadTicks() + ticks;
}

void cCharacter::UpdateLabel() {
    if (ReadTicks() < labelUntil) MoveLabel(*label, x, y + kLabelHeight);
    else HideLabel(*label);
}

void cCharacter::ChooseAnimation() {
    const bool right = facing == kFacingRight;
    // The first state that applies wins, from stunned down to falling, so a state lower in the
    // chain shows only when those above it are off.
    if (ReadTicks() < stunnedUntil) {
        Hold(kSeqStunned);
    } else if (capturedBy) {
        Play(kSeqCaptured);
    } else if (jetpackOn) {
        Play(right ? kSeqJetRight : kSeqJetLeft);
    } else if (climbing) {
        // Moving sideways or up plays the climb forward, moving down plays it backward, and
        // hanging still holds the last image.
        if (Abs(speedX) > kStillSpeed || speedY > kStillSpeed) Play(kSeqClimbing);
        else if (speedY < -kStillSpeed) PlayBackward(kSeqClimbing);
        else Hold(kSeqClimbing);
    } else if (ducked) {
        Hold(right ? kSeqDuckRight : kSeqDuckLeft);
    } else if (onGround) {
        if (Abs(speedX) > kStillSpeed) Play(right ? kSeqWalkRight : kSeqWalkLeft);
        else Hold(right ? kSeqWalkRight : kSeqWalkLeft);
    } else {
        Hold(right ? kSeqJumpRight : kSeqJumpLeft);
    }
}

// --- the update -------------------------------------------------------------

void cCharacter::Drown() {
    dead = 1;
    respawnAt = ReadTicks() + kRespawnDelay;
    ++deaths;
    armour = 0;
    // Without circles the body cannot be touched while it waits to be removed. Update returns
    // early for the dead, so the penalty counts once per life.
    SetCircleShapes(nullptr);
    AddScore(kDrowningPenalty, nullptr);
}

int cCharacter::Update() {
    // Only a hold at the side margins during this frame counts below.
    clamped = 0;
    cGameObject::Update();
    const int32_t now = ReadTicks();

    if (dead) {
        SetImage(nullptr);
        // The hidden body rides along with the water level, at its old x, until respawnAt.
        SetPosition(x, WaterLevel());
        StopAllMotion();
        HideLabel(*label);
        return now < respawnAt ? 1 : 0;
    }

    if (capturedBy) {
        if (AnimationDone()) Play(kSeqCaptured);
        // Repeated on each frame, so pushes and speeds picked up inside the bubble do not outlive
        // it.
        StopAllMotion();
        UpdateLabel();
        return 1;
    }

    // The gray look marks the invulnerable time after a reset or stun, but not the stun itself.
    SetColourMap(now < invulnerableUntil && now >= stunnedUntil ? gAssets.gray : nullptr);

    // Impenetrable structures hold the body back.
    FindCircleHit(circleShapes, gLists.structure, ImpenetrableFilter, nullptr, false);

    if (jetpackOn) {
        // Charged by elapsed ticks, so a tank lasts 315 ticks of flight at any frame rate.
        jetpackFuel -= now - fuelClock;
        fuelClock = now;
        if (jetpackFuel <= 0) {
            jetpackFuel = 0;
            JetpackOff();
        }
    }

    const int32_t wasClimbing = climbing;
    climbing = now >= platformsIgnoredUntil && !dead && now >= stunnedUntil && !jetpackOn &&
               FindCircleHit(circleShapes, gLists.stairs, nullptr, nullptr, false) != nullptr;
    // Climbing runs without gravity, so the speed is still exactly the climbing speed when the
    // stairs end, and 120 becomes 178. A knock that changed the speed cancels the hop.
    if (wasClimbing && !climbing && speedY == cFixed(kClimbSpeed)) speedY = kJumpSpeed;  // the hop off the top
    // Dropping the queued frames lets the picture for the new state start without waiting for the
    // old sequence.
    if (wasClimbing != climbing) cList::DeleteAll(frameQueue);

    // Needs this frame's climbing, worked out above: a character on stairs does not count as
    // standing.
    onGround = now >= platformsIgnoredUntil && !jetpackOn && !climbing &&
               LandOnLines(type ? type->lines : nullptr, gLists.structure);
    // Zeroed so that gravity does not build up speed while standing. Losing the ground ends a
    // duck.
    if (onGround) speedY = cFixed();
    else StandUp();

    accelerationY = climbing || jetpackOn ? cFixed() : kCharacterGravity;
    accelerationX = cFixed();

    // A body held at the side margin loses its walking and its knock speed. Elsewhere, once no
    // push is running, the speed is rebuilt from walkSpeed, which also ends the sideways part of
    // an instant knock.
    if (clamped) {
        walkSpeed = 0;
        speedX = cFixed();
    } else if (!pushes) {
        speedX = cFixed(walkSpeed);
    }

    if (AnimationDone()) ChooseAnimation();

    // A stunned body gets the low shape although Hurt has stood it up, so it is chosen anew here
    // on each frame.
    SetCircleShapes(now < stunnedUntil || ducked ? duckedShape : standingShape);

    // Must come after the shape is set, because Drown takes the circles away and the line above
    // would give them back.
    if (SplashIfBelowView()) Drown();

    UpdateLabel();
    return 1;
}
