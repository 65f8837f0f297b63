/*
 * Reads a game data folder for the tools: the palette, the object definitions and, on demand, the
 * pictures. Entries splits a text file into key and value pairs, from which Load builds the
 * definitions and ReadRecords plain groups. Load has to succeed before Picture is used, because it
 * sets the folder and the palette that Picture turns pixels into colours with.
 */
#include "tools/data_reader.h"

#include <QFile>
#include <cctype>
#include <cstdio>
#include <cstdlib>

namespace {

// Walks the text once, switching between key and value at '=' and ';'. Both come out in upper
// case; a key loses all its white space, a value only what leads it, so "Name = big rock;" gives
// NAME and "BIG ROCK". A '#' starts a comment only outside a value, and an entry without its
// closing ';' is dropped. A file that cannot be opened gives an empty list.
std::vector<std::pair<std::string, std::string>> Entries(const QString& path) {
    std::vector<std::pair<std::string, std::string>> out;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return out;
    const QByteArray text = file.readAll();
    std::string key, value;
    bool inValue = false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (!inValue) {
            if (c == '#') {
                while (i < text.size() && text[i] != '\n') ++i;
            } else if (c == '=') {
                inValue = true;
                value.clear();
                while (i + 1 < text.size() && (text[i + 1] == ' ' || text[i + 1] == '\t' || text[i + 1] == '\r' || text[i + 1] == '\n')) ++i;
            } else if (!std::isspace(static_cast<unsigned char>(c))) {
                key += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
            }
        } else if (c == ';') {
            out.push_back({key, value});
            key.clear();
            inValue = false;
        } else {
            value += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        }
    }
    return out;
}

}  // namespace

// Without an origin of its own a picture hangs by its centre. Otherwise the letters pick an edge,
// or the middle for any other letter, and the offsets are added: R with -3 on a width of 40 gives
// 39 - 3 = 36.
QPoint ToolFrame::Origin(const QImage& picture) const {
    if (!hasOrigin) return {picture.width() / 2, picture.height() / 2};
    const int bx = ax == 'L' ? 0 : ax == 'R' ? picture.width() - 1 : picture.width() / 2;
    const int by = ay == 'T' ? 0 : ay == 'B' ? picture.height() - 1 : picture.height() / 2;
    return {bx + ox, by + oy};
}

bool ToolData::Load(const QString& folder) {
    folder_ = folder;
    QFile pal(folder + "/KROMBIT.PAL");
    if (!pal.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "no KROMBIT.PAL in %s\n", qPrintable(folder));
        return false;
    }
    const QByteArray bytes = pal.readAll();
    // The colours start after 24 bytes and take 4 bytes each, red, green and blue first, so colour
    // i is at 24 + 4 * i.
    if (bytes.size() < 24 + 1024) return false;
    palette_.clear();
    for (int i = 0; i < 256; ++i)
        palette_.push_back(QColor(static_cast<uint8_t>(bytes[24 + 4 * i]), static_cast<uint8_t>(bytes[25 + 4 * i]),
                                  static_cast<uint8_t>(bytes[26 + 4 * i])));
    const auto entries = Entries(folder + "/WATER.KQS");
    if (entries.empty()) {
        std::fprintf(stderr, "no WATER.KQS in %s\n", qPrintable(folder));
        return false;
    }
    // The current label is stamped on each frame and shape that follows, until another label or
    // the next TYPE replaces it.
    std::string label;
    ToolFrame* frame = nullptr;
    for (const auto& [key, value] : entries) {
        if (key == "TYPE") {
            defs_.push_back({});
            defs_.back().type = value;
            label.clear();
            frame = nullptr;
            continue;
        }
        if (defs_.empty()) continue;
        ToolDefinition& d = defs_.back();
        int v[4] = {0, 0, 0, 0};
        if (key == "NAME") d.name = value;
        else if (key == "LABEL" || key == "SEQUENCE" || key == "SOUNDSEQUENCE") label = value;
        else if (key == "IMAGE") {
            d.frames.push_back({value, label});
            frame = &d.frames.back();
            continue;
        } else if (key == "ORIGIN" && frame) {
            char a = 0, b = 0;
            // "L-3,T5" sets ax L, ox -3, ay T and oy 5. A partial match may already have written
            // an offset, but Origin ignores it while hasOrigin is false.
            if (std::sscanf(value.c_str(), "%c%d,%c%d", &a, &frame->ox, &b, &frame->oy) == 4) frame->hasOrigin = true, frame->ax = a, frame->ay = b;
            continue;
        } else if (key == "CIRCLE" && std::sscanf(value.c_str(), "%d,%d,%d", &v[0], &v[1], &v[2]) == 3) {
            d.shapes.push_back({ToolShape::kCircle, label, {v[0], v[1], v[2], 0}});
        } else if (key == "RADIUS") {
            d.shapes.push_back({ToolShape::kCircle, label, {0, 0, std::atoi(value.c_str()), 0}});
        } else if (key == "LINE" && std::sscanf(value.c_str(), "%d,%d,%d,%d", &v[0], &v[1], &v[2], &v[3]) == 4) {
            d.shapes.push_back({ToolShape::kLine, label, {v[0], v[1], v[2], v[3]}});
        } else if (key == "BOX" && std::sscanf(value.c_str(), "%d,%d,%d,%d", &v[0], &v[1], &v[2], &v[3]) == 4) {
            d.shapes.push_back({ToolShape::kBox, label, {v[0], v[1], v[2], v[3]}});
        } else if (key == "SPOT" && std::sscanf(value.c_str(), "%d,%d", &v[0], &v[1]) == 2) {
            d.shapes.push_back({ToolShape::kSpot, label, {v[0], v[1], 0, 0}});
        } else if (key == "BOUNDING_BOX" && std::sscanf(value.c_str(), "%d,%d,%d,%d", &d.box[0], &d.box[1], &d.box[2], &d.box[3]) == 4) {
            d.hasBox = true;
        } else if (key[0] == '*' || key == "PLACEMENT" || key == "OCCURENCE") {
            d.properties.push_back({key, value});
        }
        // An ORIGIN belongs to the IMAGE before it, and only these three keys may stand between
        // them. After a LABEL, for example, an ORIGIN no longer reaches the frame.
        if (key != "DELAY" && key != "COLORMAP" && key != "GRAVITY") frame = nullptr;
    }
    return true;
}

// Compares exactly, and Load stored everything in upper case, so callers must ask in upper case.
// The first match wins; nullptr means there is none.
const ToolDefinition* ToolData::Find(const std::string& type, const std::string& name) const {
    for (const ToolDefinition& d : defs_)
        if (d.type == type && d.name == name) return &d;
    return nullptr;
}

// A picture that fails to load is cached as a null image too, so its file is not tried again.
const QImage& ToolData::Picture(const std::string& name) {
    auto it = pictures_.find(name);
    if (it != pictures_.end()) return it->second;
    QImage picture;
    QFile file(folder_ + "/Bmp/" + QString::fromStdString(name) + ".BMP");
    if (file.open(QIODevice::ReadOnly)) {
        const QByteArray b = file.readAll();
        // Puts together n bytes stored lowest first, hence the loop from the last one down.
        auto le = [&](int at, int n) {
            uint32_t v = 0;
            for (int i = n - 1; i >= 0; --i) v = (v << 8) | static_cast<uint8_t>(b[at + i]);
            return v;
        };
        if (b.size() > 54 && b[0] == 'B' && le(28, 2) == 8) {
            const int w = static_cast<int>(le(18, 4)), h = static_cast<int>(le(22, 4));
            // Rows are padded to a multiple of 4 bytes: a width of 5 takes 8.
            const int stride = (w + 3) & ~3;
            const int offset = static_cast<int>(le(10, 4));
            if (w > 0 && h > 0 && b.size() >= offset + stride * h) {
                picture = QImage(w, h, QImage::Format_ARGB32);
                for (int y = 0; y < h; ++y)
                    for (int x = 0; x < w; ++x) {
                        // The file stores the bottom row first, so y = 0 is read from row h - 1.
                        // Index 254 becomes fully transparent.
                        const int index = static_cast<uint8_t>(b[offset + (h - 1 - y) * stride + x]);
                        picture.setPixel(x, y, index == 254 ? qRgba(0, 0, 0, 0) : palette_[static_cast<size_t>(index)].rgb());
                    }
            }
        }
    }
    return pictures_.emplace(name, picture).first->second;
}

// Each TYPE opens a new record; entries ahead of the first TYPE form a record of their own.
std::vector<std::vector<std::pair<std::string, std::string>>> ReadRecords(const QString& path) {
    std::vector<std::vector<std::pair<std::string, std::string>>> records;
    for (const auto& e : Entries(path)) {
        if (e.first == "TYPE" || records.empty()) records.emplace_back();
        records.back().push_back(e);
    }
    return records;
}
