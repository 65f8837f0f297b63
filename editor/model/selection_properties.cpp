/*
 * Reads the selected handles into one summary of shared values and writes a single field back to
 * them. Both directions start from Selected, which gathers the handles afresh on each call, and
 * use StructureOf and TurretOf to decide which fields a handle has. SetSelectionField checks the
 * value against FieldRange before it touches anything; positions then go through a trial pass over
 * all handles before the first one moves, while the other fields are set handle by handle,
 * skipping those that lack the field or already show the value.
 */
#include "editor/model/selection_properties.h"

#include <algorithm>
#include <vector>

#include "display/surfaces.h"
#include "editor/model/angles.h"
#include "editor/model/editable_waypoint.h"
#include "editor/model/handle_set.h"
#include "world/moving_structure.h"
#include "world/turret.h"

namespace {

// A field that keeps its value while every one has it.
template <typename T>
void Share(std::optional<T>& shared, bool& first, const T& value) {
    // The first handle sets the value and later ones can only clear it. Values 5, 7, 5 give 5,
    // then none, and the last 5 does not bring it back.
    if (first) shared = value;
    else if (shared && *shared != value) shared.reset();
}

struct cSelected {
    cEditable* handle;
    bool waypoint;  // a waypoint's handle, not the object's own
};

// Handles without an object are left out, so the code below follows handle->object without a null
// check. The pointers are the live handles, not copies.
std::vector<cSelected> Selected() {
    std::vector<cSelected> out;
    ForEachHandle([&](cEditable& h) {
        if (h.selected && h.object) out.push_back({&h, h.object->editorHandle != &h});
        return true;
    });
    return out;
}

// A waypoint's handle counts too and leads to the structure that owns it, so a speed set through a
// waypoint is the structure's own. The type name is what justifies the cast.
cMovingStructure* StructureOf(const cSelected& s) {
    return s.handle->object->type && s.handle->object->type->type == "MOVING STRUCTURE"
               ? static_cast<cMovingStructure*>(s.handle->object)
               : nullptr;
}

cTurret* TurretOf(const cSelected& s) {
    return !s.waypoint && s.handle->object->type && s.handle->object->type->type == "TURRET"
               ? static_cast<cTurret*>(s.handle->object)
               : nullptr;
}

// Without a surface, or without a positive world height, fixed sizes stand in, so that a range can
// still be given.
int SurfaceWidth(const cSurface* s) { return s ? s->Width() : 560; }
int SurfaceRows(const cSurface* s) { return s && s->WorldHeight() > 0 ? s->WorldHeight() : 20000; }

void MarkBox(cGameObject& o) {
    if (o.image && o.surface) o.surface->MarkDirty(o.left, o.top, o.right, o.bottom);
}

}  // namespace

std::optional<int> cSelectionSummary::Field(eSelectionField field) const {
    switch (field) {
        case eSelectionField::X: return x;
        case eSelectionField::Y: return y;
        case eSelectionField::Speed: return speed;
        case eSelectionField::FirstAngle: return firstAngle;
        case eSelectionField::SecondAngle: return secondAngle;
        case eSelectionField::Armour: return armour;
        case eSelectionField::RotationSpeed: return rotationSpeed;
        case eSelectionField::FireDelay: return fireDelay;
    }
    return {};
}

cSelectionSummary SummariseSelection() {
    cSelectionSummary s;
    const std::vector<cSelected> selected = Selected();
    s.count = static_cast<int>(selected.size());
    // Both start true for a selection that is not empty, and each handle of another kind turns its
    // flag off for good. An empty selection leaves both false.
    s.structures = s.turrets = !selected.empty();
    bool first = true;
    for (const cSelected& one : selected) {
        const cGameObject& o = *one.handle->object;
        // A waypoint shows its own type here, but the name below is still that of the structure it
        // belongs to.
        Share(s.type, first, one.waypoint ? std::string("WAYPOINT") : o.type ? o.type->type : std::string());
        Share(s.name, first, o.type ? o.type->name : std::string());
        Share(s.x, first, one.handle->x);
        Share(s.y, first, one.handle->y);
        const cMovingStructure* structure = StructureOf(one);
        const cTurret* turret = TurretOf(one);
        s.structures = s.structures && structure;
        s.turrets = s.turrets && turret;
        if (structure) Share(s.speed, first, static_cast<int>(structure->speed));
        if (turret) {
            Share(s.firstAngle, first, AngleToDegrees(turret->rotationStart));
            Share(s.secondAngle, first, AngleToDegrees(turret->rotationEnd));
            Share(s.armour, first, static_cast<int>(turret->armour));
            Share(s.rotationSpeed, first, turret->rotationSpeed.ToInt());
            Share(s.fireDelay, first, static_cast<int>(turret->fireDelay));
        }
        // Cleared only after all fields of the first handle are in, since each Share call above
        // needs it to tell setting from comparing.
        first = false;
    }
    // A structure followed by a turret has left its speed in the summary, as no later speed
    // contradicted it. The mixed selection must not show it, so it is dropped here, and likewise
    // the turret fields.
    if (!s.structures) s.speed.reset();
    if (!s.turrets) s.firstAngle = s.secondAngle = s.armour = s.rotationSpeed = s.fireDelay = std::nullopt;
    return s;
}

void FieldRange(eSelectionField field, int& least, int& most) {
    least = 0;
    switch (field) {
        case eSelectionField::X:
        case eSelectionField::Y: {
            // The narrowest layer of the selection holds them all.
            int width = 560, rows = 20000;
            bool any = false;
            for (const cSelected& one : Selected()) {
                const cSurface* surface = one.handle->surface;
                // The first handle replaces the defaults instead of being compared with them. One
                // layer 640 wide therefore gives 0 to 639, and adding a handle on a layer 600 wide
                // lowers that to 599.
                width = any ? std::min(width, SurfaceWidth(surface)) : SurfaceWidth(surface);
                rows = any ? std::min(rows, SurfaceRows(surface)) : SurfaceRows(surface);
                any = true;
            }
            most = (field == eSelectionField::X ? width : rows) - 1;
            return;
        }
        case eSelectionField::Speed: least = kLeastStructureSpeed, most = kMostStructureSpeed; return;
        case eSelectionField::FirstAngle:
        case eSelectionField::SecondAngle: least = kLeastTurretAngle, most = kMostTurretAngle; return;
        case eSelectionField::Armour: least = kLeastTurretArmour, most = kMostTurretArmour; return;
        // The least value stays the 0 set at the top, so a turret may be told not to turn.
        case eSelectionField::RotationSpeed: most = kFastestTurretTurn; return;
        case eSelectionField::FireDelay: least = kShortestFireDelay, most = kLongestFireDelay; return;
    }
}

bool SetSelectionField(eSelectionField field, int value, std::string& why) {
    why.clear();
    const std::vector<cSelected> selected = Selected();
    // Leaves why empty: with nothing selected there is no refusal to explain.
    if (selected.empty()) return false;
    int least = 0, most = 0;
    FieldRange(field, least, most);
    if (value < least || value > most) {
        why = "The value must lie between " + std::to_string(least) + " and " + std::to_string(most);
        return false;
    }
    if (field == eSelectionField::X || field == eSelectionField::Y) {
        // Each to the same place: all of them, or none when one refuses.
        bool moves = false;
        for (const cSelected& one : selected) {
            cEditable& h = *one.handle;
            const int dx = field == eSelectionField::X ? value - h.x : 0;
            const int dy = field == eSelectionField::Y ? value - h.y : 0;
            moves = moves || dx || dy;
            // A handle already at the value is not asked, so it cannot refuse. Nothing has moved
            // yet in this pass, which is why returning here leaves the whole selection where it
            // was.
            if ((dx || dy) && !h.CanMoveTargetBy(dx, dy)) {
                const cGameObject* o = h.object;
                why = "Not moved: " + (o->type ? o->type->name : std::string("the object")) + " at " +
                      std::to_string(h.x) + ", " + std::to_string(h.y) + " cannot stand there without leaving the sides of the level";
                return false;
            }
        }
        if (!moves) return false;
        for (const cSelected& one : selected) {
            cEditable& h = *one.handle;
            // Worked out again from where the handle is now: at x 100 with value 130 it moves by
            // 30. For the field X, dy is 0, and the other way round.
            const int dx = field == eSelectionField::X ? value - h.x : 0;
            const int dy = field == eSelectionField::Y ? value - h.y : 0;
            if (dx || dy) h.MoveTargetBy(dx, dy);
        }
        return true;
    }
    bool changed = false;
    for (const cSelected& one : selected) {
        if (field == eSelectionField::Speed) {
            cMovingStructure* structure = StructureOf(one);
            if (!structure || structure->speed == value) continue;
            structure->speed = value;
            changed = true;
            continue;
        }
        cTurret* turret = TurretOf(one);
        if (!turret) continue;
        switch (field) {
            case eSelectionField::FirstAngle:
                // Compared in whole degrees, as the panel shows them, so entering the shown number
                // again keeps the stored angle exactly and counts as no change.
                if (AngleToDegrees(turret->rotationStart) == value) continue;
                turret->rotationStart = DegreesToAngle(value);
                // The turret aims at the start of its sweep, as the dialog leaves it.
                turret->SetAngle(turret->rotationStart);
                MarkBox(*turret);
                break;
            case eSelectionField::SecondAngle:
                if (AngleToDegrees(turret->rotationEnd) == value) continue;
                turret->rotationEnd = DegreesToAngle(value);
                break;
            case eSelectionField::Armour:
                if (turret->armour == value) continue;
                turret->armour = value;
                break;
            case eSelectionField::RotationSpeed:
                if (turret->rotationSpeed.ToInt() == value) continue;
                turret->rotationSpeed = cFixed(value);
                break;
            case eSelectionField::FireDelay:
                if (turret->fireDelay == value) continue;
                turret->fireDelay = value;
                break;
            // Needed for the fields dealt with above. Here and in the cases before, continue goes
            // on to the next handle and so passes over the line that records a change; only break
            // reaches it.
            default: continue;
        }
        changed = true;
    }
    return changed;
}
