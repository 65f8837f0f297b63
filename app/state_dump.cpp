/*
 * Describes the world as text, one fact or object per line, for comparing runs. DescribeWorldState
 * reads the global clock, camera, play state and object lists, adds each line through Line, and
 * ends with the world's digest. It takes its values as they stand at the call, so it has to run
 * while the lists still hold their objects.
 */
#include "app/state_dump.h"

#include <cstdarg>
#include <cstdio>

#include "services/game_clock.h"
#include "services/play_state.h"
#include "world/camera.h"
#include "world/player.h"
#include "world/type_table.h"
#include "world/world_digest.h"

namespace {

// Walks the whole chain at each call; an empty list, a null first, gives 0.
int Count(const cList* first) {
    int n = 0;
    for (const cList* node = first; node; node = node->Next()) ++n;
    return n;
}

// The attribute lets the compiler check the arguments against the format: the format is parameter
// 2 and its values start at 3.
void Line(std::string& out, const char* format, ...) __attribute__((format(printf, 2, 3)));
void Line(std::string& out, const char* format, ...) {
    // vsnprintf cuts a longer line to 511 characters and its terminating zero; the newline is
    // added afterwards, so a cut line still ends properly.
    char text[512];
    va_list args;
    va_start(args, format);
    std::vsnprintf(text, sizeof text, format, args);
    va_end(args);
    out += text;
    out += '\n';
}

}  // namespace

std::string DescribeWorldState() {
    std::string out;
    Line(out, "clock %d ms", gGameClock.milliseconds);
    Line(out, "camera %d (raw %d)", gCamera.scroll.ToInt(), gCamera.scroll.Raw());
    // The winner leaves the world in the frame it wins; only whether there
    // is one can be told afterwards.
    Line(out, "winner %s", gPlay.won ? "yes" : "none");
    int index = 0;
    for (cList* node = gLists.player; node; node = node->Next(), ++index) {
        const auto* p = static_cast<const cPlayer*>(node);
        // Speeds are given raw, so that differences below a whole unit show. The captor is printed
        // as 1 or 0, not as a pointer, which could differ from run to run.
        Line(out,
             "player %d %s: x %d y %d speed %d %d armour %d score %d deaths %d stuns %d shots %d "
             "ground %d ducked %d climbing %d jetpack %d fuel %d dead %d captured %d",
             index + 1, p->name.c_str(), p->x, p->y, p->speedX.Raw(), p->speedY.Raw(), p->armour, p->score, p->deaths,
             p->stuns, p->shots, p->onGround, p->ducked, p->climbing, p->jetpackOn, p->jetpackFuel, p->dead,
             p->capturedBy ? 1 : 0);
    }
    const struct {
        const char* name;
        cList* list;
    } lists[] = {{"background1", gLists.background1}, {"background2", gLists.background2},
                 {"scenery1", gLists.scenery1},       {"scenery2", gLists.scenery2},
                 {"scenery3", gLists.scenery3},       {"structure", gLists.structure},
                 {"stairs", gLists.stairs},           {"bubble", gLists.bubble},
                 {"bonus", gLists.bonus},             {"hazard", gLists.hazard},
                 {"quorvane", gLists.quorvane},       {"parts", gLists.parts},
                 {"effect", gLists.effect},           {"player", gLists.player},
                 {"score", gLists.score}};
    for (const auto& l : lists) Line(out, "list %s %d", l.name, Count(l.list));
    // The table ends at the row whose typeName is null. Rows marked shared get no line.
    for (const cObjectTypeRow* row = gObjectTypeTable; row->typeName; ++row)
        if (!row->shared)
            Line(out, "waiting %s below %d above %d", row->typeName, Count(*row->belowViewList),
                 Count(*row->aboveViewList));
    // Bit n of digest.players says whether player[n] is printed: a value of 5 (binary 101) prints
    // the entries of slots 0 and 2.
    const cWorldDigest digest = DigestWorld();
    std::string players;
    for (int slot = 0; slot < kMostParticipants; ++slot)
        if ((digest.players >> slot) & 1) {
            // Sixteen bytes hold the space, the ten digits of the largest 32-bit number and the
            // terminating zero. The leading space is why the format below has none after
            // "players".
            char number[16];
            std::snprintf(number, sizeof number, " %u", digest.player[static_cast<size_t>(slot)]);
            players += number;
        }
    Line(out, "digest generator %u camera %d objects %u players%s", digest.generator, digest.camera, digest.objects,
         players.c_str());
    return out;
}
