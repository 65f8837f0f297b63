#include "levels/level_file.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>

#include "core/shapes.h"
#include "defs/parse.h"
#include "defs/properties.h"
#include "display/surfaces.h"
#include "platform/regular_file.h"
#include "services/editor_hooks.h"
#include "services/play_state.h"
#include "services/report.h"
#include "world/activation.h"
#include "world/game_object.h"
#include "world/type_table.h"

cLevelFile gLevelFile;

void ResetLevelFile() {
    gLevelFile = cLevelFile{};
    ResetLevelRecord();
}

namespace {

constexpr const char* kLevelHeader = "KROMBIT LEVEL";
// Positions, waypoints, speeds and armour of a record stay within this:
// a level is 20000 pixels high, and numbers near the integer limit would
// overflow the box and movement arithmetic of the objects.
constexpr int kLargestNumber = 1000000;
constexpr const char* kCutHeader = "CUT FILE";

// The y shift of an object pasted from a clip: how far the view of its
// surface has scrolled since the clip was copied.
int PasteOffset(const cObjectTypeRow& row) {
    if (!gLevelFile.paste) return 0;
    const cSurface* surface = *row.surface;
    const int scroll = surface ? surface->ScrollPosition() : 0;
    return row.surface == &gSurfaces.background ? scroll - gLevelFile.backStart : scroll - gLevelFile.gameStart;
}

// The number at the start of text as the readers take it (blanks, a sign,
// digits), beyond the range or not.
bool OutOfRange(const char* text) {
    const long long value = std::strtoll(text, nullptr, 10);
    return value < -kLargestNumber || value > kLargestNumber;
}

// A record whose numbers are out of range names its line. A malformed
// WAYPOINT is left to the waypoint check, which names it too. The scroll
// positions of a clip are subtracted from the scroll of the moment and
// added to every pasted Y, so they are held to the same range.
cStatus CheckNumbers(cList* record) {
    for (cParse* entry = First<cParse>(record); entry; entry = NextOf(entry)) {
        const std::string& value = entry->Value();
        bool bad = false;
        if (entry->IsKey("X") || entry->IsKey("Y") || entry->IsKey("SPEED") || entry->IsKey("ARMOR") ||
            entry->IsKey("GAMESTART") || entry->IsKey("BACKSTART")) {
            bad = OutOfRange(value.c_str());
        } else if (entry->IsKey("WAYPOINT")) {
            const size_t comma = value.find(',');
            bad = OutOfRange(value.c_str()) || (comma != std::string::npos && OutOfRange(value.c_str() + comma + 1));
        }
        if (bad) return entry->InvalidLine();
    }
    return {};
}

bool IsHeader(const char* type) { return std::strcmp(type, kLevelHeader) == 0 || std::strcmp(type, kCutHeader) == 0; }

void LoadObject(cList* record, cProperties* definition, const cObjectTypeRow& row) {
    const int offset = PasteOffset(row);
    cGameObject* object =
        CreateObject(FindInt(record, "X", 0), FindInt(record, "Y", 0) + offset, definition, false);
    // Some classes put themselves at the front of their list (the hazards
    // do, for the shots made in play); loaded objects keep the file's order
    // instead, so that a level saved again comes out the same.
    if (cList** head = object->Head(); head && object->Prev() == nullptr && object->Next() != nullptr) {
        object->Unlink();
        object->InsertLast(head);
    }
    gLevelRecord.pasteOffset = offset;
    object->ReadLevelEntries(record);
    gLevelRecord.pasteOffset = 0;
    if (gLevelFile.paste) object->CreateEditable(1);
}

void HandleHeader(cList* record) {
    const char* type = FindString(record, "TYPE", nullptr);
    if (!type) return;
    if (std::strcmp(type, kLevelHeader) == 0) {
        if (FindInt(record, "VERSION", 0) > kLevelVersion && gPlay.windowed)
            ReportInfo("This level was created by a newer version of Krombit Quorvane!\n\nTrying to load the level anyway...");
    } else if (std::strcmp(type, kCutHeader) == 0) {
        gLevelFile.gameStart = FindInt(record, "GAMESTART", 0);
        gLevelFile.backStart = FindInt(record, "BACKSTART", 0);
    }
}

bool IsWritten(const cGameObject& object, int cut) {
    return !cut || (gEditorHooks.isSelected && gEditorHooks.isSelected(object));
}


// A name beside the target that no other file has: the save goes there
// first. Null when none could be created.
std::FILE* CreateBeside(const std::string& path, std::string& temporary) {
    for (int attempt = 0; attempt < 100; ++attempt) {
        temporary = path + ".saving" + std::to_string(attempt);
        // "x": fails when the name exists, so no other file is overwritten.
        if (std::FILE* f = std::fopen(temporary.c_str(), "wbx")) return f;
        // Only a name that is taken is worth another try.
        if (errno != EEXIST) return nullptr;
    }
    return nullptr;
}

}  // namespace

cLevelRecords::~cLevelRecords() { Clear(); }

void cLevelRecords::Clear() {
    for (cRecord& record : records_) cList::DeleteAll(record.entries);
    records_.clear();
    paste_ = 0;
}

cStatus cLevelRecords::Check(cRecord& record) const {
    const char* type = FindString(record.entries, "TYPE", nullptr);
    if (type && std::strcmp(type, kCutHeader) == 0) return CheckNumbers(record.entries);
    if (!type || IsHeader(type)) return {};
    if (cStatus numbers = CheckNumbers(record.entries); !numbers) return numbers;
    const cResult<cProperties*> definition = LookUpProperties(type, FindString(record.entries, "NAME", ""));
    if (!definition) return definition.Status();
    // The row the definition found when it was read, when it was.
    const cObjectTypeRow* known = (*definition)->typeRow;
    const cResult<const cObjectTypeRow*> row = known ? known : LookUpTypeRow((*definition)->type.c_str());
    if (!row) return row.Status();
    if (cStatus waypoints = CheckSpots(record.entries, "WAYPOINT"); !waypoints) return waypoints;
    record.definition = *definition;
    record.row = *row;
    return {};
}

std::vector<cGameObject*> PlacedObjectsInLevelOrder() {
    std::vector<cGameObject*> objects;
    for (const cObjectTypeRow* row = gObjectTypeTable; row->typeName; ++row) {
        if (row->shared) continue;
        for (cList** list : {row->belowViewList, row->activeList, row->aboveViewList})
            for (cList* node = *list; node; node = node->Next()) objects.push_back(static_cast<cGameObject*>(node));
    }
    std::sort(objects.begin(), objects.end(),
              [](const cGameObject* a, const cGameObject* b) { return a->levelPlace < b->levelPlace; });
    return objects;
}

cStatus cLevelRecords::Read(std::FILE* file, const char* name, int paste) {
    Clear();
    cList* entries = nullptr;
    if (cStatus parsed = ParseStream(file, name, entries); !parsed) return parsed;
    return Take(entries, paste);
}

cStatus cLevelRecords::ReadText(const std::string& text, const char* name, int paste) {
    Clear();
    cList* entries = nullptr;
    if (cStatus parsed = ParseBuffer(text.data(), text.size(), name, entries); !parsed) return parsed;
    return Take(entries, paste);
}

cStatus cLevelRecords::Take(cList*& entries, int paste) {
    // A record is a TYPE entry and everything up to the next one; entries
    // before the first TYPE belong to the first record.
    bool recordHasType = false;
    while (cList* node = entries) {
        auto* entry = static_cast<cParse*>(node);
        const bool type = entry->IsKey("TYPE");
        if (records_.empty() || (type && recordHasType)) records_.emplace_back();
        recordHasType = recordHasType || type;
        entry->Unlink();
        entry->InsertLast(&records_.back().entries);
    }
    for (cRecord& each : records_) {
        if (cStatus checked = Check(each); !checked) {
            Clear();
            return checked;
        }
    }
    paste_ = paste;
    return {};
}

void cLevelRecords::Place() {
    gLevelFile.paste = paste_;
    for (cRecord& record : records_) {
        if (record.definition) LoadObject(record.entries, record.definition, *record.row);
        else HandleHeader(record.entries);
        cList::DeleteAll(record.entries);
    }
    Clear();
    gLevelFile.paste = 0;
    if (gEditorHooks.rebuildHandles) gEditorHooks.rebuildHandles();
    ActivationPass();
}

namespace {

// Blanks and comments, as the entries' scanner skips them between entries
// and inside keys.
size_t SkipBlanks(std::string_view text, size_t at) {
    while (at < text.size()) {
        const char c = text[at];
        if (c == '#') {
            while (at < text.size() && text[at] != '\n') ++at;
            if (at < text.size()) ++at;
        } else if (c == ' ' || c == '\t' || c == '\r' || c == '\n') {
            ++at;
        } else {
            break;
        }
    }
    return at;
}

char Upper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

}  // namespace

bool IsLevelText(std::string_view text) {
    std::string key;
    size_t at = SkipBlanks(text, 0);
    while (at < text.size() && text[at] != '=' && key.size() <= kParseTextLimit) {
        key += Upper(text[at]);
        at = SkipBlanks(text, at + 1);
    }
    if (key != "TYPE" || at >= text.size()) return false;
    ++at;
    while (at < text.size() && (text[at] == ' ' || text[at] == '\t' || text[at] == '\r' || text[at] == '\n')) ++at;
    std::string value;
    while (at < text.size() && text[at] != ';' && text[at] != '\n' && value.size() <= kParseTextLimit)
        value += Upper(text[at++]);
    return at < text.size() && text[at] == ';' && value == kLevelHeader;
}

cResult<std::string> ReadLevelFileText(const char* path) {
    std::string text, why;
    if (!platform::ReadRegularFile(path, text, why)) return cStatus::Failure("Unable to load level %s: %s", path, why.c_str());
    return text;
}

cStatus LoadLevel(std::FILE* file, const char* name, int paste) {
    cLevelRecords level;
    if (cStatus read = level.Read(file, name, paste); !read) return read;
    level.Place();
    return {};
}

bool SaveLevel(std::FILE* file, int cut) {
    gLevelRecord.file = file;
    gLevelRecord.writeFailed = false;
    gLevelFile.cut = cut;
    if (cut) {
        WriteText("TYPE", kCutHeader);
        WriteInt("GAMESTART", gSurfaces.playField ? gSurfaces.playField->ScrollPosition() : 0);
        WriteInt("BACKSTART", gSurfaces.background ? gSurfaces.background->ScrollPosition() : 0);
    } else {
        WriteText("TYPE", kLevelHeader);
        WriteInt("VERSION", kLevelVersion);
    }
    EndRecord();
    for (cGameObject* object : PlacedObjectsInLevelOrder()) {
        if (!IsWritten(*object, cut)) continue;
        object->WriteLevelEntries();
        EndRecord();
    }
    const bool ok = !gLevelRecord.writeFailed;
    gLevelFile.cut = 0;
    gLevelRecord.file = nullptr;
    gLevelRecord.writeFailed = false;
    return ok;
}

cLevelFileHandle OpenLevelFile(const char* path, std::string& why) {
    return cLevelFileHandle(platform::OpenRegularFile(path, why));
}

cStatus cLevelRecords::ReadFile(const char* path, int paste) {
    std::string why;
    cLevelFileHandle file = OpenLevelFile(path, why);
    if (!file) {
        Clear();
        return cStatus::Failure("Unable to load level %s: %s", path, why.c_str());
    }
    return Read(file.get(), path, paste);
}

cStatus LoadLevelFile(const char* path, int paste) {
    cLevelRecords level;
    if (cStatus read = level.ReadFile(path, paste); !read) return read;
    level.Place();
    return {};
}

namespace {

// The save itself; false, with no temporary file left and why in the
// system's words, on any failure.
bool SaveBeside(const char* path, int cut, std::string& why) {
    const std::string target(path);
    std::string temporary;
    std::FILE* raw = CreateBeside(target, temporary);
    if (!raw) {
        why = platform::SystemReason(errno);
        return false;
    }
    errno = 0;
    bool ok = SaveLevel(raw, cut);
    ok = std::fflush(raw) == 0 && ok;
    ok = std::ferror(raw) == 0 && ok;
    const int writeError = errno;
    ok = std::fclose(raw) == 0 && ok;
    if (!ok) {
        why = platform::SystemReason(writeError ? writeError : errno ? errno : EIO);
    } else {
        std::error_code error;
        std::filesystem::rename(temporary, target, error);
        if (!error) return true;
        why = platform::SystemReason(error.value());
    }
    std::error_code ignored;
    std::filesystem::remove(temporary, ignored);
    return false;
}

}  // namespace

cStatus SaveLevelFile(const char* path, int cut) {
    std::string why;
    if (!SaveBeside(path, cut, why)) return cStatus::Failure("Unable to save level %s: %s", path, why.c_str());
    return {};
}

bool SaveLevelFileOrWarn(const char* path, int cut) {
    std::string why;
    if (SaveBeside(path, cut, why)) return true;
    ReportWarning("Unable to save level %s: %s", path, why.c_str());
    return false;
}
