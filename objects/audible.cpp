/*
 * Plays sounds one after another by the game clock. QueueSound starts a sound when nothing waits,
 * the previous one is over and the object is in view, and otherwise appends it. StartSound records
 * the end tick that IsSoundDone compares with the clock, and Update, after advancing the
 * animation, uses it to move the queue on.
 */
#include "objects/audible.h"

#include "defs/properties.h"
#include "display/surfaces.h"
#include "services/game_clock.h"
#include "services/play_state.h"
#include "sound/sound.h"

namespace {

using cSoundEntry = cContainer<const cSound>;

// A sound without a duration of its own counts as playing until it stops.
constexpr int32_t kUntilStopped = 8388607;

const cSound* Following(const cSound* sound) { return static_cast<const cSound*>(sound->Next()); }

}  // namespace

cAudible::cAudible(cProperties* definition) : cAnimatable(definition), soundEndTick(ReadTicks()) {}

cAudible::~cAudible() {
    StopSound();
    cList::DeleteAll(soundQueue);
}

bool cAudible::IsInView() const {
    if (!surface) return false;
    const int scroll = surface->ScrollPosition();
    // Heights grow upward: with scroll 100 and height 400, the bottom must be below 500 and the
    // top at least 100.
    return bottom < scroll + surface->Height() && top >= scroll;
}

bool cAudible::IsSoundDone() const { return !sounding || ReadTicks() >= soundEndTick; }

void cAudible::StartSound(const cSound* sound) {
    if (!sound || !sound->wave || gPlay.notPlaying) return;
    // A buffer still held is given up first, so that no copy plays on
    // without an owner.
    StopSound();
    // A duration replaces the sample's own length, so the sample loops to fill it until Update
    // stops it.
    const bool looping = sound->duration > 0 || sound->loop;
    const int32_t length = sound->duration > 0 ? sound->duration : looping ? kUntilStopped : sound->wave->LengthTicks();
    sounding = true;
    soundEndTick = ReadTicks() + length;
    // The timing is set before this return, so an unheard sound still holds up the queue for its
    // full length.
    if (!sound->wave->HasBuffer() || gSound.muted || IsSoundOff()) return;
    const int width = surface ? surface->Width() : 0;
    // Spreads x over -2000 to 2000: x 160 of width 640 gives 160 * 4000 / 640 - 2000 = -1000.
    const int pan = width > 0 ? static_cast<int>(int64_t{x} * 4000 / width) - 2000 : 0;
    playing = StartWave(*sound->wave, sound->volume, pan, looping);
}

void cAudible::StopSound() {
    sounding = false;
    if (!playing) return;
    playing->Stop();
    playing.reset();
}

void cAudible::QueueSound(const cSound* sound) {
    if (!soundQueue && IsSoundDone() && IsInView()) {
        StartSound(sound);
        return;
    }
    (new cSoundEntry(sound))->InsertLast(&soundQueue);
}

void cAudible::PlaySoundSequence(const cSound* first, const cSound* last, int repeat) {
    loopSound = repeat && first != last ? 1 : 0;
    soundFirst = first;
    soundLast = last;
    if (!first) return;
    const cSound* sound = first;
    for (; sound && sound != last; sound = Following(sound)) QueueSound(sound);
    QueueSound(sound);
}

void cAudible::PlayNamedSound(const char* label, int repeat) {
    const cRange<cSound> range = type ? type->GetSoundSequence(label) : cRange<cSound>{};
    PlaySoundSequence(range.first, range.last, repeat);
}

int cAudible::Update() {
    cAnimatable::Update();
    if ((!sounding && !soundQueue) || !IsSoundDone()) return 1;
    StopSound();
    // Out of view the queue is kept, and goes on once the object is seen again.
    if (!soundQueue || !IsInView()) return 1;
    cSoundEntry* next = static_cast<cSoundEntry*>(soundQueue);
    StartSound(next->Item());
    delete next;
    if (!soundQueue && loopSound) PlaySoundSequence(soundFirst, soundLast, 1);
    return 1;
}
