#include "assets/output_folder.h"

cOutputFolder gOutputFolder;

std::string OutputPath(const char* name) { return gOutputFolder.path + name; }
