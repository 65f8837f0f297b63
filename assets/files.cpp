/*
 * Reads files whole or in part, finds loose files by pattern, and moves data objects between
 * archives and the list in gDataObjects. Building goes from a sorted scan through a record
 * callback into cArchiveBuild; loading goes from ReadWholeArchive or ReadWholeFile into
 * LoadDataObjectsFromMemory, which copies each record into a list entry. Lookups then walk that
 * list, and the pointers they give stay usable until FreeDataObjects.
 */
#include "assets/files.h"

#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <vector>

#include "assets/archive_reader.h"
#include "assets/archive_writer.h"
#include "assets/output_folder.h"

cDataObjects gDataObjects;

namespace {

struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

// On this platform a folder opens for reading too; it is not a file, so it
// does not count as one.
File OpenForReading(const char* path) {
    std::error_code ignored;
    if (std::filesystem::is_directory(path, ignored)) return nullptr;
    return File(std::fopen(path, "rb"));
}

// Only A to Z are folded, whatever the locale; other bytes must match exactly.
char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool SameName(const char* a, const char* b) {
    for (; *a && *b; ++a, ++b)
        if (Lower(*a) != Lower(*b)) return false;
    // Equal only when both names end together: "GRAY" against "GRAY2" compares 0 with '2' and
    // fails.
    return *a == *b;
}

}  // namespace

bool SameArchiveName(const std::string& a, const char* b) { return SameName(a.c_str(), b); }

bool FileExists(const char* path) { return OpenForReading(path) != nullptr; }

cResult<cFileBytes> ReadWholeFile(const char* path, size_t* length) {
    File file = OpenForReading(path);
    if (!file) return cStatus::Failure("Unable to open %s", path);
    long size = -1;
    if (std::fseek(file.get(), 0, SEEK_END) == 0) size = std::ftell(file.get());
    if (size < 0 || std::fseek(file.get(), 0, SEEK_SET) != 0) return cStatus::Failure("Unable to open %s", path);
    auto buffer = std::make_unique_for_overwrite<uint8_t[]>(static_cast<size_t>(size));
    // A file that shrinks meanwhile gives what it still has.
    const size_t got = std::fread(buffer.get(), 1, static_cast<size_t>(size), file.get());
    // A short read alone is no failure; ferror tells a read error from the end of the file.
    if (std::ferror(file.get())) return cStatus::Failure("Unable to open %s", path);
    if (length) *length = got;
    return buffer;
}

cResult<cFileBytes> ReadFilePart(const char* path, long offset, size_t count) {
    File file = OpenForReading(path);
    if (!file || offset < 0 || std::fseek(file.get(), offset, SEEK_SET) != 0)
        return cStatus::Failure("Unable to open %s", path);
    // make_unique zeroes the buffer, and bytes past the end rely on that: 4 bytes from offset 8 of
    // a 10-byte file give two real ones and two zeros.
    auto buffer = std::make_unique<uint8_t[]>(count);
    std::fread(buffer.get(), 1, count, file.get());
    if (std::ferror(file.get())) return cStatus::Failure("Unable to open %s", path);
    return buffer;
}

bool MatchFilePattern(const char* pattern, const char* name) {
    // The general rule below would demand a dot; this way a name such as "README" matches too.
    if (std::strcmp(pattern, "*.*") == 0) return true;
    const char* star = nullptr;
    const char* resume = nullptr;
    while (*name) {
        if (*pattern == '*') {
            star = pattern++;
            resume = name;
        } else if (*pattern && (*pattern == '?' || Lower(*pattern) == Lower(*name))) {
            ++pattern;
            ++name;
        } else if (star) {
            // On a mismatch the latest star takes one more character and matching restarts behind
            // it. For "*.bmp" on "a.b.bmp" the try at the first dot fails, and the star ends up
            // holding "a.b".
            pattern = star + 1;
            name = ++resume;
        } else {
            return false;
        }
    }
    while (*pattern == '*') ++pattern;
    // Trailing stars may match nothing, but a leftover '?' or letter means the name was too short.
    return *pattern == 0;
}

void ScanFiles(const char* folder, const char* pattern,
               const std::function<void(const char* path, const char* title)>& callback) {
    namespace fs = std::filesystem;
    std::vector<std::string> folders;
    std::vector<std::string> files;
    std::error_code error;
    // The folder is read to its end before any callback or recursion, so files a callback creates
    // here do not join this scan. An error ends the loop and keeps the names found so far.
    for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        const std::string name = it->path().filename().string();
        std::error_code ignored;
        // symlink_status looks at the link itself, so a linked folder is not entered, while
        // is_regular_file follows links and accepts a linked file.
        if (fs::is_directory(it->symlink_status(ignored)))
            folders.push_back(name);
        else if (it->is_regular_file(ignored) && MatchFilePattern(pattern, name.c_str()))
            files.push_back(name);
    }
    // std::string orders byte by byte as unsigned characters.
    std::sort(folders.begin(), folders.end());
    std::sort(files.begin(), files.end());
    for (const std::string& name : folders) {
        const std::string path = std::string(folder) + '/' + name;
        ScanFiles(path.c_str(), pattern, callback);
    }
    for (const std::string& name : files) {
        const std::string path = std::string(folder) + '/' + name;
        // Without a dot rfind gives npos and min keeps the whole name; "a.b.bmp" becomes "a.b".
        const std::string title = name.substr(0, std::min(name.rfind('.'), name.size()));
        callback(path.c_str(), title.c_str());
    }
}

std::vector<cLooseFile> LooseFiles(const char* folder, const char* pattern) {
    std::vector<cLooseFile> files;
    ScanFiles(folder, pattern, [&files](const char* path, const char* title) { files.push_back({path, title}); });
    return files;
}

cStatus BuildArchiveOfFiles(const char* archive, const char* folder, const char* pattern,
                            const std::function<cResult<cRecordWriter>(const char* path, const char* title)>& record) {
    const std::vector<cLooseFile> files = LooseFiles(folder, pattern);
    // Returning before the build exists leaves an old archive in place instead of replacing it
    // with an empty one.
    if (files.empty()) return {};
    cArchiveBuild build(archive);
    if (!build.Status()) return build.Status();
    for (const cLooseFile& file : files) {
        const cResult<cRecordWriter> made = record(file.path.c_str(), file.title.c_str());
        // Returning early lets the destructor of build remove the temporary file.
        if (!made) return made.Status();
        if (cStatus added = build.Add(*made); !added) return added;
    }
    return build.Finish();
}

cResult<cFileBytes> ReadWholeArchive(const char* path, size_t* length, const std::function<cStatus()>& build,
                                     const std::function<bool(const uint8_t*, size_t)>& isWhole) {
    const std::string where = OutputPath(path);
    if (FileExists(where.c_str())) {
        size_t got = 0;
        cResult<cFileBytes> bytes = ReadWholeFile(where.c_str(), &got);
        // An archive that is there but cannot be read is reported, not rebuilt.
        if (!bytes) return bytes;
        if (isWhole(bytes->get(), got)) {
            if (length) *length = got;
            return bytes;
        }
    }
    // The build must write to the same OutputPath(path) that is read below, as cArchiveBuild does.
    // It may also succeed without writing, as BuildArchiveOfFiles does when it finds no files;
    // then a damaged archive is read as it stands.
    if (cStatus built = build(); !built) return built;
    return ReadWholeFile(where.c_str(), length);
}

bool DataObjectsAreWhole(const uint8_t* bytes, size_t length,
                         const std::function<bool(const std::string& name, const uint8_t* data, size_t size)>& check) {
    cArchiveReader reader(bytes, length);
    std::string name;
    int records = 0;
    while (reader.Left() > 0) {
        if (!reader.ReadWholeName(&name)) return false;
        uint32_t size = 0;
        const uint8_t* data = nullptr;
        // A size field larger than the bytes left makes Take return less than size, which marks
        // the record as cut off.
        if (!reader.ReadU32(&size) || reader.Take(size, &data) != size) return false;
        if (!check(name, data, size)) return false;
        ++records;
    }
    return records > 0;
}

cRecordWriter DataObjectRecord(const char* name, const void* data, uint32_t size) {
    cRecordWriter record(name);
    // The loader steps over the data by this number, so it must equal the bytes that follow.
    // "GRAY" with 65536 bytes makes a record of 4 + 4 + 4 + 65536 = 65548.
    record.PutU32(size);
    record.PutBytes(data, size);
    return record;
}

cStatus AppendDataObject(const char* path, const void* data, uint32_t size, const char* name) {
    return AppendRecord(path, DataObjectRecord(name, data, size));
}

cData::cData(std::string name, std::unique_ptr<uint8_t[]> data, int32_t size)
    : name_(std::move(name)), size_(size), data_(std::move(data)) {}

cStatus LoadDataObjects(const char* path) {
    size_t length = 0;
    const cResult<cFileBytes> bytes = ReadWholeFile(path, &length);
    if (!bytes) return bytes.Status();
    LoadDataObjectsFromMemory(bytes->get(), length);
    return {};
}

void LoadDataObjectsFromMemory(const uint8_t* bytes, size_t length) {
    cArchiveReader reader(bytes, length);
    std::string name;
    while (reader.BeginRecord(&name)) {
        uint32_t size = 0;
        reader.ReadU32(&size);
        const uint8_t* block = nullptr;
        // The size field says what was written; the bytes that are left say
        // what there is. Only the second decides the allocation.
        size_t got = reader.Take(size, &block);
        // cData keeps its size as int32_t, so a larger block is cut to fit before the cast below.
        got = std::min<size_t>(got, INT32_MAX);
        auto data = std::make_unique_for_overwrite<uint8_t[]>(got);
        if (got) std::memcpy(data.get(), block, got);
        auto* entry = new cData(name, std::move(data), static_cast<int32_t>(got));
        entry->InsertLast(&gDataObjects.list);
    }
}

cResult<const cData*> FindDataObjectEntry(const char* name) {
    // The list is in load order, so of two entries with the same name the one loaded earlier wins.
    for (cData* entry = First<cData>(gDataObjects.list); entry; entry = NextOf(entry))
        if (SameName(entry->Name().c_str(), name)) return entry;
    return cStatus::Failure("Data object %s not found", name);
}

cResult<const uint8_t*> FindDataObject(const char* name) {
    const cResult<const cData*> entry = FindDataObjectEntry(name);
    if (!entry) return entry.Status();
    return (*entry)->Data();
}

void FreeDataObjects() { cList::DeleteAll(gDataObjects.list); }
