/*
 * Checks the INI reader and writer from both ends. Handwritten text goes into IniSettings and is
 * read back as typed values, where a value that does not fit the asked type gives nullopt. Then a
 * list of entries goes through FormatIni and ParseIni and must come back unchanged. A last case
 * writes over settings that were loaded from text.
 */
#include "platform/ini_text.h"

#include <gtest/gtest.h>

#include "platform/ini_settings.h"

namespace {

using platform::IniEntry;
using platform::IniSettings;

// A file as a person writes it by hand, and as the desktop wrote it before.
TEST(IniText, ReadsWhatAPersonOrAnEarlierVersionWrote) {
    IniSettings settings(
        "; players\r\n"
        "[Players]\r\n"
        "  Pl1 Name = Tavik  \r\n"
        "# a comment\n"
        "\n"
        "Pl1%20Name=Wren\n"  // the later of two equal names counts
        "Pl2 Selected=+1\n"
        "Pl3 Selected=1x\n"
        "not a value\n"
        "[Controls]\n"
        "Joy%201=\"  Pad, 2 \\\"X\\\" \"\n"
        "Key 1 Fire=157\n"
        "Joy 3=a\\tb\\x41\n"
        "Joy 2=@@home\n"
        "Blob=@ByteArray(a\\0\\xff)\n");
    // %20 in a name stands for a space, so both lines set the same name, and blanks around an
    // unquoted name or value are dropped.
    EXPECT_EQ(settings.ReadString("Players", "Pl1 Name"), "Wren");
    EXPECT_EQ(settings.ReadInt("Players", "Pl2 Selected"), 1);
    // A number must take up the whole value: +1 is read as 1, but 1x is refused rather than read
    // as 1.
    EXPECT_EQ(settings.ReadInt("Players", "Pl3 Selected"), std::nullopt);
    // Quotes keep the outer blanks and the comma.
    EXPECT_EQ(settings.ReadString("Controls", "Joy 1"), "  Pad, 2 \"X\" ");
    EXPECT_EQ(settings.ReadInt("Controls", "Key 1 Fire"), 157);
    EXPECT_EQ(settings.ReadString("Controls", "Joy 3"), "a\tbA");
    // A leading @ marks special values such as @ByteArray, so a text that begins with one is
    // written with two.
    EXPECT_EQ(settings.ReadString("Controls", "Joy 2"), "@home");
    EXPECT_EQ(settings.ReadBinary("Controls", "Blob"), (std::vector<uint8_t>{'a', 0, 0xff}));
    // A byte value is not passed off as text.
    EXPECT_EQ(settings.ReadString("Controls", "Blob"), std::nullopt);
    EXPECT_EQ(settings.ReadString("Players", "not a value"), std::nullopt);
}

TEST(IniText, WritesTheNamesAsTheyAreAndReadsEveryValueBack) {
    // The sections alternate, so the writer has to gather them. The split literal keeps the digit
    // 1 out of the \x01 escape, and the byte string gives its length of 8 because it begins with a
    // zero byte.
    const std::vector<IniEntry> entries = {
        {"Edit", "Snap to Grid", {"0", false}},
        {"Players", "Pl1 Name", {"Tavik", false}},
        {"Edit", "Odd = name%", {" lead, trail; \"q\" \\ \x01" "1\t\n\xC3\xA9 ", false}},
        {"Players", "Pl2 Name", {"@at", false}},
        {"Players", "Pl3 Name", {"", false}},
        // Bytes that are no UTF-8, each kept as it is: lone continuations,
        // leads of sequences beyond the last character there is, bytes that
        // lead nothing, a character in more bytes than it takes.
        {"Players", "Pl4 Name", {"T\x9f\xf7\xb7\xb7\xb7\xf4\x90\x80\x80!\xff\x92\x92\xc0\x80\xe0\x80\xaf", false}},
        {"Blocks", "Identity", {std::string("\0\x01\x7f\x80\xff,\"a", 8), true}},
    };
    const std::string text = platform::FormatIni(entries);
    EXPECT_EQ(text.rfind("[Edit]\nSnap to Grid=0\n", 0), 0u) << text;
    EXPECT_NE(text.find("\n[Players]\nPl1 Name=Tavik\n"), std::string::npos) << text;
    const std::vector<IniEntry> back = platform::ParseIni(text);
    ASSERT_EQ(back.size(), entries.size());
    // Looked up by section and name, since the order may differ after grouping. With the equal
    // counts above, this also rules out extra entries.
    for (const IniEntry& entry : entries) {
        bool found = false;
        for (const IniEntry& read : back)
            if (read.section == entry.section && read.name == entry.name) {
                found = true;
                EXPECT_EQ(read.value.text, entry.value.text) << entry.name;
                // Text such as @at must not come back as bytes, nor the byte value as text.
                EXPECT_EQ(read.value.isBytes, entry.value.isBytes) << entry.name;
            }
        EXPECT_TRUE(found) << entry.name;
    }
}

TEST(IniText, SettingsFromAFileChangeOnlyInMemory) {
    IniSettings settings("[Settings]\nGamma=120\n");
    // The written value replaces the loaded one, and writing to a section the text did not have
    // creates it.
    settings.WriteInt("Settings", "Gamma", 90);
    settings.WriteString("Players", "Pl1 Name", "Ann");
    EXPECT_EQ(settings.ReadInt("Settings", "Gamma"), 90);
    EXPECT_EQ(settings.ReadString("Players", "Pl1 Name"), "Ann");
    EXPECT_EQ(settings.ReadInt("Settings", "Missing"), std::nullopt);
}

}  // namespace
