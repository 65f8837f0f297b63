#pragma once
// Level snapshots: the whole level as the text of its level file, kept in
// memory, with the selection of the moment. The level format writes every
// placed object and reads it back to the same text, so restoring a
// snapshot gives the level of that moment, however often the objects have
// been reloaded since; no snapshot points at an object.
//
// A snapshot is a sequence of shared record lines: the lines are interned
// in a store, and runs of lines (chunks cut where the content says, so
// that an inserted or deleted line disturbs only its own chunk) are
// interned too. Snapshots of one level that differ by a few edits share
// nearly everything; a snapshot costs a few bytes per chunk of its own.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

// A selected handle: the object by its place in the level file (0 is the
// first object record), and which of its handles (0 its own, n the handle
// of its n-th waypoint).
struct cSelectedHandle {
    uint32_t object = 0;
    uint32_t waypoint = 0;
    friend bool operator==(const cSelectedHandle&, const cSelectedHandle&) = default;
};

class cLevelSnapshot {
public:
    // None: no level was taken.
    bool Empty() const { return !text_; }
    // The level file's text.
    std::string Text() const;
    // The header and one line per object.
    size_t LineCount() const;
    const std::vector<cSelectedHandle>& Selection() const { return selection_; }
    // The same level text, whatever the selection.
    bool SameLevel(const cLevelSnapshot& other) const;

    struct cText;

private:
    friend class cSnapshotStore;
    std::shared_ptr<const cText> text_;
    std::vector<cSelectedHandle> selection_;
};

class cSnapshotStore {
public:
    cSnapshotStore() = default;
    cSnapshotStore(const cSnapshotStore&) = delete;
    cSnapshotStore& operator=(const cSnapshotStore&) = delete;

    // The level and the selection as they are now. Empty when the level
    // could not be written (no memory).
    cLevelSnapshot Take();
    // Distinct lines and chunks still held by some snapshot.
    size_t LiveLines() const;
    size_t LiveChunks() const;

    struct cLineChunk;
    using cLine = std::shared_ptr<const std::string>;
    using cChunk = std::shared_ptr<const cLineChunk>;

private:
    cLine InternLine(std::string_view text, size_t hash);
    cChunk InternChunk(std::vector<cLine>&& lines);
    void Purge();

    // Lines and chunks by hash; an entry whose last snapshot is gone
    // expires and is swept out as the store grows.
    std::unordered_multimap<size_t, std::weak_ptr<const std::string>> lines_;
    std::unordered_multimap<size_t, std::weak_ptr<const cLineChunk>> chunks_;
    // The text taken last: the level before an edit is mostly the level
    // after the one before, and then shares it whole.
    std::weak_ptr<const cLevelSnapshot::cText> lastText_;
    size_t purgeAt_ = 4096;
};

// Puts the world back as the snapshot holds it: every object deleted, the
// level loaded from the snapshot's text, the handles made again for the
// view and for the selection of the snapshot. The view's scroll position
// stays; every surface is drawn again.
void RestoreSnapshot(const cLevelSnapshot& snapshot);
