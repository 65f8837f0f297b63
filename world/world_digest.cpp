/*
 * Boils the running world down to a handful of numbers and names the parts in which two such
 * results differ. DigestWorld copies the clock, the generator's seed and the camera's scroll as
 * they are, hashes the object lists through one cMix, and gives each player a cMix of its own,
 * stored by slot. The hash depends on the order of its words, so reordering lists or fields, or
 * adding one, makes new digests disagree with those taken before. DescribeDigestDifference works
 * from two finished digests alone.
 */
#include "world/world_digest.h"

#include <cstring>

#include "core/random.h"
#include "defs/properties.h"
#include "services/game_clock.h"
#include "services/play_state.h"
#include "world/bubble.h"
#include "world/camera.h"
#include "world/player.h"
#include "world/type_table.h"

namespace {

// FNV-1a taken a 32-bit word at a time, each word's bits spread before
// the next comes: quick, and enough to tell two worlds apart.
class cMix {
public:
    void Add(uint32_t value) {
        hash_ = (hash_ ^ value) * 16777619u;
        // Multiplication carries changes only towards the high bits; this folds them back into the
        // low ones.
        hash_ ^= hash_ >> 15;
    }
    void Add(int32_t value) { Add(static_cast<uint32_t>(value)); }
    void Add(cFixed value) { Add(value.Raw()); }
    void Add(const std::string& text) {
        size_t i = 0;
        for (; i + 4 <= text.size(); i += 4) {
            uint32_t word = 0;
            std::memcpy(&word, text.data() + i, 4);
            Add(word);
        }
        // The zeroed word pads the last 0 to 3 bytes. The length added after it tells that padding
        // from real zero bytes: "abcde" gives "abcd", then "e" with three zeros, then 5.
        uint32_t rest = 0;
        std::memcpy(&rest, text.data() + i, text.size() - i);
        Add(rest);
        Add(static_cast<uint32_t>(text.size()));
    }
    uint32_t Value() const { return hash_; }

private:
    // A start of 0 would stay 0 through any run of leading zero words, hiding how many there were.
    uint32_t hash_ = 2166136261u;
};

int Count(const cList* first) {
    int n = 0;
    for (const cList* node = first; node; node = node->Next()) ++n;
    return n;
}

// What every object holds that play decides on.
void AddObject(cMix& mix, const cGameObject& o) {
    if (o.type) {
        mix.Add(o.type->type);
        mix.Add(o.type->name);
    }
    mix.Add(o.fixedX);
    mix.Add(o.fixedY);
    mix.Add(o.speedX);
    mix.Add(o.speedY);
    mix.Add(o.accelerationX);
    mix.Add(o.accelerationY);
    mix.Add(o.lastTick);
    mix.Add(o.landed);
    mix.Add(o.frameDueTick);
    // Only whether an image is set counts, since a pointer's value can differ between runs that
    // agree.
    mix.Add(o.image ? 1 : 0);
    mix.Add(o.angle);
    mix.Add(o.scale);
    // The end tick counts only while a sound is running, so a stale one makes no difference.
    mix.Add(o.sounding ? o.soundEndTick : -1);
    mix.Add(o.removed);
    mix.Add(o.nextTrailTick);
    // These three lists enter by length alone; a change to what a node holds does not show here.
    mix.Add(Count(o.pushes));
    mix.Add(Count(o.frameQueue));
    mix.Add(Count(o.soundQueue));
}

void AddList(cMix& mix, cList* first) {
    // The count marks where a list begins: without it, the same objects split 2 and 1 or 1 and 2
    // over neighbouring lists would hash alike.
    mix.Add(Count(first));
    for (cList* node = first; node; node = node->Next()) AddObject(mix, *static_cast<const cGameObject*>(node));
}

uint32_t DigestPlayer(const cPlayer& p) {
    cMix mix;
    AddObject(mix, p);
    for (int32_t value : {p.armour, p.jetpackFuel, p.jetpackOn, p.deaths, p.stuns, p.shots, p.onGround, p.ducked,
                          p.climbing, p.dead, p.walkSpeed, p.stunDuration, p.facing, p.stunnedUntil,
                          p.invulnerableUntil, p.nextShot, p.fuelClock, p.platformsIgnoredUntil, p.respawnAt, p.score,
                          p.hits})
        mix.Add(value);
    mix.Add(p.capturedBy ? 1 : 0);
    mix.Add(Count(p.firstSlot));
    mix.Add(Count(p.secondSlot));
    for (cList* node = p.opponentTallies; node; node = node->Next()) mix.Add(static_cast<const cScoreList*>(node)->points);
    return mix.Value() ? mix.Value() : 1;  // 0 stands for an absent player
}

}  // namespace

cWorldDigest DigestWorld() {
    cWorldDigest digest;
    digest.clock = ReadClock();
    digest.generator = kq::gRandom.seed;
    digest.camera = gCamera.scroll.Raw();

    cMix objects;
    for (cList* list : {gLists.background1, gLists.background2, gLists.scenery1, gLists.scenery2, gLists.scenery3,
                        gLists.structure, gLists.stairs, gLists.bonus, gLists.hazard, gLists.quorvane, gLists.parts,
                        gLists.effect})
        AddList(objects, list);
    // Bubbles get their own loop because AddList would mix in just the cGameObject part.
    for (cList* node = gLists.bubble; node; node = node->Next()) {
        const auto& bubble = *static_cast<const cBubble*>(node);
        AddObject(objects, bubble);
        objects.Add(bubble.armour);
        objects.Add(bubble.nextDrift);
        objects.Add(bubble.held ? 1 : 0);
    }
    // Waiting objects do not change until the camera wakes them, and the
    // waiting lists are long: the next to wake on either side stands for
    // them.
    for (const cObjectTypeRow* row = gObjectTypeTable; row->typeName; ++row)
        if (!row->shared)
            for (cList* front : {*row->belowViewList, *row->aboveViewList}) {
                const auto* o = static_cast<const cGameObject*>(front);
                // An empty list still adds two words, so each unshared row contributes four
                // whatever is waiting.
                objects.Add(o ? o->fixedY : cFixed());
                objects.Add(o ? o->fixedX : cFixed());
            }
    objects.Add(gBubbleSpawner.nextFreeBubble);
    objects.Add(gCamera.lastTick);
    objects.Add(gPlay.won);
    digest.objects = objects.Value();

    for (cList* node = gLists.player; node; node = node->Next()) {
        const auto& p = *static_cast<const cPlayer*>(node);
        // The slot is both shift count and array index below, so a player outside the range is
        // left out of the digest.
        if (p.slot < 0 || p.slot >= kMostParticipants) continue;
        // Players in slots 0 and 2 give 1 | 4 = 5.
        digest.players = static_cast<uint8_t>(digest.players | 1u << p.slot);
        digest.player[static_cast<size_t>(p.slot)] = DigestPlayer(p);
    }
    return digest;
}

std::string DescribeDigestDifference(const cWorldDigest& recorded, const cWorldDigest& replayed) {
    std::string parts;
    auto add = [&parts](const std::string& part) { parts += (parts.empty() ? "" : ", ") + part; };
    if (recorded.clock != replayed.clock) add("the clock");
    if (recorded.generator != replayed.generator) add("the random generator");
    if (recorded.camera != replayed.camera) add("the camera");
    if (recorded.objects != replayed.objects) add("the objects");
    for (int slot = 0; slot < kMostParticipants; ++slot) {
        const bool was = (recorded.players >> slot) & 1, is = (replayed.players >> slot) & 1;
        // A slot is named once, whether presence or state differs.
        if (was != is || recorded.player[static_cast<size_t>(slot)] != replayed.player[static_cast<size_t>(slot)])
            add("player " + std::to_string(slot + 1));
    }
    return parts;
}
