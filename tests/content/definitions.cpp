/*
 * Turns data files into plain structs that tests can compare. Text files go through the game's
 * parser into a flat run of key and value entries, which is then cut into definitions or level
 * records wherever a TYPE entry comes. Bitmaps and waves are read whole into memory and decoded
 * from fixed byte offsets, with false returned when the layout is not the expected one.
 */
#include "tests/content/definitions.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <iterator>

#include "defs/parse.h"

namespace {

std::vector<uint8_t> Slurp(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    // A file that can't be opened gives an empty vector, which the readers' size checks then turn
    // down.
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
}

uint32_t Le(const std::vector<uint8_t>& b, size_t at, int bytes) {
    uint32_t v = 0;
    // Lowest byte comes first in the file, so the loop starts at the last: bytes 10 02 (hex) give
    // 0x0210. The caller must have checked the size.
    for (int i = bytes - 1; i >= 0; --i) v = (v << 8) | b[at + static_cast<size_t>(i)];
    return v;
}

std::vector<Entry> Parse(const std::filesystem::path& path) {
    cList* list = nullptr;
    // A parse error fails the test without stopping it; whatever list came back is still walked.
    EXPECT_EQ(ParseFile(path.c_str(), list).Message(), "");
    std::vector<Entry> entries;
    for (cList* node = list; node; node = node->Next()) {
        const auto* e = static_cast<const cParse*>(node);
        entries.push_back({e->Key(), e->Value()});
    }
    cList::DeleteAll(list);
    return entries;
}

}  // namespace

std::string Definition::Find(const std::string& key) const {
    for (const Entry& e : entries)
        if (e.key == key) return e.value;
    return {};
}

std::vector<Definition> ReadDefinitions(const std::filesystem::path& path) {
    std::vector<Definition> defs;
    std::string label;
    for (const Entry& e : Parse(path)) {
        if (e.key == "TYPE") {
            defs.push_back({e.value, {}, {}, {}, {}, {}, {}, 0});
            label.clear();
            continue;
        }
        // Entries ahead of the first TYPE belong to no definition and are dropped.
        if (defs.empty()) continue;
        Definition& d = defs.back();
        d.entries.push_back(e);
        if (e.key == "NAME") d.name = e.value;
        // The label holds for all that follows until the next one, so two IMAGE entries after one
        // SEQUENCE share its label.
        if (e.key == "LABEL" || e.key == "SEQUENCE" || e.key == "SOUNDSEQUENCE") label = e.value;
        if (e.key == "IMAGE") d.frameLabels.insert(label);
        if (e.key == "SOUND") d.soundLabels.insert(label);
        if (e.key == "CIRCLE" || e.key == "RADIUS") ++d.circles[label];
        if (e.key == "SPOT") ++d.spots[label];
        if (e.key == "LINE") ++d.lines;
    }
    return defs;
}

std::vector<std::vector<Entry>> ReadLevel(const std::filesystem::path& path) {
    std::vector<std::vector<Entry>> records;
    for (const Entry& e : Parse(path)) {
        // Unlike in ReadDefinitions, entries ahead of the first TYPE are kept, in a record of
        // their own.
        if (e.key == "TYPE" || records.empty()) records.emplace_back();
        records.back().push_back(e);
    }
    return records;
}

bool ReadBitmap(const std::filesystem::path& path, Bitmap& out) {
    const std::vector<uint8_t> b = Slurp(path);
    if (b.size() < 54 || b[0] != 'B' || b[1] != 'M') return false;
    const uint32_t offset = Le(b, 10, 4);
    out.width = static_cast<int32_t>(Le(b, 18, 4));
    const int32_t height = static_cast<int32_t>(Le(b, 22, 4));
    out.bottomUp = height > 0;
    // A negative height marks rows stored top down.
    out.height = height > 0 ? height : -height;
    out.bits = static_cast<int>(Le(b, 28, 2));
    out.compression = static_cast<int>(Le(b, 30, 4));
    if (out.bits != 8 || out.width <= 0 || b.size() < 54 + 1024) return false;
    out.colours.assign(b.begin() + 54, b.begin() + 54 + 1024);
    // Rows are padded to a multiple of four bytes: width 17 takes 20.
    const size_t stride = (static_cast<size_t>(out.width) + 3) & ~size_t{3};
    if (b.size() < offset + stride * static_cast<size_t>(out.height)) return false;
    out.pixels.resize(static_cast<size_t>(out.width) * out.height);
    for (int row = 0; row < out.height; ++row) {
        const int fileRow = out.bottomUp ? out.height - 1 - row : row;
        for (int x = 0; x < out.width; ++x)
            out.pixels[static_cast<size_t>(row) * out.width + x] = b[offset + stride * fileRow + x];
    }
    return true;
}

bool ReadWave(const std::filesystem::path& path, Wave& out) {
    const std::vector<uint8_t> b = Slurp(path);
    if (b.size() < 44 || std::string(b.begin(), b.begin() + 4) != "RIFF" ||
        std::string(b.begin() + 36, b.begin() + 40) != "data")
        return false;
    out.format = static_cast<int>(Le(b, 20, 2));
    out.channels = static_cast<int>(Le(b, 22, 2));
    out.rate = static_cast<int>(Le(b, 24, 4));
    out.bits = static_cast<int>(Le(b, 34, 2));
    // Samples run to the end of the file; an odd last byte is left out.
    for (size_t at = 44; at + 1 < b.size(); at += 2) out.samples.push_back(static_cast<int16_t>(Le(b, at, 2)));
    return true;
}

const std::filesystem::path& DataFolder() {
    static const std::filesystem::path folder = KQ_DATA_DIR;
    return folder;
}
