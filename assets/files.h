#pragma once
// Whole-file reads, the scan of loose asset files, and the data-object
// archives (colour maps and gravity maps) with their process-wide list.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "core/list.h"

bool FileExists(const char* path);
// The whole file in a buffer of exactly its length. "Unable to open %s".
std::unique_ptr<uint8_t[]> ReadWholeFile(const char* path, size_t* length);
// count bytes from offset. "Unable to open %s".
std::unique_ptr<uint8_t[]> ReadFilePart(const char* path, long offset, size_t count);

// Calls back (path, title) for every file under folder matching pattern
// ("*.BMP" matches whatever the letter case): first everything in the
// subfolders, then the files of the folder itself; within a folder in
// byte-wise name order. title is the file name without its extension.
void ScanFiles(const char* folder, const char* pattern,
               const std::function<void(const char* path, const char* title)>& callback);

// Appends one record (name length, name, size, data) to the end of path.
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

void LoadDataObjects(const char* path);
// The first data object of that name (case-insensitive). "Data object %s not found".
const uint8_t* FindDataObject(const char* name);
void FreeDataObjects();
