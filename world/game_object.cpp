#include "world/game_object.h"

#include "core/random.h"
#include "core/shapes.h"
#include "core/walk_hints.h"
#include "defs/level_record.h"
#include "defs/parse.h"
#include "defs/properties.h"
#include "display/surfaces.h"
#include "services/editor_hooks.h"
#include "services/game_clock.h"
#include "services/play_state.h"
#include "services/settings.h"
#include "world/effect.h"
#include "world/type_table.h"

namespace {

cList* PropertiesOf(const cProperties* type) { return type ? type->properties : nullptr; }

int CompareBottom(const cList* a, const cList* b) {
    return static_cast<const cXPositionable*>(a)->bottom - static_cast<const cXPositionable*>(b)->bottom;
}
int CompareTop(const cList* a, const cList* b) {
    return static_cast<const cXPositionable*>(a)->top - static_cast<const cXPositionable*>(b)->top;
}

// Puts an object that arrives from another list into an ordered waiting
// list. Objects with equal keys keep the order in which they arrived, so a
// level written from these lists and read back fills them in the same
// order. Arrivals come either in list order (a level being read: the back)
// or ahead of everything waiting (the view moving away from them: the
// front), so both ends are tried first.
//   ascending: the list runs from the lowest key up; otherwise from the highest down.
void PlaceOrdered(cList* node, cList** head, bool ascending, int (*compare)(const cList*, const cList*)) {
    node->Unlink();
    cList* first = *head;
    // before(a, b): a belongs strictly in front of b.
    auto before = [&](const cList* a, const cList* b) { return ascending ? compare(a, b) < 0 : compare(a, b) > 0; };
    if (!first || !before(node, first->Tail())) {
        node->InsertLast(head);
        return;
    }
    if (before(node, first)) {
        node->InsertFirst(head);
        return;
    }
    cList* after = first;
    while (after->Next() && !before(node, after->Next())) after = after->Next();
    node->InsertAfter(after);
}

}  // namespace

cGameObject::cGameObject(cProperties* definition)
    : cMovable(definition),
      influencedByBlackHole(FindBool(PropertiesOf(definition), "*INFLUENCED_BY_BLACK_HOLE", 0)),
      influencedByCatapult(FindBool(PropertiesOf(definition), "*INFLUENCED_BY_CATAPULT", 0)),
      influencedByImpenetrable(FindBool(PropertiesOf(definition), "*INFLUENCED_BY_INPENETRABLE", 0)),
      fallsThroughImpenetrable(FindBool(PropertiesOf(definition), "*FALL_THROUGH_INPENETRABLE", 1)),
      scoreValue(FindInt(PropertiesOf(definition), "*SCORE_VALUE", 0)),
      nextTrailTick(ReadTicks()),
      levelPlace(gLevelRecord.nextPlace++) {}

cGameObject::~cGameObject() {
    if (editorHandle && gEditorHooks.objectGone) gEditorHooks.objectGone(*this);
    cList::DeleteAll(waypoints);
}

int cGameObject::Update() {
    cMovable::Update();
    return removed ? 0 : 1;
}

void cGameObject::ReadLevelEntries(cList* firstEntry) {
    cList::DeleteAll(waypoints);
    FindSpots(firstEntry, "WAYPOINT", waypoints);
    if (gLevelRecord.pasteOffset == 0) return;
    for (cList* node = waypoints; node; node = node->Next()) {
        auto* spot = static_cast<cSpot*>(node);
        spot->SetPosition(spot->x, spot->y + gLevelRecord.pasteOffset);
    }
}

void cGameObject::WriteLevelEntries() {
    if (!type) return;
    WriteText("TYPE", type->type.c_str());
    WriteText("NAME", type->name.c_str());
    WriteInt("X", x);
    WriteInt("Y", y);
    for (cList* node = waypoints; node; node = node->Next()) WritePoint("WAYPOINT", *static_cast<cSpot*>(node));
}

cEditable* cGameObject::CreateEditable(int selected) {
    return gEditorHooks.createHandle ? gEditorHooks.createHandle(*this, eHandleKind::GameObject, selected) : nullptr;
}

void cGameObject::AddScore(int, cGameObject*) {}

bool cGameObject::IsMoving() {
    return speedX != cFixed() || speedY != cFixed() || accelerationX != cFixed() || accelerationY != cFixed() ||
           pushes != nullptr;
}

cList** cGameObject::HomeList() {
    if (!type || !type->typeRow) return nullptr;
    const cObjectTypeRow& row = *type->typeRow;
    const cSurface* view = *row.surface;
    if (!view) return nullptr;  // with no view there is nothing to be near
    const int s = view->ScrollPosition(), h = view->Height();
    // During play a moving object above the view stays active: it may fall
    // into view.
    if (bottom >= s + h && !(IsMoving() && gPlay.notPlaying == 0)) return row.aboveViewList;
    if (top < s) return row.belowViewList;
    return row.activeList;
}

void cGameObject::Rehome() {
    cList** home = HomeList();
    if (!home) return;
    const cObjectTypeRow& row = *type->typeRow;
    if (home == row.aboveViewList) {
        if (Head() == row.aboveViewList) RepositionAscending(CompareBottom);
        else PlaceOrdered(this, row.aboveViewList, true, CompareBottom);
    } else if (home == row.belowViewList) {
        if (Head() == row.belowViewList) RepositionDescending(CompareTop);
        else PlaceOrdered(this, row.belowViewList, false, CompareTop);
    } else if (Head() != row.activeList) {
        Unlink();
        InsertFirst(row.activeList);
    }
}

void RehomeActiveObjects(const cObjectTypeRow& row) {
    cList* rising = nullptr;   // for the list above the view, in the order they leave
    cList* sinking = nullptr;  // for the list below it
    // The links, the box and the type tell where an object belongs.
    cWalkHints hints(*row.activeList, 128);
    for (cList* node = *row.activeList; node;) {
        cList* next = node->Next();
        hints.Visit(node);
        PrefetchNextInList(node);
        auto* object = static_cast<cGameObject*>(node);
        cList** home = object->HomeList();
        if (home == row.aboveViewList) node->InsertLast(&rising);
        else if (home == row.belowViewList) node->InsertLast(&sinking);
        else if (home != row.activeList) object->Rehome();  // an object of another row's lists
        node = next;
    }
    const auto lowerBottom = [](const cList* a, const cList* b) { return CompareBottom(a, b) < 0; };
    const auto higherTop = [](const cList* a, const cList* b) { return CompareTop(a, b) > 0; };
    cList::SortStable(&rising, lowerBottom);
    cList::MergeStable(row.aboveViewList, &rising, lowerBottom);
    cList::SortStable(&sinking, higherTop);
    cList::MergeStable(row.belowViewList, &sinking, higherTop);
}

bool cGameObject::SplashIfBelowView() {
    const cSurface* field = gSurfaces.playField;
    if (!field) return false;
    const int water = field->ScrollPosition();
    if (y >= water) return false;
    new cEffect(x, water, type, "SPLASH", 1);
    return true;
}

void cGameObject::LeaveTrail() {
    if (gSettings.lowDetailLevel) return;
    const int32_t now = ReadTicks();
    if (now < nextTrailTick) return;
    new cEffect(x, y, type, "TRAIL", 0);
    nextTrailTick = now + (type && type->HasSequence("TRAIL") ? kq::rand() % 15 + 6 : kNoFurtherTrail);
}
