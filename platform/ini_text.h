#pragma once
// The settings file as text: "[Section]" lines, then "Name=value" lines.
// Names are written exactly as the settings spell them ("Pl1 Name", "Snap
// to Grid"), so that a person editing the file meets the names the settings
// table gives. Values are written the way the desktop's own INI files write
// them: a text is quoted when it has a comma, a semicolon or spaces at its
// ends, backslash and double quote are escaped, control characters become
// "\xNN", and a block of bytes is "@ByteArray(...)".
//
// Reading also takes what earlier versions wrote, percent-escaped names
// ("Pl1%20Name=Tavik"), and ignores blank lines and lines that begin with
// ';' or '#'.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

struct IniValue {
    std::string text;          // the text, or the bytes of a block
    bool isBytes = false;      // a "@ByteArray(...)" value
};

struct IniEntry {
    std::string section;
    std::string name;
    IniValue value;
};

// The entries of a text in file order; a name that appears twice in a
// section keeps its last value. Lines that are neither a section nor a
// name with '=' are passed over.
std::vector<IniEntry> ParseIni(std::string_view text);

// The text of the entries, a section's entries together under one heading,
// sections in the order they first appear.
std::string FormatIni(const std::vector<IniEntry>& entries);

}  // namespace platform
