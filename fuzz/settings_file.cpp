// The settings file: whatever reads as its INI text is read as the game
// reads its settings, and every value in it, written back under a name of
// the game's own kind, reads again as the same value.
#include <stdlib.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz/fuzz_support.h"
#include "platform/ini_settings.h"
#include "platform/ini_text.h"
#include "services/settings.h"

namespace {

// Reading the settings makes the private temporary folder; a fuzzer's own
// stands in for the user's, so that nothing of theirs is touched.
void UseOwnTemporaryFolder() {
    char pattern[] = "/tmp/kqfuzz-settings-XXXXXX";
    const char* folder = mkdtemp(pattern);
    if (!folder) abort();
    setenv("XDG_RUNTIME_DIR", folder, 1);
    static const std::filesystem::path kept = folder;
    atexit([] { std::filesystem::remove_all(kept); });
}

void ValuesSurviveWriting(const std::vector<platform::IniEntry>& read) {
    std::vector<platform::IniEntry> named;
    for (size_t i = 0; i < read.size(); ++i)
        named.push_back({"Players", "Pl" + std::to_string(i) + " Name", read[i].value});
    const std::vector<platform::IniEntry> again = platform::ParseIni(platform::FormatIni(named));
    if (again.size() != named.size()) abort();
    for (size_t i = 0; i < named.size(); ++i)
        if (again[i].name != named[i].name || again[i].value.text != named[i].value.text ||
            again[i].value.isBytes != named[i].value.isBytes)
            abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool ownFolder = (UseOwnTemporaryFolder(), true);
    (void)ownFolder;
    PrepareFuzzRun();
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    ValuesSurviveWriting(platform::ParseIni(text));

    platform::IniSettings store(text);
    platform::gMachine.settings = &store;
    ResetSettings();
    if (!LoadSettings()) std::abort();  // the fuzzer's own temporary folder is there
    platform::gMachine.settings = nullptr;
    ResetSettings();
    ResetReporting();
    return 0;
}
