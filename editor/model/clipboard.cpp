#include "editor/model/clipboard.h"

#include <unistd.h>

#include <cstdio>

#include "display/surfaces.h"
#include "editor/model/handle_set.h"
#include "levels/level_file.h"
#include "services/settings.h"

bool CopySelection() {
    // Without a temporary folder there is nowhere to keep the clip, which
    // the save says as for any other path it cannot write.
    return SaveLevelFileOrWarn(gSettings.clipboardFile.c_str(), 1);
}

cStatus PasteClipboard() {
    cLevelRecords clip;
    if (cStatus read = clip.ReadFile(gSettings.clipboardFile.c_str(), 1); !read) return read;
    DeselectAll();
    clip.Place();
    for (cSurface* s : {gSurfaces.playField, gSurfaces.background, gSurfaces.left, gSurfaces.right})
        if (s) s->MarkAllDirty();
    return {};
}

bool CanPaste() {
    const std::string& path = gSettings.clipboardFile;
    if (path.empty()) return false;
    // Asked whenever the editor goes idle: a look at the file's permissions
    // instead of opening it, which would ask for memory every time.
    return access(path.c_str(), R_OK) == 0;
}
