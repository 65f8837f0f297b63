/*
 * Builds a complete BMP file in memory and writes it out in one call. A 14-byte file header and a
 * 40-byte information header come first, then 256 colours of four bytes, then the pixel rows. The
 * offset and sizes in the headers are computed beforehand, so they must change together with the
 * layout.
 */
#include "content/bmp_writer.h"

#include <cstdio>
#include <vector>

namespace {

// Appends the low bytes of v, lowest first, whatever the host's byte order: 1078 in 4 bytes
// becomes 36 04 00 00 in hex. At most 4 bytes may be asked for.
void Put(std::vector<unsigned char>& out, uint32_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) out.push_back(static_cast<unsigned char>(v >> (8 * i)));
}

}  // namespace

bool WriteBmp(const char* path, const Canvas& image, const std::array<Rgb, 256>& palette) {
    // Rounds the width up to a multiple of four: 21 gives 24, and 24 stays 24.
    const uint32_t stride = (static_cast<uint32_t>(image.w) + 3u) & ~3u;
    const uint32_t pixelOffset = 14 + 40 + 256 * 4;
    const uint32_t pixelBytes = stride * static_cast<uint32_t>(image.h);
    std::vector<unsigned char> out;
    out.reserve(pixelOffset + pixelBytes);
    out.push_back('B');
    out.push_back('M');
    Put(out, pixelOffset + pixelBytes, 4);
    Put(out, 0, 4);
    Put(out, pixelOffset, 4);
    Put(out, 40, 4);                              // information header size
    Put(out, static_cast<uint32_t>(image.w), 4);  // width
    Put(out, static_cast<uint32_t>(image.h), 4);  // positive height: bottom-up
    Put(out, 1, 2);                               // planes
    Put(out, 8, 2);                               // bits per pixel
    Put(out, 0, 4);                               // no compression
    Put(out, pixelBytes, 4);
    Put(out, 2835, 4);  // 72 dots per inch
    Put(out, 2835, 4);
    Put(out, 256, 4);
    Put(out, 256, 4);
    for (const Rgb& c : palette) {
        out.push_back(c.b);
        out.push_back(c.g);
        out.push_back(c.r);
        out.push_back(0);
    }
    for (int y = image.h - 1; y >= 0; --y) {
        for (int x = 0; x < image.w; ++x) out.push_back(image.Get(x, y));
        for (uint32_t pad = static_cast<uint32_t>(image.w); pad < stride; ++pad) out.push_back(0);
    }
    std::FILE* f = std::fopen(path, "wb");
    if (!f) return false;
    const bool ok = std::fwrite(out.data(), 1, out.size(), f) == out.size();
    // fclose comes first in the condition so that the file is closed even after a short write; it
    // also flushes, so its result counts too.
    return std::fclose(f) == 0 && ok;
}
