#pragma once
// A displayable that plays frame sequences, each frame shown for its delay
// on the game clock. Frames wait in a queue and advance at most one per
// update, so a late update never skips a frame.

#include <cstdint>

#include "objects/displayable.h"

class cAnimatable : public cDisplayable {
public:
    explicit cAnimatable(cProperties* type);
    // Also deletes the frame queue.
    ~cAnimatable() override;
    // Nonzero keeps the object, 0 ends it. Always 1 here.
    virtual int Update();

    // Shows the frame at once when nothing waits and the current one is due;
    // queues it otherwise. None clears the image.
    void QueueFrame(const cImage* frame);
    void PlaySequence(const cImage* first, const cImage* last, int loop);
    void PlaySequenceBackward(const cImage* first, const cImage* last);
    void ShowLastFrame(const cImage* first, const cImage* last);
    // The type's sequence of that label (none: all frames).
    void PlayNamedSequence(const char* label, int loop);

    cList* frameQueue = nullptr;  // cContainer<const cImage>, front first
    int32_t loop = 0;
    const cImage* loopFirst = nullptr;
    const cImage* loopLast = nullptr;
};
