#pragma once
// Where the generator puts what it makes: Bmp/NAME.BMP and Wav/NAME.WAV
// under the data folder. Names are the names the definitions use.

#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "content/canvas.h"

class DataFolder {
public:
    DataFolder(std::filesystem::path root, std::array<Rgb, 256> palette);

    void Image(const std::string& name, const Canvas& image);
    void Sound(const std::string& name, const std::vector<float>& samples, float peak = 0.7f);
    const std::filesystem::path& Root() const { return root_; }
    const std::array<Rgb, 256>& Palette() const { return palette_; }
    bool Failed() const { return failed_; }
    int ImageCount() const { return images_; }
    int SoundCount() const { return sounds_; }

private:
    std::filesystem::path root_;
    std::array<Rgb, 256> palette_;
    bool failed_ = false;
    int images_ = 0;
    int sounds_ = 0;
};
