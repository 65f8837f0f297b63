#pragma once
// The image archive "Bitmaps.dat": every picture of the game, 8-bit palette
// indices, built from the loose Bmp/*.BMP files when missing and loaded at
// start-up into one resident surface per bitmap, looked up by name.
//
// Record (after the name length and name): width (32-bit signed), height
// (32-bit signed), width x height palette indices, top row first, rows of
// exactly width bytes.

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "assets/archive_writer.h"

#include "core/list.h"
#include "platform/surface8.h"
#include "services/status.h"

class cSurface;

inline constexpr const char* kImageArchive = "Bitmaps.dat";
// Use count of a bitmap for which video memory ran out.
inline constexpr int32_t kNoVideoMemory = -100;

// One loaded bitmap.
class cBMP : public cList {
public:
    cBMP(std::string name, int32_t width, int32_t height, uint8_t colourKey);

    std::string name;
    int32_t width;
    int32_t height;
    // The picture in the display's pixel format; pixels equal to colourKey
    // are left out by keyed copies.
    platform::Surface8 surface;
    uint8_t colourKey;
    int32_t useCount = 0;
    // This display has no separate video memory, so no bitmap ever holds a
    // video copy; the cache below only keeps its use counts and order.
    bool hasVideoCopy = false;
};

struct cImages {
    cList* list = nullptr;  // every cBMP, the last loaded first
    // The display can blit with source colour keys from video memory. Never
    // so here: pictures live in ordinary memory only.
    int hardwareBlit = 0;
    // The "No Blit Hardware" setting.
    int noBlitHardware = 0;
};
extern cImages gImages;

// The identity mapping of palette indices to pixel values, which is what an
// 8-bit display whose palette is the game palette uses.
std::array<uint8_t, 256> IdentityPixelTable();

// A new "Bitmaps.dat" of one record per Bmp/*.BMP file, in the order of
// ScanFiles, which replaces the old one once it is complete. Without any
// such file nothing is written. The failures of BitmapFileRecord and of
// cArchiveBuild.
cStatus BuildImageArchive();
// The record of one 8-bit, bottom-up, uncompressed BMP file, named title.
// The failures, checked in this order: "Unable to open %s" (path), "Bitmap
// %s is not a bitmap" (also for a file shorter than its two headers),
// "Bitmap %s is not bottom up", "Bitmap %s is not 8 bit", "Bitmap %s is
// compressed!", "Bitmap %s has no width" (width below 1), "Bitmap %s is cut
// off" (the rows do not fit between the pixel-data offset and the end of
// the file).
cResult<cRecordWriter> BitmapFileRecord(const char* path, const char* title);
// The same for the file's bytes already in memory; path names it in the
// messages.
cResult<cRecordWriter> BitmapRecord(const uint8_t* bytes, size_t length, const char* path, const char* title);
// Converts one such file into one record named title at the end of
// "Bitmaps.dat": the failures of BitmapFileRecord, then "Unable to open
// Bitmaps.dat".
cStatus AddBitmapFile(const char* path, const char* title);

// Reads every record of "Bitmaps.dat" into a cBMP at the front of the image
// list; each palette index is stored as indexToPixel[index]; transparent is
// the pixel value that keyed copies leave out. The failure "Unable to open
// Bitmaps.dat".
cStatus LoadImageArchive(const std::array<uint8_t, 256>& indexToPixel, uint8_t transparent);
// The same over an archive already in memory. A record whose width or
// height is below 1, or whose pixels are not all in the bytes that are
// left, cannot be trusted, and nothing after it can: it and the rest of the
// bytes are left out. Nothing is allocated beyond what the bytes hold.
void LoadImageArchiveFromMemory(const uint8_t* bytes, size_t length, const std::array<uint8_t, 256>& indexToPixel,
                                uint8_t transparent);

// Whether the bytes are a whole image archive: at least one record, every
// record a picture of at least one pixel whose rows are all there, and a
// record for each of the titles (the loose files it is built from).
bool ImageArchiveIsWhole(const uint8_t* bytes, size_t length, const std::vector<std::string>& titles);
// Loads "Bitmaps.dat" as LoadImageArchive does, building it from the Bmp
// folder first when it is missing or damaged.
cStatus PrepareImageArchive(const std::array<uint8_t, 256>& indexToPixel, uint8_t transparent);

// The first bitmap of the image list with that name, letter case ignored.
// The failure "Image %s not found".
cResult<cBMP*> FindImage(const char* name);
// The same without a message: none when absent.
cBMP* LookupImage(const char* name);

// The surface a draw onto the destination copies the bitmap from. With the
// video cache in use (hardware blit flag 1 and "No Blit Hardware" off) the
// use is counted and the bitmap moves up the list to stay in ascending order
// of use count.
const platform::Surface8& GetBlitSource(cBMP& bitmap, const cSurface* destination);
// One step of the video cache, once per rendered frame. Idle unless the
// cache is in use; since video surfaces cannot be created on this display,
// a step then only gives the most used bitmap up (use count -100, moved to
// the front), as it would when video memory is full.
void UpdateVideoCache();
// Every use count back to 0; no video copies.
void ResetVideoCache();

// Deletes every bitmap.
void FreeImages();
// FreeImages and the flags back to their defaults.
void ResetImages();
