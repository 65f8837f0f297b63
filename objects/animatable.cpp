/*
 * Feeds frames to the displayed image one at a time, at the pace of the game clock. The Play
 * methods and ShowLastFrame note a range and hand its frames to QueueFrame, which shows a frame or
 * appends it behind those already waiting. Update takes the front frame once the shown one is due,
 * and starts a looping range over when the queue runs dry.
 */
#include "objects/animatable.h"

#include "defs/properties.h"
#include "services/game_clock.h"

namespace {

using cFrameEntry = cContainer<const cImage>;

const cImage* Following(const cImage* frame) { return static_cast<const cImage*>(frame->Next()); }
const cImage* Preceding(const cImage* frame) { return static_cast<const cImage*>(frame->Prev()); }

}  // namespace

cAnimatable::cAnimatable(cProperties* definition) : cDisplayable(definition) {}

cAnimatable::~cAnimatable() { cList::DeleteAll(frameQueue); }

void cAnimatable::QueueFrame(const cImage* frame) {
    if (!frameQueue && (!image || ReadTicks() >= frameDueTick)) {
        SetImage(frame);
        return;
    }
    (new cFrameEntry(frame))->InsertLast(&frameQueue);
}

// The walk stops at last, or at null when the chain ends before it; that null is queued too and
// clears the image in its turn.
void cAnimatable::PlaySequence(const cImage* first, const cImage* last, int repeat) {
    loop = repeat;
    loopFirst = first;
    loopLast = last;
    const cImage* frame = first;
    for (; frame && frame != last; frame = Following(frame)) QueueFrame(frame);
    QueueFrame(frame);
}

void cAnimatable::PlaySequenceBackward(const cImage* first, const cImage* last) {
    loop = 0;
    loopFirst = first;
    loopLast = last;
    const cImage* frame = last;
    for (; frame && frame != first; frame = Preceding(frame)) QueueFrame(frame);
    QueueFrame(frame);
}

void cAnimatable::ShowLastFrame(const cImage* first, const cImage* last) {
    loop = 0;
    loopFirst = first;
    loopLast = last;
    QueueFrame(last);
}

void cAnimatable::PlayNamedSequence(const char* label, int repeat) {
    const cRange<cImage> range = type ? type->GetSequence(label) : cRange<cImage>{};
    PlaySequence(range.first, range.last, repeat);
}

int cAnimatable::Update() {
    if (!frameQueue) return 1;
    if (image && ReadTicks() < frameDueTick) return 1;
    cFrameEntry* next = static_cast<cFrameEntry*>(frameQueue);
    SetImage(next->Item());
    delete next;
    // Queued again as soon as the last waiting frame is shown, so the loop has no gap; a one-frame
    // range just stays on screen.
    if (!frameQueue && loop == 1 && loopFirst != loopLast) PlaySequence(loopFirst, loopLast, 1);
    return 1;
}
