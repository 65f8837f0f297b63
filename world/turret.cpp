/*
 * Adds a sweeping aim and timed shots to a weapon. Each update advances the aim by the time since
 * the last one, turns the sweep back at its ends and, when a shot is due, puts a bullet and an
 * effect at the rotated fire spot. The constructor takes sweep and delay from the definition;
 * ReadLevelEntries may then override them.
 */
#include "world/turret.h"

#include "core/random.h"
#include "core/shapes.h"
#include "defs/level_record.h"
#include "defs/parse.h"
#include "display/surfaces.h"
#include "services/editor_hooks.h"
#include "services/game_clock.h"
#include "world/bullet.h"
#include "world/effect.h"
#include "world/effect_cluster.h"

namespace {

cList* PropertiesOf(const cProperties* type) { return type ? type->properties : nullptr; }

// Seconds for ticks, as a truncated fraction.
cFixed ToSeconds(int32_t ticks) {
    // The product is taken in 64 bits: ticks * 256 would overflow 32 bits from 8388608 ticks on.
    return cFixed::FromRaw(static_cast<int32_t>(int64_t{ticks} * 256 / kTicksPerSecond));
}

}  // namespace

// Both clocks start now, so the first update sweeps only for the time since creation, and a shot
// is due at once.
cTurret::cTurret(int tx, int ty, cProperties* definition)
    : cWeapon(tx, ty, definition, "MOVING"), nextShot(ReadTicks()), rotationClock(ReadTicks()) {
    cList* p = PropertiesOf(definition);
    rotationSpeed = FindFixed(p, "*ROTATION_SPEED", cFixed(40));
    rotationStart = FindFixed(p, "*ROTATION_START", cFixed());
    rotationEnd = FindFixed(p, "*ROTATION_END", cFixed(kFullTurn));
    fireDelay = SecondsToTicks(FindFixed(p, "*FIRE_DELAY", cFixed(1)));
    if (definition) {
        movingFrames = definition->GetSequence("MOVING");
        fireFrames = definition->GetSequence("FIRE");
        definition->CopySpots("FIRE", fireSpots);
    }
    SetAngle(rotationStart);
}

cTurret::~cTurret() {
    cList::DeleteAll(fireSpots);
    const int count = kExplosionsMin + kq::rand() % kExplosionsSpread;
    CreateEffectCluster(x, y, type, "EXPLOSIONS", count, (right - left + 1) / 2, (top - bottom + 1) / 2);
}

cFixed cTurret::FireDelaySeconds() const { return ToSeconds(fireDelay); }

int cTurret::Update() {
    if (removed) return 0;
    cWeapon::Update();
    const int32_t now = ReadTicks();
    // The fire frames are queued without looping; once the last of them has been shown for its
    // time, the moving loop resumes.
    if (!frameQueue && (!image || now >= frameDueTick)) PlaySequence(movingFrames.first, movingFrames.last, 1);

    // At the default speed of 40, half a second turns the aim by 20, whatever the number of
    // updates in a second.
    const cFixed dt = ToSeconds(now - rotationClock);
    rotationClock = now;
    cFixed aim = Aim() + rotationSpeed * dt * direction;
    if (rotationEnd - rotationStart < cFixed(kFullTurn)) {
        // The overshoot is dropped: with an end of 64, an aim of 66 becomes 64 and the sweep turns
        // back.
        if (direction > cFixed() && aim > rotationEnd) {
            direction = -1;
            aim = rotationEnd;
        }
        if (direction < cFixed() && aim < rotationStart) {
            direction = 1;
            aim = rotationStart;
        }
    }
    SetAngle(aim);

    // Without a "FIRE" spot there is nowhere to fire from: the turret only
    // sweeps.
    if (now >= nextShot && fireSpots) {
        // Only the first spot is used. It is turned with the aim: for a spot at (10, 0) and an aim
        // of 64, a quarter turn, rx is 0 and ry is -10, so the shot starts 10 above the turret.
        const auto* spot = static_cast<const cSpot*>(fireSpots);
        const cFixed sx(spot->x), sy(spot->y), c = Cos(aim), s = Sin(aim);
        const int rx = (sx * c + sy * s).ToInt();
        const int ry = (sy * c - sx * s).ToInt();
        // The bullets a turret fires are its own: they pass through it
        // while they leave, and what they hit earns nobody points.
        new cBullet(x + rx, y - ry, aim, this);
        PlaySequence(fireFrames.first, fireFrames.last, 0);
        new cEffect(x + rx, y - ry, type, "FIRE EFFECT", 0);
        // Counted from now and not from the time the shot was due, so a long pause gives one shot
        // and no burst.
        nextShot = now + fireDelay;
    }
    return !surface || top >= surface->ScrollPosition() ? 1 : 0;
}

void cTurret::ReadLevelEntries(cList* firstEntry) {
    cWeapon::ReadLevelEntries(firstEntry);
    rotationSpeed = FindFixed(firstEntry, "ROTATION_SPEED", rotationSpeed);
    // The level holds whole angles; a record without them keeps the
    // definition's, fraction and all.
    if (FindString(firstEntry, "ROTATION_START", nullptr))
        rotationStart = cFixed(FindInt(firstEntry, "ROTATION_START", 0));
    if (FindString(firstEntry, "ROTATION_END", nullptr)) rotationEnd = cFixed(FindInt(firstEntry, "ROTATION_END", 0));
    fireDelay = SecondsToTicks(FindFixed(firstEntry, "FIRE_DELAY", FireDelaySeconds()));
    armour = FindInt(firstEntry, "ARMOR", armour);
    // The constructor aimed at the definition's start, which the level may just have replaced.
    SetAngle(rotationStart);
}

void cTurret::WriteLevelEntries() {
    cWeapon::WriteLevelEntries();
    WriteFixed("ROTATION_SPEED", rotationSpeed);
    WriteInt("ROTATION_START", rotationStart.ToInt());
    WriteInt("ROTATION_END", rotationEnd.ToInt());
    WriteFixed("FIRE_DELAY", FireDelaySeconds());
    WriteInt("ARMOR", armour);
}

cGameObject* CreateTurret(int x, int y, cProperties* definition) { return new cTurret(x, y, definition); }

cEditable* cTurret::CreateEditable(int selected) {
    return gEditorHooks.createHandle ? gEditorHooks.createHandle(*this, eHandleKind::Turret, selected) : nullptr;
}
