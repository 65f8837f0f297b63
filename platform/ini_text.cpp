/*
 * Turns INI text into entries and entries back into text. ParseIni works line by line: names are
 * unescaped straight to bytes, while a value first becomes a list of characters, from which
 * ParsedValue decides between text and a block of bytes. FormatIni goes the other way through
 * EscapedName and FormattedValue. The two directions have to stay matched, since whatever the
 * writing half escapes, quotes or prefixes must be undone by the reading half. Nothing is kept
 * between calls.
 */
#include "platform/ini_text.h"

#include <cstdio>
#include <map>

namespace platform {

namespace {

constexpr std::string_view kBytesStart = "@ByteArray(";

// A character of a value as read: a Unicode code point, or one byte that
// was not part of a UTF-8 sequence (kept as it was, above every code point).
constexpr uint32_t kRawByte = 0x110000;

// A carriage return counts as blank so that lines ending in CR LF lose it when they are trimmed.
bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r'; }

int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

std::string_view Trimmed(std::string_view text) {
    while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
    return text;
}

void AppendUtf8(std::string& out, uint32_t c) {
    if (c >= kRawByte) {
        out += static_cast<char>(c - kRawByte);
    } else if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        // For U+00E9 the two bytes are 0xC0 | 3 = 0xC3 and 0x80 | 0x29 = 0xA9; the longer forms
        // split off six bits at a time in the same way.
        out += static_cast<char>(0xC0 | c >> 6);
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | c >> 12);
        out += static_cast<char>(0x80 | (c >> 6 & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | c >> 18);
        out += static_cast<char>(0x80 | (c >> 12 & 0x3F));
        out += static_cast<char>(0x80 | (c >> 6 & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

// The character at text[at], moving at past it. Only a whole UTF-8
// sequence in its shortest form is a character; any other byte is one of
// its own, so that writing the value again gives back the same bytes.
uint32_t NextCharacter(std::string_view text, size_t& at) {
    const auto lead = static_cast<unsigned char>(text[at++]);
    if (lead < 0x80) return lead;
    // Bytes 0x80 to 0xC1 and those above 0xF4 cannot start a shortest-form sequence, so they get
    // length 0.
    const int length = lead >= 0xC2 && lead <= 0xDF ? 2 : lead >= 0xE0 && lead <= 0xEF ? 3
                     : lead >= 0xF0 && lead <= 0xF4                ? 4
                                                                   : 0;
    // Here and in the failures below, at has moved past the lead byte only, so the bytes after it
    // are examined again on their own.
    if (length == 0 || at + static_cast<size_t>(length - 1) > text.size()) return kRawByte + lead;
    // The mask keeps the payload bits of the lead byte: 0x1F, 0x0F or 0x07 for lengths 2, 3 and 4.
    // E2 82 AC starts with 2, then becomes 0x82, then 0x20AC.
    uint32_t c = lead & (0x7F >> length);
    for (int i = 1; i < length; ++i) {
        const auto next = static_cast<unsigned char>(text[at + static_cast<size_t>(i) - 1]);
        if ((next & 0xC0) != 0x80) return kRawByte + lead;
        c = c << 6 | (next & 0x3F);
    }
    constexpr uint32_t kShortest[] = {0, 0, 0x80, 0x800, 0x10000};
    // E0 80 80 would give 0, below the 0x800 that three bytes need, and F4 90 80 80 would give
    // 0x110000, which is where the raw bytes begin.
    if (c < kShortest[length] || c > 0x10FFFF) return kRawByte + lead;
    at += static_cast<size_t>(length - 1);
    return c;
}

// A section or value name: "%XX" is the byte XX and "%UXXXX" the character
// XXXX, as earlier versions escaped every blank and sign.
std::string UnescapedName(std::string_view text) {
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        // 'U' is not a hex digit, so the two escape forms cannot be confused. "%20" gives 2 * 16 +
        // 0 = 32, a blank; a '%' that fits neither form stays as it is.
        if (text[i] == '%' && i + 2 < text.size() && HexValue(text[i + 1]) >= 0 && HexValue(text[i + 2]) >= 0) {
            out += static_cast<char>(HexValue(text[i + 1]) * 16 + HexValue(text[i + 2]));
            i += 2;
        } else if (text[i] == '%' && i + 5 < text.size() && text[i + 1] == 'U' && HexValue(text[i + 2]) >= 0 &&
                   HexValue(text[i + 3]) >= 0 && HexValue(text[i + 4]) >= 0 && HexValue(text[i + 5]) >= 0) {
            uint32_t c = 0;
            for (int k = 2; k < 6; ++k) c = c * 16 + static_cast<uint32_t>(HexValue(text[i + static_cast<size_t>(k)]));
            AppendUtf8(out, c);
            i += 5;
        } else {
            out += text[i];
        }
    }
    return out;
}

// The characters of a value: quotes group, backslash escapes.
std::vector<uint32_t> ValueCharacters(std::string_view text) {
    std::vector<uint32_t> out;
    size_t i = 0;
    while (i < text.size()) {
        const char c = text[i];
        // A quote is dropped wherever it stands and switches nothing on or off. Its use is to
        // shield blanks at the ends, because the caller has trimmed the text before this point.
        if (c == '"') {
            ++i;
            continue;
        }
        // A backslash that is the last character has nothing to escape and is kept as an ordinary
        // character.
        if (c != '\\' || i + 1 >= text.size()) {
            out.push_back(NextCharacter(text, i));
            continue;
        }
        const char e = text[i + 1];
        i += 2;
        switch (e) {
            case 'a': out.push_back('\a'); break;
            case 'b': out.push_back('\b'); break;
            case 'f': out.push_back('\f'); break;
            case 'n': out.push_back('\n'); break;
            case 'r': out.push_back('\r'); break;
            case 't': out.push_back('\t'); break;
            case 'v': out.push_back('\v'); break;
            case 'x': {
                uint32_t value = 0;
                int digits = 0;
                // Six digits are enough for the highest code point, 10FFFF; a seventh is left as
                // ordinary text.
                while (i < text.size() && HexValue(text[i]) >= 0 && digits < 6) {
                    value = value * 16 + static_cast<uint32_t>(HexValue(text[i++]));
                    ++digits;
                }
                // Values from kRawByte up would be mistaken for raw bytes later on, so they become
                // '?'.
                out.push_back(value < kRawByte ? value : '?');
                break;
            }
            default:
                // Octal, three digits at most: "\101" is 1 * 64 + 0 * 8 + 1 = 65, the letter A.
                if (e >= '0' && e <= '7') {
                    uint32_t value = static_cast<uint32_t>(e - '0');
                    for (int digits = 1; digits < 3 && i < text.size() && text[i] >= '0' && text[i] <= '7'; ++digits)
                        value = value * 8 + static_cast<uint32_t>(text[i++] - '0');
                    out.push_back(value);
                } else {
                    // Stepping back lets NextCharacter take a whole UTF-8 sequence when e is just
                    // its lead byte.
                    --i;  // the escaped character itself (", \, ' and the rest)
                    out.push_back(NextCharacter(text, i));
                }
        }
    }
    return out;
}

bool StartsWith(const std::vector<uint32_t>& characters, std::string_view prefix) {
    if (characters.size() < prefix.size()) return false;
    for (size_t i = 0; i < prefix.size(); ++i)
        if (characters[i] != static_cast<unsigned char>(prefix[i])) return false;
    return true;
}

IniValue ParsedValue(std::string_view text) {
    const std::vector<uint32_t> characters = ValueCharacters(text);
    IniValue value;
    // The prefix match guarantees that the list is not empty, so back() may be called. Without the
    // closing parenthesis the value is read as text.
    if (StartsWith(characters, kBytesStart) && characters.back() == ')') {
        value.isBytes = true;
        // The loop stops one short to leave out the closing parenthesis. Each character becomes
        // one byte here, so "\xe9" is the byte E9 in a block, whereas in text it becomes the two
        // bytes C3 A9.
        for (size_t i = kBytesStart.size(); i + 1 < characters.size(); ++i)
            value.text += static_cast<char>(characters[i] >= kRawByte ? characters[i] - kRawByte : characters[i]);
        return value;
    }
    // FormattedValue doubles a leading '@' so that text is not taken for a block; "@@home" reads
    // as "@home", and a single '@' is left alone.
    const size_t from = StartsWith(characters, "@@") ? 1 : 0;
    for (size_t i = from; i < characters.size(); ++i) AppendUtf8(value.text, characters[i]);
    return value;
}

std::string EscapedName(std::string_view name) {
    std::string out;
    for (size_t i = 0; i < name.size(); ++i) {
        const auto c = static_cast<unsigned char>(name[i]);
        const bool atEnd = i == 0 || i + 1 == name.size();
        // These are the characters ParseIni would misread: '=' ends a name, ']' ends a heading, a
        // leading ';' or '#' makes the line a comment, and blanks at the ends are trimmed. Blanks
        // inside a name stay readable, while "100%" becomes "100%25".
        const bool breaks = c < 0x20 || c == 0x7F || c == '%' || c == '=' || c == '\\' || c == '"' || c == '/' ||
                            c == '[' || c == ']' || (atEnd && (c == ' ' || c == '\t')) ||
                            (i == 0 && (c == ';' || c == '#'));
        if (!breaks) {
            out += static_cast<char>(c);
            continue;
        }
        char escaped[4];
        std::snprintf(escaped, sizeof escaped, "%%%02X", c);
        out += escaped;
    }
    return out;
}

void AppendHexEscape(std::string& out, unsigned value) {
    char escaped[8];
    std::snprintf(escaped, sizeof escaped, "\\x%x", value);
    out += escaped;
}

// The characters of a value, escaped so that reading gives them back; a
// character after a "\x" escape that could extend it is escaped too.
std::string EscapedCharacters(std::string_view text, bool bytes, bool& needsQuotes) {
    std::string out;
    bool afterHex = false;
    for (size_t i = 0; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        const bool hexDigit = HexValue(static_cast<char>(c)) >= 0;
        if (c == '\\' || c == '"') {
            out += '\\';
            out += static_cast<char>(c);
        } else if (c == '\n') {
            out += "\\n";
        } else if (c == '\r') {
            out += "\\r";
        } else if (c == '\t') {
            // High bytes are escaped only in a block. In text they pass through as UTF-8, because
            // "\xc3" would be read back as the character U+00C3 and not as that byte. After byte 1
            // a letter 'a' is written as "\x61", since "\x1a" would be read as the single value
            // 26.
            out += "\\t";
        } else if (c < 0x20 || c == 0x7F || (bytes && c >= 0x80) || (afterHex && hexDigit)) {
            AppendHexEscape(out, c);
            afterHex = true;
            // Skips the reset of afterHex below, so a run of hex digits after an escape is escaped
            // to its end.
            continue;
        } else {
            if (c == ',' || c == ';') needsQuotes = true;
            out += static_cast<char>(c);
        }
        afterHex = false;
    }
    return out;
}

std::string FormattedValue(const IniValue& value) {
    bool needsQuotes = false;
    std::string body;
    if (value.isBytes) {
        body = std::string(kBytesStart) + EscapedCharacters(value.text, true, needsQuotes) + ")";
    } else {
        body = EscapedCharacters(value.text, false, needsQuotes);
        if (!value.text.empty() && value.text[0] == '@') body.insert(body.begin(), '@');
        // ParseIni trims a value before unescaping it, so blanks at its ends survive only inside
        // quotes.
        if (!body.empty() && (IsBlank(body.front()) || IsBlank(body.back()))) needsQuotes = true;
    }
    return needsQuotes ? '"' + body + '"' : body;
}

}  // namespace

std::vector<IniEntry> ParseIni(std::string_view text) {
    std::vector<IniEntry> entries;
    std::map<std::pair<std::string, std::string>, size_t> where;
    std::string section;
    while (!text.empty()) {
        const size_t end = text.find('\n');
        std::string_view line = Trimmed(text.substr(0, end));
        // A last line without a newline takes all that remains, which ends the loop.
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        if (line.empty() || line[0] == ';' || line[0] == '#') continue;
        if (line[0] == '[') {
            const size_t close = line.find(']');
            // Anything after the ']' is ignored, and a heading without one runs to the end of the
            // line. For "[Game]" close is 5, so four characters are taken.
            section = UnescapedName(line.substr(1, close == std::string_view::npos ? line.size() - 1 : close - 1));
            continue;
        }
        // The first '=' divides the line, so "a=b=c" is the name "a" with the value "b=c". This is
        // why EscapedName escapes '=' but values need not.
        const size_t equals = line.find('=');
        if (equals == std::string_view::npos) continue;
        IniEntry entry{section, UnescapedName(Trimmed(line.substr(0, equals))), ParsedValue(Trimmed(line.substr(equals + 1)))};
        const auto key = std::make_pair(entry.section, entry.name);
        // A repeated name takes the new value at its first position, even when its section was
        // left and opened again in between. Entries before any heading belong to the section with
        // the empty name.
        if (auto it = where.find(key); it != where.end()) {
            entries[it->second].value = std::move(entry.value);
        } else {
            where.emplace(key, entries.size());
            entries.push_back(std::move(entry));
        }
    }
    return entries;
}

std::string FormatIni(const std::vector<IniEntry>& entries) {
    // Sections are collected first because entries may come interleaved: with sections A, B, A,
    // both entries of A are written under one heading, in their own order, before B.
    std::vector<std::string> sections;
    for (const IniEntry& entry : entries) {
        bool known = false;
        for (const std::string& s : sections) known = known || s == entry.section;
        if (!known) sections.push_back(entry.section);
    }
    std::string out;
    for (const std::string& section : sections) {
        if (!out.empty()) out += '\n';
        out += '[' + EscapedName(section) + "]\n";
        for (const IniEntry& entry : entries)
            if (entry.section == section) out += EscapedName(entry.name) + '=' + FormattedValue(entry.value) + '\n';
    }
    return out;
}

}  // namespace platform
