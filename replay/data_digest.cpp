/*
 * Hashes the five data files, one after another, into a single 64-bit number and remembers it.
 * DataDigest stamps every file with its size and time first, and reads their contents only when a
 * stamp differs from those kept in gDataDigestCache.
 */
#include "replay/data_digest.h"

#include <sys/stat.h>

#include <array>
#include <cstdio>
#include <memory>
#include <string>

#include "assets/output_folder.h"

namespace {

struct cFileStamp {
    std::string path;
    // Stays -1 for a file that cannot be found, which tells it from an empty one of size 0.
    long long size = -1;
    long long modified = 0;
    bool operator==(const cFileStamp&) const = default;
};

constexpr int kDataFiles = 5;

struct cDataDigestCache {
    std::array<cFileStamp, kDataFiles> stamps;
    uint64_t digest = 0;
    bool known = false;
};
cDataDigestCache gDataDigestCache;

cFileStamp StampOf(const std::string& path) {
    cFileStamp stamp;
    stamp.path = path;
    struct stat status {};
    if (::stat(path.c_str(), &status) == 0) {
        stamp.size = status.st_size;
        // Seconds and nanoseconds in one number: 2 s and 5 ns give 2000000005.
        stamp.modified = static_cast<long long>(status.st_mtim.tv_sec) * 1000000000LL + status.st_mtim.tv_nsec;
    }
    return stamp;
}

// FNV-1a, 64 bits, eight bytes at a time.
void AddFile(uint64_t& hash, const std::string& path) {
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(path.c_str(), "rb"), std::fclose);
    uint64_t length = 0;
    if (file) {
        uint8_t chunk[1 << 16];
        size_t got = 0;
        while ((got = std::fread(chunk, 1, sizeof chunk, file.get())) > 0) {
            for (size_t i = 0; i < got; ++i) {
                hash ^= chunk[i];
                hash *= 1099511628211ULL;
            }
            length += got;
        }
    }
    // The length goes in after the contents, low byte first. Without it, bytes moved from the end
    // of one file to the start of the next would give the same digest.
    for (int i = 0; i < 8; ++i) {
        hash ^= (length >> (8 * i)) & 0xFF;
        hash *= 1099511628211ULL;
    }
}

}  // namespace

uint64_t DataDigest() {
    const std::array<std::string, kDataFiles> paths = {"WATER.KQS", OutputPath("Bitmaps.dat"), OutputPath("Wave.dat"),
                                                       OutputPath("CMaps.dat"), OutputPath("Gravity.dat")};
    std::array<cFileStamp, kDataFiles> stamps;
    for (int i = 0; i < kDataFiles; ++i) stamps[i] = StampOf(paths[i]);
    // The stamps were taken before any reading, so a file changed during the hashing is stored
    // under its older stamp and read again next time.
    if (gDataDigestCache.known && stamps == gDataDigestCache.stamps) return gDataDigestCache.digest;
    uint64_t hash = 14695981039346656037ULL;
    for (const std::string& path : paths) AddFile(hash, path);
    gDataDigestCache = {stamps, hash, true};
    return hash;
}
