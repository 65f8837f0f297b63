#include "world/movable.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "core/shapes.h"
#include "defs/parse.h"
#include "defs/properties.h"
#include "display/surfaces.h"
#include "services/game_clock.h"
#include "services/play_state.h"

namespace {

cList* PropertiesOf(const cProperties* type) { return type ? type->properties : nullptr; }

// The first line of a shape list: the foot of a mover, the platform of a
// carrier.
const cLine* FirstLine(cList* lines) { return static_cast<const cLine*>(lines); }

// A line's horizontal extent at an object's x, ordered.
void Extent(int x, const cLine& line, int& from, int& to) {
    from = x + std::min(line.left, line.right);
    to = x + std::max(line.left, line.right);
}

void MarkBox(cDisplayable& o) {
    if (o.image && o.surface) o.surface->MarkDirty(o.left, o.top, o.right, o.bottom);
}

// The index of the list that starts with first, made at its first search;
// none for other lists and for a search from the middle of a list.
cCircleIndex* SearchIndexOf(cList* first) {
    if (!first || !first->Head() || *first->Head() != first) return nullptr;
    cList** head = first->Head();
    cCircleIndex* index = nullptr;
    if (head == &gLists.structure) index = &gCollisionIndexes.structure;
    else if (head == &gLists.hazard) index = &gCollisionIndexes.hazard;
    else if (head == &gLists.bonus) index = &gCollisionIndexes.bonus;
    if (!index) return nullptr;
    if (index->Head() != head && !index->Attach(head)) return nullptr;
    return index;
}

}  // namespace

cCollisionIndexes gCollisionIndexes;

void ResetCollisionIndexes() {
    gCollisionIndexes.structure.Detach();
    gCollisionIndexes.hazard.Detach();
    gCollisionIndexes.bonus.Detach();
}

cPush::cPush(cList** head, cFixed duration, cFixed sx, cFixed sy, cFixed ax, cFixed ay)
    : speedX(sx), speedY(sy), accelerationX(ax), accelerationY(ay), remaining(duration), lastTick(ReadTicks()) {
    InsertFirst(head);
}

cMovable::cMovable(cProperties* definition)
    : cAudible(definition),
      horizontalFriction(FindBool(PropertiesOf(definition), "*HORIZONTAL_FRICTION", 1)),
      oneTimeBounce(FindBool(PropertiesOf(definition), "*ONE_TIME_BOUNCE", 0)),
      bounceLoss(FindInt(PropertiesOf(definition), "*BOUNCE_LOSS", 3)),
      lastTick(ReadTicks()) {}

cMovable::~cMovable() { cList::DeleteAll(pushes); }

cFixed cMovable::SecondsSince(int32_t& storedTick) {
    const int64_t ticks = TicksSince(storedTick);
    return cFixed::FromRaw(static_cast<int32_t>(ticks * 256 / kTicksPerSecond));
}

int cMovable::Update() {
    // Most objects near the view neither animate nor sound, and most of
    // them stand still: for them the update only takes note of the time.
    if (frameQueue || sounding || soundQueue) cAudible::Update();
    previousX = x;
    previousY = y;
    const cFixed t = SecondsSince(lastTick);
    if (!pushes && speedX == cFixed() && speedY == cFixed() && accelerationX == cFixed() &&
        accelerationY == cFixed())
        return 1;
    // The displacement uses the average of the old and the new speed.
    const cFixed dvx = accelerationX * t;
    const cFixed dvy = accelerationY * t;
    cFixed dx = (speedX + (dvx >> 1)) * t;
    cFixed dy = (speedY + (dvy >> 1)) * t;
    speedX += dvx;
    speedY += dvy;
    for (cList* node = pushes; node;) {
        auto* p = static_cast<cPush*>(node);
        node = node->Next();
        cFixed tp = SecondsSince(p->lastTick);
        const bool expired = tp > p->remaining;
        if (expired) tp = p->remaining;
        else p->remaining -= tp;
        const cFixed pvx = p->accelerationX * tp;
        const cFixed pvy = p->accelerationY * tp;
        dx += (p->speedX + (pvx >> 1)) * tp;
        dy += (p->speedY + (pvy >> 1)) * tp;
        p->speedX += pvx;
        p->speedY += pvy;
        if (expired) {
            // The push hands its velocity over to the object.
            speedX += p->speedX;
            speedY += p->speedY;
            delete p;
        }
    }
    if (dx != cFixed() || dy != cFixed()) SetFixedPosition(fixedX + dx, fixedY + dy);
    return 1;
}

void cMovable::SetSpeedPolar(cFixed magnitude, cFixed turn) {
    speedX = magnitude * Cos(turn);
    speedY = magnitude * Sin(turn);
}

void cMovable::AddSpeedPolar(cFixed magnitude, cFixed turn) {
    speedX += magnitude * Cos(turn);
    speedY += magnitude * Sin(turn);
}

void cMovable::SetAccelerationPolar(cFixed magnitude, cFixed turn) {
    accelerationX = magnitude * Cos(turn);
    accelerationY = magnitude * Sin(turn);
}

cFixed cMovable::SpeedAlong(cFixed turn) const { return speedX * Cos(turn) + speedY * Sin(turn); }

void cMovable::MoveBy(cFixed distance, cFixed turn) {
    SetFixedPosition(fixedX + distance * Cos(turn), fixedY + distance * Sin(turn));
}

void cMovable::AddPush(cFixed duration, cFixed pushSpeedX, cFixed pushAccelerationX) {
    new cPush(&pushes, duration, pushSpeedX, cFixed(), pushAccelerationX, cFixed());
}

void cMovable::AddPushPolar(cFixed duration, cFixed speed, cFixed acceleration, cFixed turn) {
    const cFixed c = Cos(turn), s = Sin(turn);
    new cPush(&pushes, duration, speed * c, speed * s, acceleration * c, acceleration * s);
}

bool cMovable::HasHorizontalPush() const {
    for (cList* node = pushes; node; node = node->Next()) {
        const auto* p = static_cast<const cPush*>(node);
        if (p->speedX != cFixed() || p->accelerationX != cFixed()) return true;
    }
    return false;
}

cFixed cMovable::Bounced(cFixed speed) const {
    // A bounce loss below 1 has no sensible meaning as a divisor; such a
    // type does not bounce at all.
    return bounceLoss > 0 ? -speed / bounceLoss : cFixed();
}

void cMovable::StandOnStructures() {
    if (clamped) speedX = Bounced(speedX);
    if (!lineShapes || (oneTimeBounce && previousY >= landingHeight) || !LandOnLines(lineShapes, gLists.structure)) {
        landed = 0;
        accelerationY = kGravity;
        return;
    }
    if (horizontalFriction) {
        if (Abs(speedX) < kFrictionStopSpeed) speedX = cFixed();
        else if (!HasHorizontalPush()) AddPush(kFrictionPushDuration, cFixed(), -speedX);
    }
    if (landed || (speedY >= cFixed() && speedY < kRestSpeed)) {
        speedY = cFixed();
        landed = 1;
    } else {
        speedY = Bounced(speedY);  // coming down fast: bounce, not yet at rest
    }
    landingHeight = y;
    accelerationY = kGravity;
}

bool cMovable::LandOnLines(cList* footLines, cList* firstStructure) {
    const cLine* foot = FirstLine(footLines);
    if (!foot) return false;
    const int f = foot->top;
    const int footNow = y - f;
    const int footBefore = previousY - f;
    if (footBefore < footNow) return false;  // moving up passes through platforms
    int footFrom, footTo;
    Extent(x, *foot, footFrom, footTo);
    bool crossed = false;
    int height = 0;
    // The last crossed line in list order wins: of the structures, the one
    // with the highest place (walked, each one's place is its step), and
    // of its lines the last.
    int64_t winner = 0;
    const auto tryLines = [&](const cList* node, int64_t place) {
        if (node == this) return;  // a mover never stands on its own lines
        const auto* s = static_cast<const cDisplayable*>(node);
        for (cList* l = s->lineShapes; l; l = l->Next()) {
            const auto* line = static_cast<const cLine*>(l);
            const int h = s->y - line->top;  // platform lines are horizontal
            int from, to;
            Extent(s->x, *line, from, to);
            if (from <= footTo && footFrom <= to && footBefore >= h && h >= footNow && (!crossed || place >= winner)) {
                crossed = true;
                winner = place;
                height = h;
            }
        }
    };
    // An indexed list gives the structures with a line in reach of the
    // foot's path; the others have none that it crosses.
    cCircleIndex* index = SearchIndexOf(firstStructure);
    if (index && !index->held) {
        cLanding& kept = lastLanding_;
        if (kept.index == index && kept.changes == index->Changes() && kept.foot == foot && kept.x == x &&
            kept.footNow == footNow && kept.footBefore == footBefore) {
            crossed = kept.crossed;
            height = kept.height;
        } else {
            index->VisitNearLines(footFrom, footTo, footNow, footBefore, tryLines);
            kept = {index, index->Changes(), foot, x, footNow, footBefore, crossed, height};
        }
    } else {
        int64_t place = 0;
        for (const cList* node = firstStructure; node; node = node->Next()) tryLines(node, place++);
    }
    if (!crossed) return false;
    SetFixedPosition(fixedX, cFixed(height + f));
    return true;
}

void cMovable::CarryObjects(cList* platformLines, cList* firstObject) {
    const cLine* platform = FirstLine(platformLines);
    if (!platform) return;
    const int p = platform->top;
    const int now = y - p;
    const int before = previousY - p;
    const int low = std::min(now, before), high = std::max(now, before);
    int platformFrom, platformTo;
    Extent(x, *platform, platformFrom, platformTo);
    const cFixed shiftX(x - previousX);
    for (cList* node = firstObject; node; node = node->Next()) {
        auto* o = static_cast<cDisplayable*>(node);
        if (o == this) continue;
        // Every line of the object is tried where the object stood; each
        // one on the platform sets where it goes, so the last one decides.
        // It moves once, sideways with the platform.
        bool carried = false;
        cFixed toY;
        for (cList* l = o->lineShapes; l; l = l->Next()) {
            const auto* line = static_cast<const cLine*>(l);
            const int foot = o->y - line->top;
            int from, to;
            Extent(o->x, *line, from, to);
            if (from <= platformTo && platformFrom <= to && low <= foot && foot <= high) {
                carried = true;
                toY = fixedY - cFixed(p) + cFixed(line->top);
            }
        }
        if (!carried) continue;
        MarkBox(*o);
        o->SetFixedPosition(o->fixedX + shiftX, toY);
        MarkBox(*o);
    }
}

cMovable* cMovable::FindCircleHit(cList* ownCircles, cList* firstObject, cHitFilter filter, const cMovable* ignored,
                                  bool moveToHit) {
    int64_t best = INT32_MAX;
    cMovable* result = nullptr;
    const cMovable* lastAccepted = nullptr;
    int64_t hitX = 0, hitY = 0;
    cCircleIndex* index = SearchIndexOf(firstObject);
    for (cList* own = ownCircles; own; own = own->Next()) {
        const auto* c = static_cast<const cCircle*>(own);
        const int64_t sx = previousX + c->x, sy = previousY - c->y;
        const int64_t ex = x + c->x, ey = y - c->y;
        const int64_t dx = ex - sx, dy = ey - sy;
        const int64_t length2 = dx * dx + dy * dy;
        // The nearest point of the path lies within its bounding box, so a
        // circle farther than the two radii from that box along x or y
        // cannot be touched; that test is much cheaper than the nearest
        // point's division.
        const int64_t pathLeft = std::min(sx, ex), pathRight = std::max(sx, ex);
        const int64_t pathLow = std::min(sy, ey), pathHigh = std::max(sy, ey);
        const auto touch = [&](cMovable* o) {
            if (o == this || o == ignored) return;
            for (cList* theirs = o->circleShapes; theirs; theirs = theirs->Next()) {
                const auto* t = static_cast<const cCircle*>(theirs);
                const int64_t tx = o->x + t->x, ty = o->y - t->y;
                const int64_t reach = int64_t{c->radius} + t->radius;
                if (reach >= 0 && (tx + reach <= pathLeft || tx - reach >= pathRight || ty + reach <= pathLow ||
                                   ty - reach >= pathHigh))
                    continue;
                const int64_t s = (tx - sx) * dx + (ty - sy) * dy;
                int64_t qx, qy;
                if (s <= 0) {
                    qx = sx;
                    qy = sy;
                } else if (s >= length2) {
                    qx = ex;
                    qy = ey;
                } else {
                    qx = sx + s * dx / length2;
                    qy = sy + s * dy / length2;
                }
                const int64_t distance2 = (tx - qx) * (tx - qx) + (ty - qy) * (ty - qy);
                if (distance2 >= reach * reach) continue;
                if (filter) {
                    if (o == lastAccepted) continue;
                    if (!filter(this, o, *c, *t)) continue;
                }
                lastAccepted = o;
                const int64_t rank = distance2 - t->radius;
                if (rank < best) {
                    best = rank;
                    result = o;
                    hitX = qx;
                    hitY = qy;
                }
            }
        };
        // A filter may have put another object in front of the first one
        // meanwhile, which the walk from firstObject does not meet.
        if (!index || index->held || *index->Head() != firstObject) {
            for (cList* node = firstObject; node; node = node->Next()) touch(static_cast<cMovable*>(node));
            continue;
        }
        // A touch needs the two centres closer than the sum of the radii,
        // and the index measures its members' circles by their size, so
        // widening the path's box by this circle's size leaves out only
        // members that cannot be touched. Whatever a filter changes in the
        // list (an object moved, one added or gone) may bring others near:
        // from there on the rest of the list is walked as it now is.
        const int64_t size = c->radius < 0 ? -int64_t{c->radius} : int64_t{c->radius};
        const std::vector<cList*>& near = index->Near(pathLeft - size, pathRight + size, pathLow - size, pathHigh + size);
        const uint64_t changes = index->Changes();
        index->held = true;
        for (cList* node : near) {
            touch(static_cast<cMovable*>(node));
            if (index->Changes() == changes) continue;
            for (cList* rest = node->Next(); rest; rest = rest->Next()) touch(static_cast<cMovable*>(rest));
            break;
        }
        index->held = false;
    }
    if (moveToHit && result) SetPosition(static_cast<int>(hitX), static_cast<int>(hitY));
    return result;
}
