/*
 * Keeps the world's level as text in memory and in the autosave file, and later loads it back
 * through the ordinary level reader. Take must have succeeded before Restore is called.
 */
#include "editor/model/level_aside.h"


#include "editor/model/autosave.h"
#include "levels/level_file.h"
#include "platform/regular_file.h"
#include "services/report.h"

bool cLevelAside::Take() {
    text_ = LevelTextOfWorld();
    std::string why = "Cannot allocate memory";
    // An empty text means that the level could not be turned into text; the autosave is then left
    // as it was.
    if (!text_.empty()) {
        autosave_.Write(text_);
        why = autosave_.Flush();
    }
    if (why.empty()) return true;
    ReportWarning("Unable to save level %s: %s", autosave_.Path().c_str(), why.c_str());
    return false;
}

void cLevelAside::Restore() {
    const std::string& path = autosave_.Path();
    std::string kept, why;
    if (!platform::ReadRegularFile(path.c_str(), kept, why))
        ReportWarning("Unable to load level %s: %s\n\nThe level is taken from the copy kept in memory.", path.c_str(),
                      why.c_str());
    else if (kept != text_)
        ReportWarning("Unable to load level %s: it holds another level now\n\nThe level is taken from the copy kept "
                      "in memory.",
                      path.c_str());
    // The file is only compared with the memory copy: what gets loaded is text_ in each case, and
    // the path merely names it in errors.
    LoadLevelText(text_, path.c_str());
}

void LoadLevelText(const std::string& text, const char* name) {
    cLevelRecords level;
    // The editor wrote the text itself: one that does not read back is a
    // fault of the editor, which nothing can mend.
    if (cStatus read = level.ReadText(text, name, 0); !read) FatalError("%s", read.Message().c_str());
    level.Place();
}
