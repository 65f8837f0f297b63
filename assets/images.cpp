/*
 * Turns 8-bit BMP files into archive records, and turns archive bytes back into bitmaps that are
 * looked up by name. On the way in, BitmapRecord checks a file's headers and writes its rows top
 * first; on the way out, LoadImageArchiveFromMemory maps each palette index to a pixel value and
 * links a new cBMP into gImages.list. That list is shared by lookup, drawing and the video cache,
 * which keeps it in ascending order of use count. Pointers handed out by the lookups stay owned by
 * the list and end with FreeImages.
 */
#include "assets/images.h"

#include <algorithm>
#include <cstring>
#include <memory>

#include "assets/archive_reader.h"
#include "assets/archive_writer.h"
#include "assets/files.h"
#include "assets/output_folder.h"

cImages gImages;

namespace {

char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// Only A to Z are folded, independent of the locale; any other byte must match exactly.
bool SameName(const std::string& a, const char* b) {
    const size_t length = std::strlen(b);
    if (a.size() != length) return false;
    for (size_t i = 0; i < length; ++i)
        if (Lower(a[i]) != Lower(b[i])) return false;
    return true;
}

// Each byte is widened before its shift, since a byte of 0x80 or more shifted by 24 would not fit
// a signed int.
uint32_t U32At(const uint8_t* p) {
    return uint32_t{p[0]} | uint32_t{p[1]} << 8 | uint32_t{p[2]} << 16 | uint32_t{p[3]} << 24;
}
uint16_t U16At(const uint8_t* p) { return static_cast<uint16_t>(p[0] | p[1] << 8); }

// The two headers of a Windows BMP file that the import reads.
constexpr size_t kBmpHeaderBytes = 14 + 40;

bool VideoCacheInUse() { return gImages.hardwareBlit && !gImages.noBlitHardware; }

int CompareUse(const cList* a, const cList* b) {
    const int32_t ua = static_cast<const cBMP*>(a)->useCount;
    const int32_t ub = static_cast<const cBMP*>(b)->useCount;
    return ua < ub ? -1 : ua > ub ? 1 : 0;
}

}  // namespace

cBMP::cBMP(std::string bitmapName, int32_t w, int32_t h, uint8_t key)
    : name(std::move(bitmapName)), width(w), height(h), surface(w, h), colourKey(key) {}

std::array<uint8_t, 256> IdentityPixelTable() {
    std::array<uint8_t, 256> table{};
    // The counter is an int because a uint8_t would wrap from 255 to 0 and never end the loop.
    for (int i = 0; i < 256; ++i) table[i] = static_cast<uint8_t>(i);
    return table;
}

cStatus BuildImageArchive() { return BuildArchiveOfFiles(kImageArchive, "Bmp", "*.BMP", BitmapFileRecord); }

// The record is complete before the archive is touched, so a file that fails conversion appends
// nothing.
cStatus AddBitmapFile(const char* path, const char* title) {
    const cResult<cRecordWriter> record = BitmapFileRecord(path, title);
    if (!record) return record.Status();
    return AppendRecord(kImageArchive, *record);
}

cResult<cRecordWriter> BitmapFileRecord(const char* path, const char* title) {
    size_t length = 0;
    const cResult<cFileBytes> file = ReadWholeFile(path, &length);
    if (!file) return file.Status();
    return BitmapRecord(file->get(), length, path, title);
}

cResult<cRecordWriter> BitmapRecord(const uint8_t* bytes, size_t length, const char* path, const char* title) {
    // The length test comes first: the header reads below reach byte 33 and rely on it.
    if (length < kBmpHeaderBytes || bytes[0] != 'B' || bytes[1] != 'M')
        return cStatus::Failure("Bitmap %s is not a bitmap", path);
    const uint32_t pixelOffset = U32At(bytes + 10);
    const int32_t width = static_cast<int32_t>(U32At(bytes + 18));
    // Read as signed, so a top-down BMP, which stores a negative height, fails the height test
    // below.
    const int32_t height = static_cast<int32_t>(U32At(bytes + 22));
    const uint16_t bitsPerPixel = U16At(bytes + 28);
    const uint32_t compression = U32At(bytes + 30);
    if (height < 1) return cStatus::Failure("Bitmap %s is not bottom up", path);
    if (bitsPerPixel != 8) return cStatus::Failure("Bitmap %s is not 8 bit", path);
    if (compression != 0) return cStatus::Failure("Bitmap %s is compressed!", path);
    if (width < 1) return cStatus::Failure("Bitmap %s has no width", path);

    // Rows are stored bottom row first, each padded to a multiple of 4
    // bytes. All of them must lie in the file; the sizes are taken in 64 bits
    // so that no header value can make the product wrap.
    const uint64_t stride = (uint64_t{static_cast<uint32_t>(width)} + 3) & ~uint64_t{3};
    const uint64_t rows = static_cast<uint32_t>(height);
    // The offset is tested first so that the subtraction cannot wrap. Padding counts too: a width
    // of 5 gives a stride of 8, so 3 rows need 24 bytes although only 15 are stored.
    if (pixelOffset > length || stride * rows > length - pixelOffset)
        return cStatus::Failure("Bitmap %s is cut off", path);

    cRecordWriter record(title);
    record.PutU32(static_cast<uint32_t>(width));
    record.PutU32(static_cast<uint32_t>(height));
    const uint8_t* pixels = bytes + pixelOffset;
    // The test comes before the decrement, so the unsigned counter runs from rows - 1 down to 0:
    // for 3 rows it takes 2, 1, 0. Copying width bytes rather than the stride drops the padding.
    for (uint64_t row = rows; row-- > 0;) record.PutBytes(pixels + row * stride, static_cast<size_t>(width));
    return record;
}

bool ImageArchiveIsWhole(const uint8_t* bytes, size_t length, const std::vector<std::string>& titles) {
    cArchiveReader reader(bytes, length);
    std::vector<bool> found(titles.size(), false);
    int records = 0;
    std::string entry;
    // Runs until no byte is left, so stray bytes after the last record are read as another record
    // and must pass as one.
    while (reader.Left() > 0) {
        if (!reader.ReadWholeName(&entry)) return false;
        int32_t width = 0, height = 0;
        if (!reader.ReadI32(&width) || !reader.ReadI32(&height) || width < 1 || height < 1) return false;
        const uint64_t count = uint64_t{static_cast<uint32_t>(width)} * static_cast<uint32_t>(height);
        if (count > reader.Left()) return false;
        reader.Skip(static_cast<size_t>(count));
        // No break after a match: titles that differ only in case are all satisfied by one record.
        for (size_t i = 0; i < titles.size(); ++i)
            if (!found[i] && SameArchiveName(entry, titles[i].c_str())) found[i] = true;
        ++records;
    }
    // Without loose files there are no titles to find, and one sound record is enough; an empty
    // archive still fails.
    return records > 0 && std::find(found.begin(), found.end(), false) == found.end();
}

cStatus PrepareImageArchive(const std::array<uint8_t, 256>& indexToPixel, uint8_t transparent) {
    std::vector<std::string> titles;
    for (cLooseFile& file : LooseFiles("Bmp", "*.BMP")) titles.push_back(std::move(file.title));
    size_t length = 0;
    const cResult<cFileBytes> bytes = ReadWholeArchive(
        kImageArchive, &length, BuildImageArchive,
        [&titles](const uint8_t* b, size_t l) { return ImageArchiveIsWhole(b, l, titles); });
    if (!bytes) return bytes.Status();
    LoadImageArchiveFromMemory(bytes->get(), length, indexToPixel, transparent);
    return {};
}

// Unlike PrepareImageArchive, this neither checks nor builds the archive. Damage inside it is not
// reported: the records before it are loaded and the status is success.
cStatus LoadImageArchive(const std::array<uint8_t, 256>& indexToPixel, uint8_t transparent) {
    size_t length = 0;
    const cResult<cFileBytes> bytes = ReadWholeFile(OutputPath(kImageArchive).c_str(), &length);
    if (!bytes) return bytes.Status();
    LoadImageArchiveFromMemory(bytes->get(), length, indexToPixel, transparent);
    return {};
}

void LoadImageArchiveFromMemory(const uint8_t* bytes, size_t length, const std::array<uint8_t, 256>& indexToPixel,
                                uint8_t transparent) {
    cArchiveReader reader(bytes, length);
    std::string name;
    while (reader.BeginRecord(&name)) {
        int32_t width = 0;
        int32_t height = 0;
        if (!reader.ReadI32(&width) || !reader.ReadI32(&height)) return;
        // A picture without a pixel is no picture: a height of 2^31 - 1
        // rows of nothing would only be walked through.
        if (width < 1 || height < 1) return;
        // Two 31-bit sizes multiply to less than 2^62, so the product cannot wrap before it is
        // compared with the bytes left.
        const uint64_t count = uint64_t{static_cast<uint32_t>(width)} * static_cast<uint32_t>(height);
        if (count > reader.Left()) return;
        const uint8_t* pixels = nullptr;
        reader.Take(static_cast<size_t>(count), &pixels);

        // The list takes ownership here. Bitmaps already in it stay, so a second load without
        // FreeImages adds a second set. The key is compared with mapped pixels, so transparent is
        // a pixel value, not a palette index.
        cBMP* bitmap = new cBMP(name, width, height, transparent);
        bitmap->InsertFirst(&gImages.list);
        for (int32_t row = 0; row < height; ++row) {
            uint8_t* out = bitmap->surface.Row(row);
            const uint8_t* in = pixels + static_cast<size_t>(row) * static_cast<size_t>(width);
            for (int32_t column = 0; column < width; ++column) out[column] = indexToPixel[in[column]];
        }
    }
}

// Among equal names the one nearest the front wins: the last loaded, until the video cache
// reorders the list.
cBMP* LookupImage(const char* name) {
    for (cBMP* bitmap = First<cBMP>(gImages.list); bitmap; bitmap = NextOf(bitmap))
        if (SameName(bitmap->name, name)) return bitmap;
    return nullptr;
}

cResult<cBMP*> FindImage(const char* name) {
    cBMP* bitmap = LookupImage(name);
    if (!bitmap) return cStatus::Failure("Image %s not found", name);
    return bitmap;
}

const platform::Surface8& GetBlitSource(cBMP& bitmap, const cSurface* /*destination*/) {
    // Every destination lies in ordinary memory on this display, so only
    // the bookkeeping of the cache is kept.
    if (VideoCacheInUse()) {
        // The count changes before the move, which sorts by the new value. Drawing can thus relink
        // the list while the cache is in use, so a loop over it should not draw as it goes.
        ++bitmap.useCount;
        bitmap.RepositionAscending(CompareUse);
    }
    return bitmap.surface;
}

void UpdateVideoCache() {
    if (!VideoCacheInUse()) return;
    cList* first = gImages.list;
    if (!first || first == first->Tail()) return;
    // Ascending order puts the most used bitmap at the tail. If its count is not positive, no
    // other is either.
    cBMP* candidate = static_cast<cBMP*>(first->Tail());
    if (candidate->useCount <= 0) return;
    while (candidate->hasVideoCopy) {
        if (candidate == first) return;
        candidate = static_cast<cBMP*>(candidate->Prev());
    }
    // Tested again because the walk may have stopped at a bitmap with a lower count.
    if (candidate->useCount <= 0) return;

    // A video surface cannot be made here, as when video memory is full:
    // give up the copy of the least used holder before the candidate, or,
    // when none holds one, mark the candidate and put it at the front.
    for (cBMP* holder = First<cBMP>(first); holder != candidate; holder = NextOf(holder)) {
        if (holder->hasVideoCopy) {
            holder->hasVideoCopy = false;
            return;
        }
    }
    // From -100 a bitmap needs 101 counted uses to reach 1 and become a candidate again. No count
    // is lower, so the front is its place in the ascending order.
    candidate->useCount = kNoVideoMemory;
    candidate->Unlink();
    candidate->InsertFirst(&gImages.list);
}

// With all counts equal, any order is ascending, so the list needs no sorting.
void ResetVideoCache() {
    for (cBMP* bitmap = First<cBMP>(gImages.list); bitmap; bitmap = NextOf(bitmap)) {
        bitmap->useCount = 0;
        bitmap->hasVideoCopy = false;
    }
}

void FreeImages() { cList::DeleteAll(gImages.list); }

// The bitmaps go first, because the assignment overwrites the only pointer to the list.
void ResetImages() {
    FreeImages();
    gImages = cImages{};
}
