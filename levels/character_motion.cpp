#include "levels/character_motion.h"

#include <algorithm>

#include "assets/images.h"
#include "core/shapes.h"
#include "defs/properties.h"
#include "display/surfaces.h"
#include "services/game_clock.h"
#include "world/bubble.h"
#include "world/character.h"

namespace {

// The play field's numbers, for a check without one.
constexpr int kFieldWidth = 560;
constexpr int kFieldMargin = 25;
constexpr int kFieldHeight = 20000;
// The lowest screen, and how far below its top bubbles burst and set a new
// character free.
constexpr int kViewHeight = 480;
constexpr int kBubbleBurstBelowTop = 100;

// One step of the game clock: a tick's seconds as the movers compute them.
constexpr cFixed kTick = cFixed::FromRaw(256 / kTicksPerSecond);

// Shape offsets and picture origins as a definition file gives them, held
// to a size at which no sum with a position overflows.
constexpr int kLargestShape = 1 << 20;
int Shape(int v) { return std::clamp(v, -kLargestShape, kLargestShape); }

// The pictures a character shows while it walks and jumps: the side
// margins hold the widest of them back.
constexpr const char* kMovingSequences[] = {"WALK LEFT", "WALK RIGHT", "JUMP LEFT", "JUMP RIGHT"};

}  // namespace

bool ReadCharacterMotion(const cSurface* field, cCharacterMotion& out) {
    cProperties* player = FirstProperties("PLAYER", nullptr);
    if (!player || !player->lines) return false;
    const auto* foot = static_cast<const cLine*>(player->lines);
    out = cCharacterMotion{};
    out.footOffset = Shape(foot->top);
    out.footFrom = Shape(std::min(foot->left, foot->right));
    out.footTo = Shape(std::max(foot->left, foot->right));

    cList* standing = nullptr;
    player->CopyCircles("STANDING", standing);
    for (cList* node = standing; node; node = node->Next()) {
        const auto* c = static_cast<const cCircle*>(node);
        out.body.push_back({Shape(c->x), Shape(c->y), std::clamp(c->radius, 0, kLargestShape)});
    }
    cList::DeleteAll(standing);

    const int width = field ? field->Width() : kFieldWidth;
    const int margin = field ? field->SideMargin() : kFieldMargin;
    int leftOfPosition = -1, rightOfPosition = -1;  // none: nothing holds a picture-less character
    for (const char* label : kMovingSequences) {
        const cRange<cImage> frames = player->GetSequence(label);
        for (const cImage* frame = frames.first; frame; frame = static_cast<const cImage*>(frame->Next())) {
            leftOfPosition = std::max(leftOfPosition, Shape(frame->originX));
            rightOfPosition = std::max(rightOfPosition, Shape(frame->bitmap->width - 1 - Shape(frame->originX)));
            if (frame == frames.last) break;
        }
    }
    if (leftOfPosition < 0) {
        out.lowestX = 0;
        out.highestX = width - 1;
    } else {
        out.lowestX = margin + leftOfPosition;
        out.highestX = width - margin - rightOfPosition;
    }
    out.levelTop = field ? field->WorldHeight() : kFieldHeight;
    out.releaseHeight = kViewHeight - kBubbleBurstBelowTop - kBubbleRideHeight;
    out.stepX = (cFixed(kWalkSpeed) * kTick).Raw();
    return true;
}

void cFall::Tick() {
    // The mover's integration: the displacement uses the average of the old
    // and the new speed.
    const cFixed dv = kCharacterGravity * kTick;
    y += (speedY + (dv >> 1)) * kTick;
    speedY += dv;
}

cFall JumpFrom(cFixed y) { return {y, kJumpSpeed}; }
cFall DropFrom(cFixed y) { return {y, cFixed()}; }
cFall ClimbDownFrom(cFixed y) { return {y, cFixed(-kClimbSpeed)}; }

cFixed ClimbStep() { return cFixed(kClimbSpeed) * kTick; }
