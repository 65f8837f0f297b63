/*
 * Turns finished pictures and samples into files in the Bmp and Wav folders under the root. A
 * failed write is printed and remembered in failed_, and the work goes on with the next item. The
 * counters go up on every call, whether or not the write succeeded.
 */
#include "content/data_folder.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "content/bmp_writer.h"
#include "content/painter.h"
#include "content/wav_writer.h"

DataFolder::DataFolder(std::filesystem::path root, std::array<Rgb, 256> palette)
    : root_(std::move(root)), palette_(palette) {}

void DataFolder::Image(const std::string& name, const Canvas& picture) {
    // FillPinholes works on a copy, so the caller's canvas keeps its pixels.
    Canvas image = picture;
    FillPinholes(image);
    const std::filesystem::path path = root_ / "Bmp" / (name + ".BMP");
    if (!WriteBmp(path.c_str(), image, palette_)) {
        std::fprintf(stderr, "krombit-content: cannot write %s\n", path.c_str());
        failed_ = true;
    }
    ++images_;
}

void DataFolder::Sound(const std::string& name, const std::vector<float>& samples, float level) {
    // Peaks are normalised to the given level (0.7 of full scale by default): loud enough, never clipped,
    // with headroom for the mixer adding several at once.
    float peak = 0.0f;
    for (float s : samples) peak = std::max(peak, std::fabs(s));
    // Silent or empty input has a peak of 0 and gets a gain of 0 instead of a division by zero.
    // With a peak of 0.5 and a level of 0.7 the gain is 1.4, so a sample of -0.5 becomes -0.7 and
    // is stored as -22937.
    const float gain = peak > 0.0f ? level / peak : 0.0f;
    std::vector<int16_t> pcm(samples.size());
    for (size_t i = 0; i < samples.size(); ++i)
        pcm[i] = static_cast<int16_t>(std::lround(std::clamp(samples[i] * gain, -1.0f, 1.0f) * 32767.0f));
    const std::filesystem::path path = root_ / "Wav" / (name + ".WAV");
    if (!WriteWav(path.c_str(), pcm)) {
        std::fprintf(stderr, "krombit-content: cannot write %s\n", path.c_str());
        failed_ = true;
    }
    ++sounds_;
}
