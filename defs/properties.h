#pragma once
// Object type definitions: what every placed or created object is an
// instance of. Built from the parsed entries of the definition file; each
// gives its objects frames grouped in labelled sequences, sounds, collision
// and marker shapes, placement rules for the level generator, linked
// objects and '*' tuning values.

#include <cstdint>
#include <string>

#include "core/list.h"
#include "core/shapes.h"
#include "services/status.h"

class cBMP;
class cData;
class cParse;
class cWAV;
struct cObjectTypeRow;  // a row of the object type table

// One frame of a definition; also a single named picture that the game
// looks up itself.
class cImage : public cList {
public:
    // A stand-alone picture, not in any list: origin (0, 0).
    explicit cImage(cBMP* bitmap);
    // A frame appended to a list: origin (width / 2, height / 2).
    cImage(cList** head, cBMP* bitmap, std::string label);

    cBMP* bitmap;
    const uint8_t* colourMap = nullptr;  // 256 x 256 bytes, or none
    const cData* gravityMap = nullptr;   // or none
    int32_t delay = 0;                   // ticks
    int32_t originX = 0;                 // pixels from the bitmap's left column
    int32_t originY = 0;                 // pixels from the bitmap's top row
    std::string label;
};

// One sound of a definition.
class cSound : public cList {
public:
    cSound(cList** head, const cWAV* wave, std::string label);

    const cWAV* wave;  // none while sound is off
    int32_t volume = 0;
    int32_t loop = 0;
    int32_t duration = 0;  // ticks
    std::string label;
};

// An object created together with an object of the definition.
class cLinkTo : public cList {
public:
    // Put at the front of the links, so they are tried newest first.
    cLinkTo(cList** head, int32_t chance);

    std::string name;
    std::string type;
    cSpot offset;
    int32_t chance;  // percentage
};

enum ePlacement : int32_t {
    kPlaceNever = 0,
    kPlaceAny = 1,
    kPlacePlatform = 2,
    kPlaceOnPlatform = 3,
    kPlaceBetweenPlatforms = 4,
    kPlaceUnderPlatform = 5,
};

template <typename T>
struct cRange {
    T* first = nullptr;
    T* last = nullptr;
};

class cProperties : public cList {
public:
    // Defaults; appended to the definition list.
    explicit cProperties(std::string type);
    ~cProperties() override;

    bool HasSequence(const char* label) const;
    // From the first frame with the label through the last of the unbroken
    // run of frames with that label; none, none without such a frame. No
    // label (null) gives the first and the last frame.
    cRange<cImage> GetSequence(const char* label) const;
    cRange<cSound> GetSoundSequence(const char* label) const;
    // A copy of every circle (spot) whose name is the label, in list order,
    // into out, which is emptied first. No label (null) copies them all.
    void CopyCircles(const char* label, cList*& out) const;
    void CopySpots(const char* label, cList*& out) const;

    std::string type;
    std::string name;
    cList* properties = nullptr;  // cParse copies of the '*' entries
    const cObjectTypeRow* typeRow = nullptr;
    cList* frames = nullptr;   // cImage
    cList* sounds = nullptr;   // cSound
    cList* lines = nullptr;    // cLine
    cList* boxes = nullptr;    // cBox
    cList* spots = nullptr;    // cSpot
    cList* circles = nullptr;  // cCircle
    const uint8_t* colourMap = nullptr;
    int32_t placement = kPlaceNever;
    int32_t noOverlap = 1;
    int32_t occurrence = 1000;
    cList* links = nullptr;  // cLinkTo, newest first
    cBox boundingBox;
};

struct cDefinitions {
    cList* list = nullptr;  // every cProperties, in file order
    // The iteration of FirstProperties / NextProperties.
    cProperties* cursor = nullptr;
    std::string cursorType;
    std::string cursorName;
    bool cursorHasType = false;
    bool cursorHasName = false;
    // The object type table's lookup of a type name; none when the table
    // has no such type. Installed by the table; without it no definition
    // has a row.
    const cObjectTypeRow* (*findTypeRow)(const char* type) = nullptr;
};
extern cDefinitions gDefinitions;

// Builds every definition from a parsed entry list, in order. The numbers of
// shapes, links and origins must lie within a million either way. The
// failures: "Invalid line %d: %s = %s", "Image %s not found", "Data object
// %s not found", "Colour map %s has %d bytes, not 65536", "Wave file %s not
// found"; the definitions built before it stay in the list.
cStatus LoadDefinitions(cList* entries);

// The first definition of that type and name (both letter case ignored);
// null type or name matches every definition. The failure "Unable to find
// object \"%s\"/\"%s\"", ALL standing for a null one: for names read from a
// file.
cResult<cProperties*> LookUpProperties(const char* type, const char* name);
// The same for the names the game itself asks for while it plays (the
// Quorvane, the pick-ups, linked objects): a missing one is a fatal error,
// since the game cannot go on without it.
cProperties* FindProperties(const char* type, const char* name);
// The same matching, as one process-wide iteration; none at the end.
cProperties* FirstProperties(const char* type, const char* name);
cProperties* NextProperties();

// Deletes every definition.
void FreeDefinitions();
// FreeDefinitions and the iteration back to its start; the type table
// lookup stays installed.
void ResetDefinitions();
