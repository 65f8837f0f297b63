/*
 * Turns the world into a shared, immutable text plus a selection, and back again. Taking one
 * splits the level text into lines, looks each up in the store, groups them into chunks and looks
 * those up too, so equal content ends up as the same pointers. Snapshots own what they use, while
 * the store holds only weak references and sweeps dead ones as it grows. Restoring reloads the
 * text and finds the selected objects again by their position in it.
 */
#include "editor/model/level_snapshot.h"

#include <algorithm>
#include <functional>

#include "core/shapes.h"
#include "display/surfaces.h"
#include "editor/model/autosave.h"
#include "editor/model/editable_waypoint.h"
#include "editor/model/handle_set.h"
#include "editor/model/level_aside.h"
#include "levels/level_file.h"
#include "play/play_mode.h"
#include "services/editor_hooks.h"
#include "services/report.h"
#include "world/game_object.h"
#include "world/type_table.h"

// Owns its lines, so a live chunk keeps their addresses valid; both the hash and the comparison of
// chunks work on those addresses.
struct cSnapshotStore::cLineChunk {
    std::vector<cLine> lines;
};

struct cLevelSnapshot::cText {
    std::vector<cSnapshotStore::cChunk> chunks;
    size_t lineCount = 0;
};

namespace {

constexpr const char* kSnapshotName = "the undo history";

// A chunk ends after a line whose hash has these bits all set (about one
// line in 32), or at the longest length.
constexpr size_t kChunkMark = 31;
// Counted in lines. In a stretch with no marked line, an insertion shifts each forced cut until
// the next marked line brings the chunks back into step.
constexpr size_t kLongestChunk = 128;


// Counts from 1, because 0 in a selection means the object's own handle; 0 here says the waypoint
// is not in the list, and TakeSelection then drops it.
uint32_t WaypointNumber(const cGameObject& o, const cSpot* waypoint) {
    uint32_t n = 1;
    for (cList* node = o.waypoints; node; node = node->Next(), ++n)
        if (node == waypoint) return n;
    return 0;
}

// The inverse of WaypointNumber: for n = 3 it steps twice from the head. A list shorter than n
// gives null.
cSpot* NthWaypoint(const cGameObject& o, uint32_t n) {
    cList* node = o.waypoints;
    for (uint32_t i = 1; node && i < n; ++i) node = node->Next();
    return static_cast<cSpot*>(node);
}

// The index advances for objects without handles as well, since it has to match the position among
// all placed objects when the text is loaded again.
std::vector<cSelectedHandle> TakeSelection() {
    std::vector<cSelectedHandle> selection;
    uint32_t index = 0;
    for (cGameObject* object : PlacedObjectsInLevelOrder()) {
        const cGameObject& o = *object;
        if (const cEditable* h = o.editorHandle) {
            if (h->selected) selection.push_back({index, 0});
            for (cList* c = h->children; c; c = c->Next()) {
                const auto* child = static_cast<const cEditable*>(c);
                const auto* w = dynamic_cast<const cEditableWaypoint*>(child);
                if (child->selected && w)
                    if (const uint32_t n = WaypointNumber(o, w->waypoint)) selection.push_back({index, n});
            }
        }
        ++index;
    }
    return selection;
}

// While a snapshot is read back, the loader's call for handles notes the
// objects instead, in the order they were made, which is the file's.
std::vector<cGameObject*>* gLoadOrder = nullptr;

void NoteLoadOrder() {
    if (gLoadOrder) *gLoadOrder = PlacedObjectsInLevelOrder();
}

// Swaps the handle hook for its own lifetime. The hook is a plain function pointer that carries no
// data, so the target vector goes through gLoadOrder; one note at a time, and the vector must
// outlive it.
class cLoadOrderNote {
public:
    explicit cLoadOrderNote(std::vector<cGameObject*>& order) : hook_(gEditorHooks.rebuildHandles) {
        gLoadOrder = &order;
        gEditorHooks.rebuildHandles = NoteLoadOrder;
    }
    ~cLoadOrderNote() {
        gEditorHooks.rebuildHandles = hook_;
        gLoadOrder = nullptr;
    }
    cLoadOrderNote(const cLoadOrderNote&) = delete;
    cLoadOrderNote& operator=(const cLoadOrderNote&) = delete;

private:
    void (*hook_)();
};

// Works on handles that already exist and makes one only where the object has none. Objects on a
// hidden layer stay unselected, and an index beyond the loaded objects is ignored.
void Reselect(const std::vector<cGameObject*>& order, const cSelectedHandle& s) {
    if (s.object >= order.size()) return;
    cGameObject& o = *order[s.object];
    if (!IsLayerShown(o.surface)) return;
    if (!o.editorHandle) o.CreateEditable(0);
    cEditable* h = o.editorHandle;
    if (!h) return;
    if (s.waypoint == 0) {
        h->selected = 1;
        return;
    }
    const cSpot* waypoint = NthWaypoint(o, s.waypoint);
    for (cList* c = h->children; c; c = c->Next()) {
        auto* w = dynamic_cast<cEditableWaypoint*>(static_cast<cEditable*>(c));
        if (w && w->waypoint == waypoint) w->selected = 1;
    }
}

}  // namespace

std::string cLevelSnapshot::Text() const {
    std::string text;
    if (!text_) return text;
    // A first pass adds up the sizes so that the text is allocated once.
    size_t size = 0;
    for (const auto& chunk : text_->chunks)
        for (const auto& line : chunk->lines) size += line->size();
    text.reserve(size);
    for (const auto& chunk : text_->chunks)
        for (const auto& line : chunk->lines) text += *line;
    return text;
}

size_t cLevelSnapshot::LineCount() const { return text_ ? text_->lineCount : 0; }

// Two empty snapshots match, an empty and a filled one do not. Comparing pointers is enough only
// between snapshots of one store: another store interns the same text at other addresses.
bool cLevelSnapshot::SameLevel(const cLevelSnapshot& other) const {
    if (!text_ || !other.text_) return text_ == other.text_;
    // Interned chunks: equal text is the same chunks.
    return text_ == other.text_ || text_->chunks == other.text_->chunks;
}

cLevelSnapshot cSnapshotStore::Take() {
    const std::string whole = LevelTextOfWorld();
    if (whole.empty()) return {};
    auto data = std::make_shared<cLevelSnapshot::cText>();
    std::vector<cLine> run;
    const std::string_view text(whole);
    for (size_t begin = 0; begin < text.size();) {
        const size_t end = text.find('\n', begin);
        // Each line keeps its newline, so joining the lines gives the exact text back; "A\nB"
        // becomes "A\n" and "B", two lines.
        const size_t stop = end == std::string_view::npos ? text.size() : end + 1;
        const std::string_view line = text.substr(begin, stop - begin);
        const size_t hash = std::hash<std::string_view>{}(line);
        run.push_back(InternLine(line, hash));
        ++data->lineCount;
        // A hash of 63 cuts here (63 & 31 = 31), one of 64 does not (0).
        if ((hash & kChunkMark) == kChunkMark || run.size() == kLongestChunk) {
            data->chunks.push_back(InternChunk(std::move(run)));
            // Needed despite the move: when InternChunk finds an equal chunk it leaves the run
            // untouched, and its lines would otherwise start the next chunk too.
            run.clear();
        }
        begin = stop;
    }
    if (!run.empty()) data->chunks.push_back(InternChunk(std::move(run)));
    // Comes after the interning, while data still holds the new chunks, so the sweep cannot drop
    // them.
    if (lines_.size() + chunks_.size() > purgeAt_) Purge();
    cLevelSnapshot snapshot;
    if (auto last = lastText_.lock(); last && last->chunks == data->chunks) {
        snapshot.text_ = std::move(last);
    } else {
        data->chunks.shrink_to_fit();
        snapshot.text_ = std::move(data);
        lastText_ = snapshot.text_;
    }
    snapshot.selection_ = TakeSelection();
    return snapshot;
}

size_t cSnapshotStore::LiveLines() const {
    // Walks the whole table, because its size would also count expired entries not yet swept.
    size_t n = 0;
    for (const auto& [hash, line] : lines_) n += !line.expired();
    return n;
}

size_t cSnapshotStore::LiveChunks() const {
    size_t n = 0;
    for (const auto& [hash, chunk] : chunks_) n += !chunk.expired();
    return n;
}

// Different lines may share a hash, so the text itself decides. Expired entries fail the lock and
// are passed over.
cSnapshotStore::cLine cSnapshotStore::InternLine(std::string_view text, size_t hash) {
    auto [first, last] = lines_.equal_range(hash);
    for (auto it = first; it != last; ++it)
        if (cLine line = it->second.lock(); line && *line == text) return line;
    auto line = std::make_shared<const std::string>(text);
    lines_.emplace(hash, line);
    return line;
}

cSnapshotStore::cChunk cSnapshotStore::InternChunk(std::vector<cLine>&& lines) {
    // Hashing addresses instead of text relies on the lines being interned first: equal lines are
    // then one pointer. Their order counts as well.
    size_t hash = lines.size();
    for (const cLine& line : lines) hash = hash * 1000003u ^ std::hash<const void*>{}(line.get());
    auto [first, last] = chunks_.equal_range(hash);
    for (auto it = first; it != last; ++it)
        if (cChunk chunk = it->second.lock(); chunk && chunk->lines == lines) return chunk;
    auto chunk = std::make_shared<cLineChunk>();
    chunk->lines = std::move(lines);
    chunk->lines.shrink_to_fit();
    chunks_.emplace(hash, chunk);
    return chunk;
}

void cSnapshotStore::Purge() {
    std::erase_if(lines_, [](const auto& entry) { return entry.second.expired(); });
    std::erase_if(chunks_, [](const auto& entry) { return entry.second.expired(); });
    // Doubling the survivors spaces the sweeps out: 3000 entries left put the next one past 6000,
    // while 1000 left fall back to the floor of 4096.
    purgeAt_ = std::max<size_t>(4096, 2 * (lines_.size() + chunks_.size()));
}

// An empty snapshot returns before anything is deleted, so the world stays as it is.
void RestoreSnapshot(const cLevelSnapshot& snapshot) {
    if (snapshot.Empty()) return;
    const std::string text = snapshot.Text();
    DeleteAllObjects();
    std::vector<cGameObject*> order;
    {
        cLoadOrderNote note(order);
        LoadLevelText(text, kSnapshotName);
    }
    // Must precede the reselection, which marks the handles made here and adds the missing ones.
    RebuildHandles();
    for (const cSelectedHandle& s : snapshot.Selection()) Reselect(order, s);
    for (cSurface* s : {gSurfaces.playField, gSurfaces.background, gSurfaces.left, gSurfaces.right})
        if (s) s->MarkAllDirty();
}
