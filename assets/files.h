#pragma once
// Whole-file reads, the scan of loose asset files, and the data-object
// archives (colour maps and gravity maps) with their process-wide list.
// Paths are relative to the working folder, which is the data folder.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "assets/archive_writer.h"
#include "core/list.h"
#include "services/status.h"

// True when path is a file that can be opened for reading (a folder is not).
bool FileExists(const char* path);
using cFileBytes = std::unique_ptr<uint8_t[]>;
// The whole file in a buffer of exactly its length; *length gets the length
// when length is not null. The failure "Unable to open %s".
cResult<cFileBytes> ReadWholeFile(const char* path, size_t* length);
// count bytes from offset, in a buffer of count bytes; bytes past the end of
// the file read as zero. The failure "Unable to open %s".
cResult<cFileBytes> ReadFilePart(const char* path, long offset, size_t count);

// Calls back (path, title) for every file under folder matching pattern:
// first everything in the subfolders (recursively), then the files of the
// folder itself; within a folder in byte-wise name order. path is
// folder + '/' + file name; title is the file name without its extension.
// The pattern knows '*' and '?' and ignores letter case, so "*.BMP" finds
// "a.bmp"; "*.*" matches every name. Links to folders are not followed (a
// link cycle would never end). A missing folder finds nothing.
void ScanFiles(const char* folder, const char* pattern,
               const std::function<void(const char* path, const char* title)>& callback);
// Whether two entry names are the same, letter case ignored, as every
// lookup of an archive's entries compares them.
bool SameArchiveName(const std::string& a, const char* b);
// What ScanFiles finds, as a list in its order.
struct cLooseFile {
    std::string path;
    std::string title;
};
std::vector<cLooseFile> LooseFiles(const char* folder, const char* pattern);
// The pattern rule of ScanFiles.
bool MatchFilePattern(const char* pattern, const char* name);

// A new archive of one record per loose file that LooseFiles(folder,
// pattern) finds, each made by record, which replaces the old one once it
// is complete. Without any such file nothing is written. The first failure
// of record or of the build.
cStatus BuildArchiveOfFiles(const char* archive, const char* folder, const char* pattern,
                            const std::function<cResult<cRecordWriter>(const char* path, const char* title)>& record);

// The bytes of an archive that is whole, for the loader. When the archive
// is missing, build writes it; when isWhole finds the one there damaged
// (empty, cut off, garbage, or without a record it must hold), build writes
// it once more before it is read again, so that a damaged archive is
// repaired from its sources before anything is reported. What the read
// after a build gets is taken as it is. The build's failure, or "Unable to
// open %s" when there is still no archive to read.
cResult<cFileBytes> ReadWholeArchive(const char* path, size_t* length, const std::function<cStatus()>& build,
                                     const std::function<bool(const uint8_t*, size_t)>& isWhole);

// Whether bytes hold data-object records and nothing else: at least one
// record, none cut off, no name longer than 255 bytes, and every record
// accepted by the check of its name and data.
bool DataObjectsAreWhole(const uint8_t* bytes, size_t length,
                         const std::function<bool(const std::string& name, const uint8_t* data, size_t size)>& check);

// One data-object record: name length, name, size, data.
cRecordWriter DataObjectRecord(const char* name, const void* data, uint32_t size);
// Appends one record (name length, name, size, data) to the end of path.
// The failure "Unable to open %s" when the file cannot be opened or written.
cStatus AppendDataObject(const char* path, const void* data, uint32_t size, const char* name);

class cData : public cList {
public:
    cData(std::string name, std::unique_ptr<uint8_t[]> data, int32_t size);
    const std::string& Name() const { return name_; }
    int32_t Size() const { return size_; }
    const uint8_t* Data() const { return data_.get(); }

private:
    std::string name_;
    int32_t size_;
    std::unique_ptr<uint8_t[]> data_;
};

struct cDataObjects {
    cList* list = nullptr;  // every data object, in load order
};
extern cDataObjects gDataObjects;

// Reads the archive and appends its records to the data-object list.
// The failure "Unable to open %s".
cStatus LoadDataObjects(const char* path);
// The same over an archive already in memory. A record cut off by the end
// of the bytes keeps what is there: its size is the number of data bytes it
// really has, so a corrupt size field never allocates more than the file
// holds. Names longer than 255 bytes keep their first 255.
void LoadDataObjectsFromMemory(const uint8_t* bytes, size_t length);
// The data of the first data object of that name (letter case ignored).
// The failure "Data object %s not found".
cResult<const uint8_t*> FindDataObject(const char* name);
// The same lookup giving the whole entry, for users that must know the size.
cResult<const cData*> FindDataObjectEntry(const char* name);
// Empties the data-object list.
void FreeDataObjects();
