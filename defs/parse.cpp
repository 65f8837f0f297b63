#include "defs/parse.h"

#include <charconv>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <system_error>
#include <utility>
#include <vector>

#include "core/shapes.h"

namespace {

// ASCII only, whatever the process locale and the signedness of char: a
// high byte stays as it is.
char Upper(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

bool EqualNoCase(const std::string& text, const char* name) {
    const size_t length = std::strlen(name);
    if (text.size() != length) return false;
    for (size_t i = 0; i < length; ++i)
        if (Upper(text[i]) != Upper(name[i])) return false;
    return true;
}

// The blanks of the C library's isspace in the C locale.
bool IsBlank(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

const char* LastPathComponent(const char* path) {
    const char* slash = std::strrchr(path, '/');
    return slash ? slash + 1 : path;
}

// The scanner's whole state for one text: read position, end, line counter
// and the two text buffers. One lives for each scan, so a scan that fails
// leaves nothing behind for the next.
struct cScanner {
    const char* position;
    const char* end;
    const char* name;
    int line = 1;
    // The line of the last character the entry being read took: a fault is
    // named there, not on a line the filler after it led to.
    int entryLine = 1;
    char key[kParseTextLimit + 1];
    char value[kParseTextLimit + 1];
    size_t keyLength = 0;
    size_t valueLength = 0;
    cStatus failure;

    bool Fail() {
        failure = cStatus::Failure("Parse error in file: %s, line %d.", LastPathComponent(name), entryLine);
        return false;
    }

    // Skips blanks, tabs, carriage returns, line feeds and comments, counting
    // the line feeds. False when nothing but those is left.
    bool SkipFiller() {
        while (position < end) {
            const char c = *position;
            if (c == ' ' || c == '\t' || c == '\r') {
                ++position;
            } else if (c == '\n') {
                ++position;
                ++line;
            } else if (c == '#') {
                const void* lineEnd = std::memchr(position, '\n', static_cast<size_t>(end - position));
                if (!lineEnd) {
                    position = end;
                    return false;
                }
                position = static_cast<const char*>(lineEnd) + 1;
                ++line;
            } else {
                return true;
            }
        }
        return false;
    }

    // Reads one entry into the buffers. False when reading ends: nothing but
    // filler left, an empty key, or a parse error (then failure holds it).
    bool ReadEntry() {
        keyLength = 0;
        for (;;) {
            if (!SkipFiller()) {
                if (keyLength == 0) return false;
                return Fail();  // a key that never reaches its '='
            }
            entryLine = line;
            const char c = *position++;
            if (c == '=') break;
            if (keyLength == kParseTextLimit) return Fail();
            key[keyLength++] = Upper(c);
        }
        if (keyLength == 0) return false;

        if (!SkipFiller()) return Fail();
        entryLine = line;
        valueLength = 0;
        for (;;) {
            if (position == end) return Fail();
            const char c = *position++;
            if (c == ';') return true;
            if (c == '\n' || valueLength == kParseTextLimit) return Fail();
            value[valueLength++] = Upper(c);
        }
    }
};

// atoi's rule over a text that may hold zero bytes: leading blanks, one
// sign, decimal digits. Saturates instead of overflowing.
long long ReadInteger(const char*& p, const char* end, bool* any) {
    bool negative = false;
    if (p < end && (*p == '+' || *p == '-')) negative = *p++ == '-';
    long long magnitude = 0;
    *any = false;
    for (; p < end && IsDigit(*p); ++p) {
        *any = true;
        if (magnitude <= INT32_MAX) magnitude = magnitude * 10 + (*p - '0');
    }
    if (magnitude > INT32_MAX) magnitude = negative ? -int64_t(INT32_MIN) : INT32_MAX;
    return negative ? -magnitude : magnitude;
}

int ToInt(const std::string& text) {
    const char* p = text.data();
    const char* end = p + text.size();
    while (p < end && IsBlank(*p)) ++p;
    bool any;
    return static_cast<int>(ReadInteger(p, end, &any));
}

// For a number out of the double range, whether it was too large (true) or
// too small: the power of the base of its first nonzero digit plus its
// exponent, which is far from 0 either way.
bool IsOverflow(const char* p, const char* end, bool hex) {
    const int digitPower = hex ? 4 : 1;
    const char exponentMark = hex ? 'P' : 'E';
    long long power = 0;
    bool leading = true;  // before the first nonzero digit
    bool fraction = false;
    for (; p < end && Upper(*p) != exponentMark; ++p) {
        if (*p == '.') {
            fraction = true;
            continue;
        }
        const bool zero = *p == '0';
        if (leading && !zero) leading = false;
        if (!fraction && !leading) power += digitPower;
        if (fraction && leading) power -= digitPower;
    }
    if (p < end) {
        ++p;
        bool negative = false;
        if (p < end && (*p == '+' || *p == '-')) negative = *p++ == '-';
        long long exponent = 0;
        for (; p < end && IsDigit(*p); ++p)
            if (exponent < 1000000) exponent = exponent * 10 + (*p - '0');
        power += negative ? -exponent : exponent;
    }
    return power > 0;
}

// atof's rule, but with '.' as the decimal point whatever the process
// locale: leading blanks, one sign, then a decimal or "0X" hexadecimal
// number, INF, INFINITY or NAN. Too large gives an infinity, too small 0.
double ToReal(const std::string& text) {
    const char* p = text.data();
    const char* end = p + text.size();
    while (p < end && IsBlank(*p)) ++p;
    bool negative = false;
    if (p < end && (*p == '+' || *p == '-')) negative = *p++ == '-';
    if (p < end && (*p == '+' || *p == '-')) return 0.0;  // from_chars would take a second sign

    bool hex = false;
    if (end - p >= 3 && p[0] == '0' && Upper(p[1]) == 'X') {
        const char c = Upper(p[2]);
        hex = IsDigit(c) || (c >= 'A' && c <= 'F') || c == '.';
    }
    const char* start = hex ? p + 2 : p;
    double result = 0.0;
    const std::from_chars_result read =
        std::from_chars(start, end, result, hex ? std::chars_format::hex : std::chars_format::general);
    if (read.ec == std::errc::result_out_of_range) {
        result = IsOverflow(start, read.ptr, hex) ? HUGE_VAL : 0.0;
    } else if (read.ec != std::errc()) {
        result = 0.0;  // "0X." and the like: atof reads the leading 0
    }
    return negative ? -result : result;
}

// One "%d" of sscanf: leading blanks, then a number with at least one digit.
bool ScanInt(const char*& p, const char* end, int* out) {
    while (p < end && IsBlank(*p)) ++p;
    bool any;
    const long long value = ReadInteger(p, end, &any);
    if (any) *out = static_cast<int>(value);
    return any;
}

cParse* FindEntry(cList* from, const char* key) {
    for (cParse* entry = First<cParse>(from); entry; entry = NextOf(entry))
        if (entry->IsKey(key)) return entry;
    return nullptr;
}

cStatus Scan(cScanner& scanner, cList*& list) {
    while (scanner.ReadEntry()) {
        cParse* entry = new cParse(std::string(scanner.key, scanner.keyLength),
                                   std::string(scanner.value, scanner.valueLength), scanner.line);
        entry->InsertLast(&list);
    }
    return std::move(scanner.failure);
}

void Empty(cList*& list) {
    cList::DeleteAll(list);
    list = nullptr;
}

// "x,y" as "%d,%d" reads it.
bool ReadSpot(const std::string& value, int* x, int* y) {
    const char* p = value.data();
    const char* end = p + value.size();
    return ScanInt(p, end, x) && p != end && *p++ == ',' && ScanInt(p, end, y);
}

}  // namespace

cParse::cParse(std::string key, std::string value, int line)
    : key_(std::move(key)), value_(std::move(value)), line_(line) {}

cParse::cParse(const cParse& other) : cList(), key_(other.key_), value_(other.value_), line_(other.line_) {}

bool cParse::IsKey(const char* name) const { return EqualNoCase(key_, name); }

bool cParse::IsTrue() const { return EqualNoCase(value_, "TRUE") || EqualNoCase(value_, "YES"); }

cStatus cParse::InvalidLine() const {
    return cStatus::Failure("Invalid line %d: %s = %s", line_, key_.c_str(), value_.c_str());
}

cStatus ParseBuffer(const char* data, size_t length, const char* name, cList*& list) {
    Empty(list);
    cScanner scanner;
    scanner.position = data;
    scanner.end = data + length;
    scanner.name = name;
    cStatus scanned = Scan(scanner, list);
    if (!scanned) Empty(list);
    return scanned;
}

cStatus ParseStream(std::FILE* file, const char* name, cList*& list) {
    // Read to the end rather than trusting a length taken beforehand: a pipe
    // has none, and a file that shrinks meanwhile must not leave a tail of
    // unread bytes in the buffer.
    std::vector<char> text;
    char chunk[65536];
    for (;;) {
        const size_t count = std::fread(chunk, 1, sizeof chunk, file);
        text.insert(text.end(), chunk, chunk + count);
        if (count < sizeof chunk) break;
    }
    if (std::ferror(file)) {
        Empty(list);
        return cStatus::Failure("Unable to open %s", name);
    }
    return ParseBuffer(text.data(), text.size(), name, list);
}

cStatus ParseFile(const char* path, cList*& list) {
    std::FILE* file = std::fopen(path, "rb");
    if (!file) {
        Empty(list);
        return cStatus::Failure("Unable to open %s", path);
    }
    struct cCloser {
        std::FILE* file;
        ~cCloser() { std::fclose(file); }
    } closer{file};
    return ParseStream(file, path, list);
}

const char* FindString(cList* from, const char* key, const char* fallback) {
    const cParse* entry = FindEntry(from, key);
    return entry ? entry->Value().c_str() : fallback;
}

int FindInt(cList* from, const char* key, int fallback) {
    const cParse* entry = FindEntry(from, key);
    return entry ? ToInt(entry->Value()) : fallback;
}

cFixed FindFixed(cList* from, const char* key, cFixed fallback) {
    const cParse* entry = FindEntry(from, key);
    return entry ? cFixed::FromReal(ToReal(entry->Value())) : fallback;
}

int FindBool(cList* from, const char* key, int fallback) {
    const cParse* entry = FindEntry(from, key);
    return entry ? (entry->IsTrue() ? 1 : 0) : fallback;
}

cStatus CheckSpots(cList* from, const char* key) {
    for (cParse* entry = First<cParse>(from); entry; entry = NextOf(entry)) {
        int x = 0, y = 0;
        if (entry->IsKey(key) && !ReadSpot(entry->Value(), &x, &y)) return entry->InvalidLine();
    }
    return {};
}

void FindSpots(cList* from, const char* key, cList*& out) {
    for (cParse* entry = First<cParse>(from); entry; entry = NextOf(entry)) {
        int x = 0, y = 0;
        if (entry->IsKey(key) && ReadSpot(entry->Value(), &x, &y)) new cSpot(&out, x, y);
    }
}
