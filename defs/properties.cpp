/*
 * Turns the flat list of parsed key and value entries into the linked definitions of gDefinitions
 * and answers searches over them. LoadDefinitions hands the entry pointer by reference to
 * ReadDefinition, which hands it on to the block readers for links, frames and sounds; each leaves
 * it on the first entry it does not understand, and its caller goes on from there. A failed entry
 * ends the load with its status. Searches compare type and name without letter case, and
 * FirstProperties must run before NextProperties, since the two share one cursor in gDefinitions.
 */
#include "defs/properties.h"

#include <charconv>
#include <climits>
#include <cmath>
#include <cstring>

#include "assets/colour_maps.h"
#include "assets/files.h"
#include "assets/images.h"
#include "defs/parse.h"
#include "services/report.h"
#include "sound/sound.h"

cDefinitions gDefinitions;

namespace {

// Folds ASCII letters only and leaves other bytes as they are, so the result does not depend on
// the locale.
char Upper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

// An empty b matches only an empty a. Callers that want "anything" test for null themselves before
// they come here.
bool SameName(const std::string& a, const char* b) {
    const size_t length = std::strlen(b);
    if (a.size() != length) return false;
    for (size_t i = 0; i < length; ++i)
        if (Upper(a[i]) != Upper(b[i])) return false;
    return true;
}

// The blanks that C's %d and atoi skip (isspace in the C locale).
bool IsBlank(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// One number as %d reads it: blanks, a sign, at least one digit. Numbers
// beyond 32 bits saturate instead of being undefined.
bool ScanInt(const char*& p, int& out) {
    while (IsBlank(*p)) ++p;
    // A sign must touch its digits: "-5" reads as -5, while "- 5" fails. On failure p has already
    // moved past the blanks and the sign.
    bool negative = false;
    if (*p == '+' || *p == '-') negative = *p++ == '-';
    if (!IsDigit(*p)) return false;
    int64_t value = 0;
    while (IsDigit(*p)) {
        // Growth stops once the value exceeds 2147483648, which keeps the 64-bit arithmetic from
        // overflowing, but the remaining digits are still stepped over so that p ends behind the
        // whole number. "99999999999" stops growing at 9999999999 and is then clamped to INT_MAX.
        if (value <= int64_t{INT_MAX} + 1) value = value * 10 + (*p - '0');
        ++p;
    }
    if (negative) value = -value;
    out = static_cast<int>(value < INT_MIN ? INT_MIN : value > INT_MAX ? INT_MAX : value);
    return true;
}

// Shape offsets, link offsets and origins stay within this many pixels: the
// objects add them to their positions, and numbers near the integer limit
// would overflow that arithmetic.
constexpr int kLargestOffset = 1000000;

bool InReach(int value) { return value >= -kLargestOffset && value <= kLargestOffset; }

// "%d,%d,...": count numbers, each comma directly after the number before;
// whatever follows the last number is ignored. Each within the reach of an
// offset.
bool ScanNumbers(const std::string& text, int count, int* out) {
    const char* p = text.c_str();
    // Blanks are accepted before a number but not before a comma: "10, 20" passes and "10 ,20"
    // fails. On failure out may already hold some of the numbers, so callers must not use it then.
    for (int i = 0; i < count; ++i) {
        if (i > 0 && *p++ != ',') return false;
        if (!ScanInt(p, out[i]) || !InReach(out[i])) return false;
    }
    return true;
}

// C's atoi, saturating: 0 without digits.
int AtoI(const std::string& text) {
    // Text after the digits is ignored, so "12abc" gives 12. There is no InReach test here; the
    // result can be any 32-bit value.
    const char* p = text.c_str();
    int value = 0;
    return ScanInt(p, value) ? value : 0;
}

// C's atof in the C locale, whatever the process locale is.
double AtoF(const std::string& text) {
    const char* p = text.c_str();
    const char* end = p + text.size();
    while (p < end && IsBlank(*p)) ++p;
    bool negative = false;
    if (p < end && (*p == '+' || *p == '-')) negative = *p++ == '-';
    // The sign is taken by hand because from_chars does not accept a plus. It does accept a minus,
    // so without this test "--5" would come out as 5 instead of 0.
    if (p < end && (*p == '+' || *p == '-')) return 0.0;
    double value = 0.0;
    if (std::from_chars(p, end, value).ec != std::errc()) return 0.0;
    return negative ? -value : value;
}

// Seconds to ticks: times 63, truncated toward zero, within 32 bits.
int32_t SecondsToTicks(const std::string& text) {
    // "0.5" gives 31.5 and thus 31 ticks; "-0.5" gives -31.
    const double ticks = AtoF(text) * 63.0;
    // Converting a double that does not fit is undefined, so the range is settled before the cast.
    // NaN needs its own test because it compares false against both bounds.
    if (std::isnan(ticks)) return 0;
    if (ticks >= 2147483647.0) return INT32_MAX;
    if (ticks <= -2147483648.0) return INT32_MIN;
    return static_cast<int32_t>(ticks);
}

// The placement keywords, by code.
constexpr const char* kPlacementNames[] = {"NEVER", "ANY", "PLATFORM", "ON PLATFORM", "BETWEEN PLATFORMS",
                                           "UNDER PLATFORM"};

// The index in kPlacementNames is the code, so the table must keep the order of ePlacement: "ON
// PLATFORM" is entry 3, kPlaceOnPlatform. The loop bound has to change with the table. Without a
// match *code keeps its former value.
bool Placement(const std::string& value, int32_t* code) {
    for (int32_t i = 0; i < 6; ++i)
        if (SameName(value, kPlacementNames[i])) {
            *code = i;
            return true;
        }
    return false;
}

// An anchor letter of ORIGIN and the pixel it stands for.
bool Anchor(char letter, const char* start, const char* middle, const char* end, int size, int* out) {
    const char c = Upper(letter);
    // strchr also finds the terminating zero, so without this test an empty text would pass as the
    // start anchor.
    if (c == 0) return false;
    // For a size of 32 the three anchors give 0, 16 and 31: the end anchor is the last pixel, not
    // the one behind it.
    if (std::strchr(start, c)) *out = 0;
    else if (std::strchr(middle, c)) *out = size / 2;
    else if (std::strchr(end, c)) *out = size - 1;
    else return false;
    return true;
}

// "%c%d,%c%d" with the anchors L / C, M / R and T / C, M / B.
cStatus ReadOrigin(const cParse& entry, cImage& frame) {
    // For a 32 x 48 bitmap "C+0,B-4" gives originX 16 + 0 = 16 and originY 47 - 4 = 43. The frame
    // is written only after both halves have been read, so a bad line leaves its centred origin in
    // place.
    const char* p = entry.Value().c_str();
    int x = 0, y = 0, horizontal = 0, vertical = 0;
    const int width = frame.bitmap->width;
    const int height = frame.bitmap->height;
    const char h = *p;
    // Stepping only over a real letter keeps p from running past the end of the text.
    if (h) ++p;
    if (!Anchor(h, "L", "CM", "R", width, &horizontal) || !ScanInt(p, x) || !InReach(x) || *p++ != ',')
        return entry.InvalidLine();
    const char v = *p;
    if (v) ++p;
    if (!Anchor(v, "T", "CM", "B", height, &vertical) || !ScanInt(p, y) || !InReach(y)) return entry.InvalidLine();
    frame.originX = horizontal + x;
    frame.originY = vertical + y;
    return {};
}

// The cast is unchecked: the list must consist of cParse nodes. At the end of the list it yields
// null, which ends the readers' loops.
cParse* Following(const cParse* entry) { return static_cast<cParse*>(entry->Next()); }

// A block reader takes the entry that opens the block and moves it on to
// the entry that ends it (none at the end of the list).
cStatus ReadFrameBlock(cParse*& entry, cProperties& definition, const std::string& label) {
    // The picture is looked up before the frame is made, so a missing one adds no frame to the
    // definition.
    const cResult<cBMP*> bitmap = FindImage(entry->Value().c_str());
    if (!bitmap) return bitmap.Status();
    // The constructor links the frame into definition.frames, which owns it from then on. The
    // early returns below therefore have nothing to delete.
    cImage* frame = new cImage(&definition.frames, *bitmap, label);
    for (entry = Following(entry); entry; entry = Following(entry)) {
        if (entry->IsKey("DELAY")) {
            frame->delay = SecondsToTicks(entry->Value());
        } else if (entry->IsKey("COLORMAP")) {
            const cResult<const uint8_t*> map = FindColourMap(entry->Value().c_str());
            if (!map) return map.Status();
            frame->colourMap = *map;
        } else if (entry->IsKey("GRAVITY")) {
            const cResult<const cData*> map = FindDataObjectEntry(entry->Value().c_str());
            if (!map) return map.Status();
            frame->gravityMap = *map;
        } else if (entry->IsKey("ORIGIN")) {
            if (cStatus read = ReadOrigin(*entry, *frame); !read) return read;
        } else {
            // The entry stays where it is, for ReadDefinition to interpret. A COLORMAP inside this
            // block belongs to the frame; elsewhere in a definition it belongs to the definition
            // itself.
            break;
        }
    }
    return {};
}

cStatus ReadSoundBlock(cParse*& entry, cProperties& definition, const std::string& label) {
    // Only the status of the lookup is tested. The wave pointer itself may be null while sound is
    // off, and the sound is still recorded with its label and settings.
    const cResult<cWAV*> wave = FindWave(entry->Value().c_str());
    if (!wave) return wave.Status();
    cSound* sound = new cSound(&definition.sounds, *wave, label);
    for (entry = Following(entry); entry; entry = Following(entry)) {
        if (entry->IsKey("LOOP")) sound->loop = entry->IsTrue() ? 1 : 0;
        else if (entry->IsKey("DURATION")) sound->duration = SecondsToTicks(entry->Value());
        else if (entry->IsKey("VOLUME")) sound->volume = AtoI(entry->Value());
        else break;
    }
    return {};
}

cStatus ReadLinkBlock(cParse*& entry, cProperties& definition) {
    // A value without digits gives chance 0. The link goes to the front of the list, so the last
    // one in the file is the first that CreateLinked tries.
    cLinkTo* link = new cLinkTo(&definition.links, AtoI(entry->Value()));
    for (entry = Following(entry); entry; entry = Following(entry)) {
        // While this block lasts, TYPE, NAME and SPOT describe the linked object. They neither
        // start a new definition nor change the current one.
        if (entry->IsKey("TYPE")) {
            link->type = entry->Value();
        } else if (entry->IsKey("NAME")) {
            link->name = entry->Value();
        } else if (entry->IsKey("SPOT")) {
            int n[2];
            if (!ScanNumbers(entry->Value(), 2, n)) return entry->InvalidLine();
            link->offset.SetPosition(n[0], n[1]);
        } else {
            break;
        }
    }
    return {};
}

// Reads the numbers of a shape entry; InvalidLine unless all are there.
cStatus Numbers(const cParse& entry, int count, int* out) {
    if (!ScanNumbers(entry.Value(), count, out)) return entry.InvalidLine();
    return {};
}

// Corners with x1 <= x2 and y1 <= y2.
cStatus Corners(const cParse& entry, int* out) {
    if (cStatus read = Numbers(entry, 4, out); !read) return read;
    // Reversed corners are refused, not swapped. Equal ones pass, so "5,5,5,5" is accepted.
    if (out[2] < out[0] || out[3] < out[1]) return entry.InvalidLine();
    return {};
}

// Builds one definition from its TYPE entry and moves entry on to the entry
// that ended it (none at the end of the list).
cStatus ReadDefinition(cParse*& entry) {
    // The constructor already appends the definition to gDefinitions.list. If a later entry fails,
    // it stays there with whatever had been read up to that point.
    cProperties* definition = new cProperties(entry->Value());
    // An unknown type name is no error at this stage; typeRow merely stays null.
    if (gDefinitions.findTypeRow) definition->typeRow = gDefinitions.findTypeRow(entry->Value().c_str());
    // One label serves shapes, frames and sounds alike. It stays in force until the next LABEL,
    // SEQUENCE or SOUNDSEQUENCE replaces it, and is empty before the first.
    std::string label;
    entry = Following(entry);
    while (entry) {
        int n[4];
        cStatus read;
        if (entry->IsKey("NAME")) {
            definition->name = entry->Value();
        } else if (entry->IsKey("LINE")) {
            read = Numbers(*entry, 4, n);
            // The new shape is reachable only through the list whose head it is given; the
            // definition's destructor deletes it there.
            if (read) new cLine(&definition->lines, n[0], n[1], n[2], n[3], label);
        } else if (entry->IsKey("BOX")) {
            read = Corners(*entry, n);
            if (read) new cBox(&definition->boxes, n[0], n[1], n[2], n[3], label);
        } else if (entry->IsKey("SPOT")) {
            read = Numbers(*entry, 2, n);
            if (read) new cSpot(&definition->spots, n[0], n[1], label);
        } else if (entry->IsKey("RADIUS")) {
            read = Numbers(*entry, 1, n);
            // A RADIUS is a circle around (0, 0) and goes into the same list as the CIRCLE
            // entries.
            if (read) new cCircle(&definition->circles, 0, 0, n[0], label);
        } else if (entry->IsKey("CIRCLE")) {
            read = Numbers(*entry, 3, n);
            if (read) new cCircle(&definition->circles, n[0], n[1], n[2], label);
        } else if (entry->IsKey("PLACEMENT")) {
            if (!Placement(entry->Value(), &definition->placement)) read = entry->InvalidLine();
        } else if (entry->IsKey("NO_OVERLAP")) {
            definition->noOverlap = entry->IsTrue() ? 1 : 0;
        } else if (entry->IsKey("BOUNDING_BOX")) {
            read = Corners(*entry, n);
            if (read) definition->boundingBox.SetCorners(n[0], n[1], n[2], n[3]);
        } else if (entry->IsKey("LINKTO")) {
            if (cStatus block = ReadLinkBlock(entry, *definition); !block) return block;
            // The block reader has already moved entry to the one that ended the block. Falling
            // through to the advance at the bottom would skip that entry unread.
            continue;
        } else if (entry->IsKey("OCCURENCE")) {
            definition->occurrence = AtoI(entry->Value());
        } else if (entry->IsKey("COLORMAP")) {
            const cResult<const uint8_t*> map = FindColourMap(entry->Value().c_str());
            if (map) definition->colourMap = *map;
            else read = map.Status();
        } else if (entry->IsKey("LABEL") || entry->IsKey("SEQUENCE") || entry->IsKey("SOUNDSEQUENCE")) {
            label = entry->Value();
        } else if (!entry->Key().empty() && entry->Key()[0] == '*') {
            (new cParse(*entry))->InsertLast(&definition->properties);
        } else if (entry->IsKey("IMAGE")) {
            if (cStatus block = ReadFrameBlock(entry, *definition, label); !block) return block;
            continue;
        } else if (entry->IsKey("SOUND")) {
            if (cStatus block = ReadSoundBlock(entry, *definition, label); !block) return block;
            continue;
        } else {
            // A key unknown here ends the definition. LoadDefinitions then accepts nothing but
            // TYPE, so a misspelt key is reported there as an invalid line.
            break;
        }
        // A default cStatus counts as success, so branches that cannot fail leave read alone.
        if (!read) return read;
        entry = Following(entry);
    }
    return {};
}

bool Matches(const cProperties& definition, const char* type, const char* name) {
    return (!type || SameName(definition.type, type)) && (!name || SameName(definition.name, name));
}

cProperties* FirstMatch(cList* from, const char* type, const char* name) {
    // The search includes from itself, so continuing after a match means passing the node behind
    // it.
    for (cProperties* d = static_cast<cProperties*>(from); d; d = NextOf(d))
        if (Matches(*d, type, name)) return d;
    return nullptr;
}

template <typename T>
cRange<T> LabelledRun(cList* list, const char* label) {
    cRange<T> range;
    if (!list) return range;
    if (!label) return {static_cast<T*>(list), static_cast<T*>(list->Tail())};
    for (T* node = static_cast<T*>(list); node; node = NextOf(node))
        if (SameName(node->label, label)) {
            range.first = range.last = node;
            break;
        }
    // Only the first run counts: with the labels A, A, B, A a search for A returns nodes 1 and 2,
    // and node 4 is not reached. The last node is part of the range, so a walk must stop after it
    // and not at null.
    if (range.first)
        while (range.last->Next() && SameName(NextOf(range.last)->label, label)) range.last = NextOf(range.last);
    return range;
}

}  // namespace

cImage::cImage(cBMP* picture) : bitmap(picture) {}

cImage::cImage(cList** head, cBMP* picture, std::string frameLabel)
    : bitmap(picture),
      originX(picture ? picture->width / 2 : 0),
      originY(picture ? picture->height / 2 : 0),
      label(std::move(frameLabel)) {
    // Appending keeps the frames in file order, on which the runs of GetSequence depend.
    InsertLast(head);
}

cSound::cSound(cList** head, const cWAV* sample, std::string soundLabel) : wave(sample), label(std::move(soundLabel)) {
    InsertLast(head);
}

cLinkTo::cLinkTo(cList** head, int32_t percentage) : chance(percentage) { InsertFirst(head); }

// Creating a definition anywhere registers it in the global list, which then owns it.
cProperties::cProperties(std::string typeName) : type(std::move(typeName)) { InsertLast(&gDefinitions.list); }

// The lists belong to the definition, but the bitmaps, waves and maps that their nodes point to
// are borrowed and are not deleted here.
cProperties::~cProperties() {
    cList::DeleteAll(frames);
    cList::DeleteAll(sounds);
    cList::DeleteAll(links);
    cList::DeleteAll(lines);
    cList::DeleteAll(boxes);
    cList::DeleteAll(spots);
    cList::DeleteAll(circles);
    cList::DeleteAll(properties);
    // Otherwise NextProperties would read a deleted node. Deleting the current definition ends the
    // iteration.
    if (gDefinitions.cursor == this) gDefinitions.cursor = nullptr;
}

// With a null label this tells whether there are any frames at all.
bool cProperties::HasSequence(const char* label) const { return GetSequence(label).first != nullptr; }

cRange<cImage> cProperties::GetSequence(const char* label) const { return LabelledRun<cImage>(frames, label); }

cRange<cSound> cProperties::GetSoundSequence(const char* label) const { return LabelledRun<cSound>(sounds, label); }

void cProperties::CopyCircles(const char* label, cList*& out) const {
    // The copies belong to the caller. out must be null or a valid list, and must not be the
    // definition's own circles, which would be gone before they are copied.
    cList::DeleteAll(out);
    for (cCircle* c = First<cCircle>(circles); c; c = NextOf(c))
        if (!label || SameName(c->name, label)) new cCircle(&out, *c);
}

void cProperties::CopySpots(const char* label, cList*& out) const {
    cList::DeleteAll(out);
    for (cSpot* s = First<cSpot>(spots); s; s = NextOf(s))
        if (!label || SameName(s->name, label)) new cSpot(&out, *s);
}

cStatus LoadDefinitions(cList* entries) {
    cParse* entry = static_cast<cParse*>(entries);
    // ReadDefinition consumes at least the TYPE entry, so each round makes progress. Nothing is
    // cleared first: a second load appends to the definitions already there.
    while (entry) {
        if (!entry->IsKey("TYPE")) return entry->InvalidLine();
        if (cStatus read = ReadDefinition(entry); !read) return read;
    }
    return {};
}

cResult<cProperties*> LookUpProperties(const char* type, const char* name) {
    if (cProperties* found = FirstMatch(gDefinitions.list, type, name)) return found;
    return cStatus::Failure("Unable to find object \"%s\"/\"%s\"", type ? type : "ALL", name ? name : "ALL");
}

cProperties* FindProperties(const char* type, const char* name) {
    const cResult<cProperties*> found = LookUpProperties(type, name);
    // The dereference below relies on FatalError not returning.
    if (!found) FatalError("%s", found.Message().c_str());
    return *found;
}

cProperties* FirstProperties(const char* type, const char* name) {
    // The flags keep null, which matches everything, apart from an empty string, which matches
    // only an empty name. The names are copied, so the caller's buffers need not outlive the
    // iteration.
    gDefinitions.cursorHasType = type != nullptr;
    gDefinitions.cursorHasName = name != nullptr;
    gDefinitions.cursorType = type ? type : "";
    gDefinitions.cursorName = name ? name : "";
    gDefinitions.cursor = FirstMatch(gDefinitions.list, type, name);
    return gDefinitions.cursor;
}

cProperties* NextProperties() {
    if (!gDefinitions.cursor) return nullptr;
    // There is one cursor for the process: a FirstProperties call inside a loop over
    // NextProperties replaces the outer search. Once the cursor is null it stays so until
    // FirstProperties runs again.
    gDefinitions.cursor = FirstMatch(gDefinitions.cursor->Next(),
                                     gDefinitions.cursorHasType ? gDefinitions.cursorType.c_str() : nullptr,
                                     gDefinitions.cursorHasName ? gDefinitions.cursorName.c_str() : nullptr);
    return gDefinitions.cursor;
}

void FreeDefinitions() {
    cList::DeleteAll(gDefinitions.list);
    gDefinitions.cursor = nullptr;
}

void ResetDefinitions() {
    // The list must be emptied before the assignment below, which would otherwise drop the only
    // pointer to its head.
    FreeDefinitions();
    // InstallTypeTable stores the lookup during program start, so it has to be carried across the
    // reset; without it, definitions loaded later would have no typeRow.
    auto* const lookup = gDefinitions.findTypeRow;
    gDefinitions = cDefinitions{};
    gDefinitions.findTypeRow = lookup;
}
