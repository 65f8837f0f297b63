#pragma once
// The fixed table that maps the TYPE of an object type definition to the
// class a placed object becomes, the play-field surface it lives on and the
// object lists that hold it; and the factory that creates placed objects,
// optionally together with the objects linked to them.
//
// Each row names three lists: the active list (near the view: updated and
// drawn), the below-view list (highest top edge first) and the above-view
// list (lowest bottom edge first). Rows that share the list set of an
// earlier row are marked shared; passes that visit every list set once take
// only the unshared rows, in table order.

#include <cstdint>

#include "core/list.h"
#include "services/status.h"

class cGameObject;
class cProperties;
class cSurface;

// Makes the object of the row's class at world (x, y), in the row's lists.
using cObjectCreator = cGameObject* (*)(int x, int y, cProperties* definition);

struct cObjectTypeRow {
    const char* typeName;  // none ends the table
    cSurface** surface;    // &gSurfaces.background or &gSurfaces.playField
    cList** activeList;
    cList** belowViewList;
    cList** aboveViewList;
    int32_t shared;
    cObjectCreator creator;
};

// The waiting lists of one list set; the active list is the set's list in
// gLists.
struct cWaitingPair {
    cList* belowView = nullptr;
    cList* aboveView = nullptr;
};

struct cWaitingLists {
    cWaitingPair background1;
    cWaitingPair background2;
    cWaitingPair scenery1;
    cWaitingPair scenery2;
    cWaitingPair scenery3;
    cWaitingPair structure;
    cWaitingPair stairs;
    cWaitingPair bonus;
    cWaitingPair hazard;
};
extern cWaitingLists gWaitingLists;
// Forgets the heads; the objects are freed by DeleteAllObjects.
void ResetWaitingLists();
// Deletes every object of every list the rows name and of the game's own
// lists (players, bubbles, panels, effects), and every editor handle.
void DeleteAllObjects();

// The rows in their order, ended by a row whose type name is none.
extern const cObjectTypeRow gObjectTypeTable[];

// Links of linked objects are followed at most this deep, and one
// CreateObject makes at most this many linked objects: a definition file
// whose links always succeed and form a cycle would otherwise never end.
// The depth is far beyond what chance ends a chain at: a chain whose every
// link holds nine times in ten reaches it once in a thousand times.
inline constexpr int kMaxLinkDepth = 64;
inline constexpr int kMaxLinkedObjects = 1024;

// The first row of that type name, letter case ignored; none when none.
const cObjectTypeRow* FindTypeRow(const char* name);
// The same; a missing row is the failure "Unable to find object type
// \"%s\"": for the types of a file being read.
cResult<const cObjectTypeRow*> LookUpTypeRow(const char* name);
// The same for the definitions the game makes objects of while it plays: a
// missing row is a fatal error, since the game cannot go on without it.
const cObjectTypeRow* GetTypeRow(const char* name);
// Puts FindTypeRow into gDefinitions.findTypeRow, so that definitions
// built afterwards know their row. Also done once when the program starts.
void InstallTypeTable();

// Creates an object of the definition at world (x, y) through its row's
// creator. With links, every link of the definition draws one kq::rand();
// when it is below the link's chance the linked definition is created at
// the link's offset (its y grows downward), with its own links.
cGameObject* CreateObject(int x, int y, cProperties* definition, bool withLinks);

// The creators that stand in for classes not written yet: a plain game
// object of the type, appended to the row's active list on the row's
// surface, playing all its frames looped, at (x, y).
cGameObject* CreatePlainObject(int x, int y, cProperties* definition, const cObjectTypeRow& row);
