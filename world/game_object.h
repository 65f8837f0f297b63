#pragma once
// The base of every object that a level places or that play creates. It
// adds the influence flags and score value of its type, a removal flag any
// code can set, the waypoints read from the level, the operations through
// which the level file, the editor and the scoring talk to any object, and
// the camera's activation: objects of the placed types wait in lists below
// and above the view and only those near the view are updated and drawn.
// Other objects name a game object only through a cObjectRef, which goes
// to none when the object does.

#include <cstdint>

#include "core/object_ref.h"
#include "world/activation.h"
#include "world/movable.h"

class cEditable;   // the editor's handle of an object
class cProperties;
class cWeapon;

class cGameObject : public cMovable, public cReferable {
public:
    // Does not put the object into any list: each class does that itself.
    explicit cGameObject(cProperties* type);
    // Deletes the waypoints.
    ~cGameObject() override;
    // The movement; 0 once the removed flag is set.
    int Update() override;

    // Takes the waypoints from the "WAYPOINT" entries of the object's level
    // record (first entry up to the end of that list); a paste into a
    // scrolled level shifts them by the paste offset.
    virtual void ReadLevelEntries(cList* firstEntry);
    // TYPE, NAME, X, Y and one WAYPOINT per waypoint, into the level file
    // being written.
    virtual void WriteLevelEntries();
    // The editor's handle for the object, made through the editor's hook;
    // none without an editor.
    virtual cEditable* CreateEditable(int selected);
    // Points earned against source (or none); only players keep score.
    virtual void AddScore(int points, cGameObject* source);
    // Speed, acceleration or a push.
    virtual bool IsMoving();
    // The object as a weapon, none when it is not one: a hit test asks it
    // of everything it touches in the hazard list, so it is a call and not
    // a search of the class tree.
    virtual cWeapon* AsWeapon() { return nullptr; }

    // Puts the object into the list of its type that matches where it is
    // relative to the view: active, below-view or above-view.
    void Rehome();
    // The list of its type that Rehome puts the object into; null when its
    // type has no row or no view.
    cList** HomeList();
    // The water test: below the water level the object splashes (an effect
    // on the water line) and true is returned.
    bool SplashIfBelowView();
    // Now and then an effect of the type's "TRAIL" frames at the object.
    void LeaveTrail();

    int32_t removed = 0;
    cEditable* editorHandle = nullptr;
    int32_t influencedByBlackHole = 0;
    int32_t influencedByCatapult = 0;
    int32_t influencedByImpenetrable = 0;
    int32_t fallsThroughImpenetrable = 1;
    int32_t scoreValue = 0;
    // The weapon's search (gHitSearch) that last hit it: one search hits an
    // object once, however many of the circles on both sides meet.
    uint32_t hitBySearch = 0;
    cList* waypoints = nullptr;  // cSpot, in level-file order
    int32_t nextTrailTick;
    // Where the object's record stands in the level file: loaded and made
    // objects in turn, so that neither scrolling (which moves objects
    // between the lists of their type) nor anything else reorders a file.
    const uint64_t levelPlace;
};

struct cObjectTypeRow;
// Rehome for every object of the row's active list. Those that leave for
// the waiting lists join them together, sorted once, in the order one by
// one would give: a level just loaded sends nearly all of its objects there
// at once.
void RehomeActiveObjects(const cObjectTypeRow& row);

// A trail never comes again after this many ticks: a type without "TRAIL"
// frames leaves a single trail effect.
inline constexpr int32_t kNoFurtherTrail = 8388607;
