#pragma once
// The levels of the editor's benchmarks: four kinds of object the tests'
// data folder lacks, appended to its definitions, and a level of them with
// `near` objects in and around the view at the bottom and the rest spread
// far above it.

#include <algorithm>
#include <string>

inline constexpr const char* kEditorBenchDefinitions =
    "TYPE=GAME SCENERY 1; NAME=ROCK; IMAGE=DOT;\n"
    "TYPE=GAME SCENERY 2; NAME=BUSH; IMAGE=BLOCK;\n"
    "TYPE=STRUCTURE; NAME=LEDGE; IMAGE=BLOCK; LINE=-16,0,16,0;\n"
    "TYPE=BACKGROUND SCENERY 1; NAME=CLOUD; IMAGE=BLOCK;\n";

inline std::string EditorBenchLevel(int objects, int near) {
    constexpr const char* kKinds[] = {"TYPE=GAME SCENERY 1;NAME=ROCK;", "TYPE=GAME SCENERY 2;NAME=BUSH;",
                                      "TYPE=STRUCTURE;NAME=LEDGE;", "TYPE=BACKGROUND SCENERY 1;NAME=CLOUD;"};
    std::string level = "TYPE=KROMBIT LEVEL;VERSION=3;\n";
    for (int i = 0; i < objects; ++i) {
        const int x = 100 + (i * 37) % 360;
        const int y = i < near ? (i * 53) % 470 : 3000 + (i - near) * 16000 / std::max(1, objects - near);
        level += kKinds[i % 4];
        level += "X=" + std::to_string(x) + ";Y=" + std::to_string(y) + ";\n";
    }
    return level;
}
