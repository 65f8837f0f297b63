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

// What the editor wrote itself must read back.
void MustLoad(const cStatus& status, const char* what) {
    if (status) return;
    std::fprintf(stderr, "%s does not load: %s\n", what, status.Message().c_str());
    std::abort();
}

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
    if (size < 4) return 0;
    const int dx = static_cast<int8_t>(data[0]), dy = static_cast<int8_t>(data[1]);
    const uint8_t choice = data[2];
    std::FILE* file = fmemopen(const_cast<uint8_t*>(data + 3), size - 3, "rb");
    if (!file) return 0;
    gPlay.notPlaying = 1;
    StartLevel();
    // A file that is no level is refused with its message.
    const cStatus loaded = LoadLevel(file, "fuzz.kql", 0);
    std::fclose(file);
    // Editing may meet a fatal error of play (a linked definition that is
    // gone), which ends the input.
    if (loaded) {
        try {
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
            // What the editor copies, it can paste.
            if (CopySelection()) MustLoad(PasteClipboard(), "a copied clip");
            DrawHandles();
            if (choice & 1) DeleteSelection();
            RebuildHandles();
            DrawHandles();
            const std::string saved = TemporaryFile("saved.kql");
            MustLoad(SaveLevelFile(saved.c_str(), 0), "the edited level");
            // What the editor saves, it can open again.
            StartLevel();
            MustLoad(LoadLevelFile(saved.c_str(), 0), "a saved level");
            RebuildHandles();
        } catch (const cFuzzEnd&) {
        }
    }
    gHandles = cEditorHandles{};
    EndLevel();
    ResetLevelFile();
    ResetReporting();
    return 0;
}
