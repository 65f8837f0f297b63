// krombit: the game and its level editor.
#include <cstdio>

#include "app/command_line.h"

int main(int argc, char** argv) {
    const cCommandLine line = ParseCommandLine(argc, argv);
    switch (line.action) {
        case cCommandLine::Action::Help:
            std::fputs(kUsage, stdout);
            return 0;
        case cCommandLine::Action::Version:
            std::printf("krombit %s\n", KQ_VERSION);
            return 0;
        case cCommandLine::Action::Error:
            std::fprintf(stderr, "krombit: %s\n%s", line.error.c_str(), kUsage);
            return 2;
        case cCommandLine::Action::Play:
            break;
    }
    std::fprintf(stderr, "krombit: playing needs the display, which this build does not have yet\n");
    return 1;
}
