#pragma once
// The generated data folder as the content tests see it: WATER.KQS read
// with the game's own parser and grouped into definitions (TYPE up to the
// next TYPE), and small readers for the BMP, WAV and palette files.

#include <cstdint>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

struct Entry {
    std::string key, value;
};

struct Definition {
    std::string type, name;
    std::vector<Entry> entries;  // everything after TYPE, in file order

    // Labels that frames (IMAGE) were given; shapes and spots by their label.
    std::set<std::string> frameLabels, soundLabels;
    std::map<std::string, int> circles, spots;
    int lines = 0;
    std::string Find(const std::string& key) const;
};

// Every definition of the file, in order.
std::vector<Definition> ReadDefinitions(const std::filesystem::path& path);

// One level file as records: each record's entries, TYPE first.
std::vector<std::vector<Entry>> ReadLevel(const std::filesystem::path& path);

struct Bitmap {
    int width = 0, height = 0, bits = 0, compression = 0;
    bool bottomUp = false;
    std::vector<uint8_t> pixels;  // top row first
    std::vector<uint8_t> colours; // 256 x (b, g, r, 0)
};
bool ReadBitmap(const std::filesystem::path& path, Bitmap& out);

struct Wave {
    int format = 0, channels = 0, rate = 0, bits = 0;
    std::vector<int16_t> samples;
};
bool ReadWave(const std::filesystem::path& path, Wave& out);

const std::filesystem::path& DataFolder();
