#pragma once
// Where the program writes the files it makes by itself, and reads them
// back: the archives built from the loose files on the first start, and the
// screenshots. Normally that is the data folder, which is the working
// folder, so the path is empty. An installed program's data folder belongs
// to the system and cannot be written; the start-up then points this at a
// folder of the user's own. Archives are named by their file name alone
// ("Bitmaps.dat"): building and reading them goes through this folder.

#include <string>

struct cOutputFolder {
    std::string path;  // empty (the working folder), or a folder ending in '/'
};
extern cOutputFolder gOutputFolder;

// name inside the output folder; an absolute path stays as it is.
std::string OutputPath(const char* name);
