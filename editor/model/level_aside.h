#pragma once
// The level set aside while the world is given to something else: a game
// (Play Level, Play From Here, Quick Start) or a new display. The level is
// kept twice: in memory, and in the editor's autosave file, which is the
// copy that outlives a crash during the game. Afterwards the level comes
// back from the autosave when it still holds what was written; when the
// file is gone or changed, the editor says so and takes its copy in memory.
// Either way the level comes back as it was: nothing that happens to the
// file can end the program or give it another level.

#include <string>

class cAutosave;

class cLevelAside {
public:
    explicit cLevelAside(cAutosave& autosave) : autosave_(autosave) {}

    // Keeps the world's level. False, after the warning "Unable to save
    // level %s" with the reason, when the autosave cannot be written: then
    // whatever was to come is not to start.
    bool Take();
    // Puts the level kept into the world, which must hold no level then.
    void Restore();
    const std::string& Text() const { return text_; }

private:
    cAutosave& autosave_;
    std::string text_;
};

// Loads a level's text that the editor wrote itself into the world; name
// is what a parse error names. A text that does not read back is a fatal
// error: a fault of the editor, which nothing can mend.
void LoadLevelText(const std::string& text, const char* name);
