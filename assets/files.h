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

#include "core/list.h"

// True when path is a file that can be opened for reading (a folder is not).
bool FileExists(const char* path);
// The whole file in a buffer of exactly its length; *length gets the length
// when length is not null. Fatal error "Unable to open %s".
std::unique_ptr<uint8_t[]> ReadWholeFile(const char* path, size_t* length);
// count bytes from offset, in a buffer of count bytes; bytes past the end of
// the file read as zero. Fatal error "Unable to open %s".
std::unique_ptr<uint8_t[]> ReadFilePart(const char* path, long offset, size_t count);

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

// The bytes of an archive that is whole, for the loader. When the archive
// is missing, build writes it; when isWhole finds the one there damaged
// (empty, cut off, garbage, or without a record it must hold), build writes
// it once more before it is read again, so that a damaged archive is
// repaired from its sources before anything is reported. What the read
// after a build gets is taken as it is. "Unable to open %s" when there is
// still no archive to read.
std::unique_ptr<uint8_t[]> ReadWholeArchive(const char* path, size_t* length, const std::function<void()>& build,
                                           const std::function<bool(const uint8_t*, size_t)>& isWhole);

// Whether bytes hold data-object records and nothing else: at least one
// record, none cut off, no name longer than 255 bytes, and every record
// accepted by the check of its name and data.
bool DataObjectsAreWhole(const uint8_t* bytes, size_t length,
                         const std::function<bool(const std::string& name, const uint8_t* data, size_t size)>& check);

// Appends one record (name length, name, size, data) to the end of path.
// Fatal error "Unable to open %s" when the file cannot be opened or written.
void AppendDataObject(const char* path, const void* data, uint32_t size, const char* name);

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
// Fatal error "Unable to open %s".
void LoadDataObjects(const char* path);
// The same over an archive already in memory. A record cut off by the end
// of the bytes keeps what is there: its size is the number of data bytes it
// really has, so a corrupt size field never allocates more than the file
// holds. Names longer than 255 bytes keep their first 255.
void LoadDataObjectsFromMemory(const uint8_t* bytes, size_t length);
// The data of the first data object of that name (letter case ignored).
// Fatal error "Data object %s not found".
const uint8_t* FindDataObject(const char* name);
// The same lookup giving the whole entry, for users that must know the size.
const cData& FindDataObjectEntry(const char* name);
// Empties the data-object list.
void FreeDataObjects();
