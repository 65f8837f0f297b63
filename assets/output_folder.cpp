#include "assets/output_folder.h"

cOutputFolder gOutputFolder;

std::string OutputPath(const char* name) {
    // A path that names its folder is where it says.
    if (name[0] == '/') return name;
    return gOutputFolder.path + name;
}
