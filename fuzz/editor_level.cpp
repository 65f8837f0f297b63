// Level files opened in the editor: whatever loads gets its edit handles,
// and the edits of the editor's model run on it: Select All, moving the
// selection by the amounts the input gives, snapping, one context command
// of each handle, Copy, Paste and Delete, with the handles drawn between.
// The level left over is saved, and what is saved must load again.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "editor/model/clipboard.h"
#include "editor/model/context_menu.h"
#include "editor/model/editable.h"
#include "editor/model/editor_model.h"
#include "editor/model/handle_set.h"
#include "fuzz/fuzz_game.h"
#include "levels/level_file.h"
#include "services/settings.h"

namespace {

// At most this many handles get a context command, so that a level of
// many objects stays quick.
constexpr int kMostCommands = 40;

// The n-th handle in visiting order, looked up afresh: a command may delete
// handles, so none is kept from one command to the next.
cEditable* HandleAt(int n) {
    cEditable* found = nullptr;
    ForEachHandle([&](cEditable& h) {
        if (n-- > 0) return true;
        found = &h;
        return false;
    });
    return found;
}

void RunContextCommands(uint8_t choice) {
    for (int n = 0; n < kMostCommands; ++n) {
        cEditable* handle = HandleAt(n);
        if (!handle) return;
        cContextMenu menu;
        handle->FillContextMenu(menu);
        std::vector<int> commands;
        for (const cContextMenuItem& item : menu.Items())
            if (!item.IsSeparator() && item.text.find("Properties") == std::string::npos)
                commands.push_back(item.id - kFirstContextCommand);
        if (!commands.empty()) handle->ContextCommand(commands[(choice + n) % commands.size()]);
    }
}

// Keeps the text of the last stop box, which tells why a level would not load.
class cLastStop : public cQuietMessages {
public:
    void Stop(std::string_view text) override { last.assign(text); }
    std::string last;
};

std::string TemporaryFile(const char* name) {
    static const std::string folder = [] {
        char pattern[] = "/tmp/kqfuzz-editor-XXXXXX";
        const char* made = mkdtemp(pattern);
        if (!made) std::abort();
        static const std::filesystem::path kept = made;
        std::atexit([] { std::filesystem::remove_all(kept); });
        return std::string(made) + "/";
    }();
    return folder + name;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzGame();
    static const bool installed = [] {
        InstallEditorModel();
        gSettings.clipboardFile = TemporaryFile("clipboard.kql");
        return true;
    }();
    (void)installed;
    PrepareFuzzRun();
    static cLastStop stops;  // lives for the fuzzer's whole run
    platform::gMachine.messages = &stops;
    if (size < 4) return 0;
    const int dx = static_cast<int8_t>(data[0]), dy = static_cast<int8_t>(data[1]);
    const uint8_t choice = data[2];
    std::FILE* file = fmemopen(const_cast<uint8_t*>(data + 3), size - 3, "rb");
    if (!file) return 0;
    gPlay.notPlaying = 1;
    bool reloading = false;
    try {
        StartLevel();
        LoadLevel(file, "fuzz.kql", 0);
        RebuildHandles();
        DrawHandles();
        SelectAll();
        MoveSelection(dx, dy, dx, dy);
        gHandles.dragged = HandleAt(0);
        SnapToGrid();
        gHandles.dragged = nullptr;
        DrawHandles();
        RunContextCommands(choice);
        DrawHandles();
        if (CopySelection()) PasteClipboard();
        DrawHandles();
        if (choice & 1) DeleteSelection();
        RebuildHandles();
        DrawHandles();
        const std::string saved = TemporaryFile("saved.kql");
        SaveLevelFile(saved.c_str(), 0);
        // What the editor saves, it can open again.
        reloading = true;
        StartLevel();
        LoadLevelFile(saved.c_str(), 0);
        RebuildHandles();
    } catch (const cFuzzEnd&) {
        if (reloading) {
            std::fprintf(stderr, "a saved level does not load: %s\n", stops.last.c_str());
            std::abort();
        }
    }
    std::fclose(file);
    gHandles = cEditorHandles{};
    EndLevel();
    ResetLevelFile();
    ResetReporting();
    return 0;
}
