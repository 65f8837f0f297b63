#pragma once
// An animatable that plays the sounds of its type, panned by its horizontal
// position, and starts them only while some part of it is in view.
//
// A sound lasts its length in ticks (or its duration), known from the
// sample alone: the world never asks the mixer whether a sound is over, so
// it is the same with a sound device or without. The buffer that is heard
// follows that life; it is started only where there is a device.

#include <cstdint>
#include <memory>

#include "objects/animatable.h"
#include "platform/sound.h"

class cSound;

class cAudible : public cAnimatable {
public:
    explicit cAudible(cProperties* type);
    // Also stops the playing buffer and deletes the sound queue.
    ~cAudible() override;
    int Update() override;

    // Some part of the box lies within the visible rows of the surface.
    bool IsInView() const;
    bool IsSoundDone() const;
    void StartSound(const cSound* sound);
    void StopSound();
    void QueueSound(const cSound* sound);
    void PlaySoundSequence(const cSound* first, const cSound* last, int loop);
    void PlayNamedSound(const char* label, int loop);

    cList* soundQueue = nullptr;  // cContainer<const cSound>
    int32_t loopSound = 0;
    const cSound* soundFirst = nullptr;
    const cSound* soundLast = nullptr;
    // Whether a sound is under way, until soundEndTick.
    bool sounding = false;
    int32_t soundEndTick;
    // The copy that is heard while sounding; none without a device.
    std::unique_ptr<platform::SoundBuffer> playing;
};
