// krombit: the game and its level editor.
#include <cstdio>
#include <cstring>

namespace {

void PrintHelp() {
    std::puts(
        "Usage: krombit [OPTIONS] [LEVEL.kql]\n"
        "  --help       show this text\n"
        "  --version    show the version");
}

}  // namespace

int main(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        if (!std::strcmp(argv[i], "--help")) {
            PrintHelp();
            return 0;
        }
        if (!std::strcmp(argv[i], "--version")) {
            std::puts("krombit 0.1.0");
            return 0;
        }
    }
    PrintHelp();
    return 0;
}
