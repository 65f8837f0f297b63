/*
 * Assembles a complete mono 16-bit WAV file in memory and writes it to disk in one go.
 */
#include "content/wav_writer.h"

#include <cstdio>

namespace {

// Emits the lowest byte first, as WAV requires, whatever the byte order of the host: 22050 in 4
// bytes becomes 34, 86, 0, 0.
void Put(std::vector<unsigned char>& out, uint32_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) out.push_back(static_cast<unsigned char>(v >> (8 * i)));
}

}  // namespace

bool WriteWav(const char* path, const std::vector<int16_t>& samples, int rate) {
    const uint32_t dataBytes = static_cast<uint32_t>(samples.size() * 2);
    std::vector<unsigned char> out;
    out.reserve(44 + dataBytes);
    for (char ch : {'R', 'I', 'F', 'F'}) out.push_back(static_cast<unsigned char>(ch));
    // The RIFF size leaves out its own 8 leading bytes, hence 36 and not 44.
    Put(out, 36 + dataBytes, 4);
    for (char ch : {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '}) out.push_back(static_cast<unsigned char>(ch));
    Put(out, 16, 4);
    Put(out, 1, 2);  // PCM
    Put(out, 1, 2);  // mono
    Put(out, static_cast<uint32_t>(rate), 4);
    Put(out, static_cast<uint32_t>(rate) * 2, 4);
    Put(out, 2, 2);   // block align
    Put(out, 16, 2);  // bits per sample
    for (char ch : {'d', 'a', 't', 'a'}) out.push_back(static_cast<unsigned char>(ch));
    Put(out, dataBytes, 4);
    for (int16_t s : samples) Put(out, static_cast<uint16_t>(s), 2);
    std::FILE* f = std::fopen(path, "wb");
    if (!f) return false;
    const bool ok = std::fwrite(out.data(), 1, out.size(), f) == out.size();
    // The file is closed even after a short write, and a failed close also counts as failure.
    return std::fclose(f) == 0 && ok;
}
