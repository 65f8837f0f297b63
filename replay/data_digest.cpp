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
    long long size = -1;
    long long modified = 0;
    bool operator==(const cFileStamp&) const = default;
};

constexpr int kDataFiles = static_cast<int>(kDataParts);

struct cDataDigestCache {
    std::array<cFileStamp, kDataFiles> stamps;
    uint64_t digest = 0;
    std::array<uint64_t, kDataFiles> parts{};
    bool known = false;
};
cDataDigestCache gDataDigestCache;

cFileStamp StampOf(const std::string& path) {
    cFileStamp stamp;
    stamp.path = path;
    struct stat status {};
    if (::stat(path.c_str(), &status) == 0) {
        stamp.size = status.st_size;
        stamp.modified = static_cast<long long>(status.st_mtim.tv_sec) * 1000000000LL + status.st_mtim.tv_nsec;
    }
    return stamp;
}

void AddByte(uint64_t& all, uint64_t& part, uint8_t byte) {
    all = (all ^ byte) * 1099511628211ULL;
    part = (part ^ byte) * 1099511628211ULL;
}

// FNV-1a, 64 bits, into the digest of all the files and that of this one.
void AddFile(uint64_t& all, uint64_t& part, const std::string& path) {
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(path.c_str(), "rb"), std::fclose);
    uint64_t length = 0;
    if (file) {
        uint8_t chunk[1 << 16];
        size_t got = 0;
        while ((got = std::fread(chunk, 1, sizeof chunk, file.get())) > 0) {
            for (size_t i = 0; i < got; ++i) AddByte(all, part, chunk[i]);
            length += got;
        }
    }
    for (int i = 0; i < 8; ++i) AddByte(all, part, static_cast<uint8_t>(length >> (8 * i)));
}

constexpr uint64_t kFnvStart = 14695981039346656037ULL;

// The digest of the files as they are now, of each and of all.
const cDataDigestCache& CurrentDigests() {
    const std::array<std::string, kDataFiles> paths = {"WATER.KQS", OutputPath("Bitmaps.dat"), OutputPath("Wave.dat"),
                                                       OutputPath("CMaps.dat"), OutputPath("Gravity.dat")};
    std::array<cFileStamp, kDataFiles> stamps;
    for (int i = 0; i < kDataFiles; ++i) stamps[i] = StampOf(paths[i]);
    if (gDataDigestCache.known && stamps == gDataDigestCache.stamps) return gDataDigestCache;
    uint64_t hash = kFnvStart;
    std::array<uint64_t, kDataFiles> parts{};
    for (int i = 0; i < kDataFiles; ++i) {
        parts[i] = kFnvStart;
        AddFile(hash, parts[i], paths[i]);
    }
    gDataDigestCache = {stamps, hash, parts, true};
    return gDataDigestCache;
}

}  // namespace

uint64_t DataDigest() { return CurrentDigests().digest; }

std::array<uint64_t, kDataParts> DataDigestParts() { return CurrentDigests().parts; }

const char* DataPartName(size_t part) {
    static constexpr const char* kNames[kDataParts] = {"the definitions (WATER.KQS)", "the pictures (Bitmaps.dat)",
                                                       "the sounds (Wave.dat)", "the colour maps (CMaps.dat)",
                                                       "the gravity maps (Gravity.dat)"};
    return part < kDataParts ? kNames[part] : nullptr;
}
