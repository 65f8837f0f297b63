#include "platform/qt/frame_scaler.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <utility>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif
// The 512-bit conversion is made with GCC's target attribute and used only
// where the processor has the instructions.
#if defined(__x86_64__) && defined(__GNUC__) && !defined(__clang__)
#define KQ_WIDE_VECTORS 1
#include <immintrin.h>
#endif

namespace platform {

namespace {

// weight/256 of b and the rest of a, channel by channel, rounded; a colour
// mixed with itself stays exactly as it is. No channel's sum exceeds 16 bits.
inline uint32_t Mix(uint32_t a, uint32_t b, uint32_t weight) {
    const uint32_t keep = 256 - weight;
    const uint32_t redBlue =
        (((a & 0x00FF00FFu) * keep + (b & 0x00FF00FFu) * weight + 0x00800080u) >> 8) & 0x00FF00FFu;
    const uint32_t alphaGreen =
        (((a >> 8) & 0x00FF00FFu) * keep + ((b >> 8) & 0x00FF00FFu) * weight + 0x00800080u) & 0xFF00FF00u;
    return redBlue | alphaGreen;
}

// The same mixing for two whole rows, byte by byte, so that the compiler
// can do many bytes at once; with the widest vectors where the processor
// has them.
#if defined(__x86_64__) && defined(__GNUC__)
__attribute__((target_clones("avx2", "default")))
#endif
void MixRowsByWeight(const uint8_t* a, const uint8_t* b, size_t bytes, int weight, uint8_t* o) {
    const uint16_t wb = static_cast<uint16_t>(weight), wa = static_cast<uint16_t>(256 - weight);
    for (size_t i = 0; i < bytes; ++i)
        o[i] = static_cast<uint8_t>(static_cast<uint16_t>(a[i] * wa + b[i] * wb + 128) >> 8);
}

// Half of each: (a + b + 1) / 2, which is exactly the weighted mix of 128,
// in the processors' own byte averages.
#if defined(__x86_64__) && defined(__GNUC__)
__attribute__((target_clones("avx2", "default")))
#endif
void MixRowsHalf(const uint8_t* a, const uint8_t* b, size_t bytes, uint8_t* o) {
    for (size_t i = 0; i < bytes; ++i) o[i] = static_cast<uint8_t>((a[i] + b[i] + 1u) >> 1);
}

// A quarter of b: the weighted mix of 64, (3a + b + 2) / 4 rounded down,
// from two byte averages that round up, less one where both rounded up
// from a half: exactly the same bytes.
#if defined(__x86_64__) && defined(__GNUC__)
__attribute__((target_clones("avx2", "default")))
#endif
void MixRowsQuarter(const uint8_t* a, const uint8_t* b, size_t bytes, uint8_t* o) {
    for (size_t i = 0; i < bytes; ++i) {
        const unsigned x = a[i], y = b[i];
        const unsigned half = (x + y + 1u) >> 1;
        const unsigned quarter = (x + half + 1u) >> 1;
        o[i] = static_cast<uint8_t>(quarter - ((x ^ y) & (x ^ half) & 1u));
    }
}

void MixRows(const uint32_t* upper, const uint32_t* lower, int count, int weight, uint32_t* out) {
    const auto* a = reinterpret_cast<const uint8_t*>(upper);
    const auto* b = reinterpret_cast<const uint8_t*>(lower);
    auto* o = reinterpret_cast<uint8_t*>(out);
    const size_t bytes = static_cast<size_t>(count) * 4;
    // Pictures 2.25 and 4.5 times the frame (1920 x 1080, 3840 x 2160) mix
    // by quarters and halves only.
    switch (weight) {
        case 64: MixRowsQuarter(a, b, bytes, o); break;
        case 128: MixRowsHalf(a, b, bytes, o); break;
        case 192: MixRowsQuarter(b, a, bytes, o); break;
        default: MixRowsByWeight(a, b, bytes, weight, o); break;
    }
}

inline void WriteFour(uint32_t* out, uint32_t colour) {
    const uint32_t four[4] = {colour, colour, colour, colour};
    std::memcpy(out, four, sizeof four);
}

}  // namespace

FrameLayout FitWholeFactor(int screenWidth, int screenHeight, int frameWidth, int frameHeight) {
    FrameLayout layout;
    if (frameWidth > 0 && frameHeight > 0)
        layout.factor = std::max(1, std::min(screenWidth / frameWidth, screenHeight / frameHeight));
    layout.width = frameWidth * layout.factor;
    layout.height = frameHeight * layout.factor;
    layout.x = (screenWidth - layout.width) / 2;
    layout.y = (screenHeight - layout.height) / 2;
    return layout;
}

FrameLayout FitFilling(int screenWidth, int screenHeight, int frameWidth, int frameHeight) {
    FrameLayout layout = FitWholeFactor(screenWidth, screenHeight, frameWidth, frameHeight);
    if (frameWidth <= 0 || frameHeight <= 0 || layout.width > screenWidth || layout.height > screenHeight)
        return layout;
    // The side that is relatively shorter fills the screen.
    if (int64_t{screenWidth} * frameHeight >= int64_t{screenHeight} * frameWidth) {
        layout.height = screenHeight;
        layout.width = static_cast<int>(int64_t{screenHeight} * frameWidth / frameHeight);
    } else {
        layout.width = screenWidth;
        layout.height = static_cast<int>(int64_t{screenWidth} * frameHeight / frameWidth);
    }
    layout.x = (screenWidth - layout.width) / 2;
    layout.y = (screenHeight - layout.height) / 2;
    return layout;
}

FrameLayout FitFrame(Scaling scaling, int screenWidth, int screenHeight, int frameWidth, int frameHeight,
                     double pixelRatio) {
    switch (scaling) {
        case Scaling::WholeFactor: return FitWholeFactor(screenWidth, screenHeight, frameWidth, frameHeight);
        case Scaling::Fill: return FitFilling(screenWidth, screenHeight, frameWidth, frameHeight);
        case Scaling::OneToOne: break;
    }
    FrameLayout layout;
    const double ratio = std::max(1.0, pixelRatio);
    layout.factor = std::max(1, static_cast<int>(ratio));
    layout.width = std::max(frameWidth, static_cast<int>(std::lround(frameWidth * ratio)));
    layout.height = std::max(frameHeight, static_cast<int>(std::lround(frameHeight * ratio)));
    layout.x = (screenWidth - layout.width) / 2;
    layout.y = (screenHeight - layout.height) / 2;
    return layout;
}

void FrameScaler::MakeSpans(std::vector<Span>& spans, std::vector<int>& owners, int frameSize, int pictureSize) {
    // Picture pixel p covers the frame from p * frameSize / pictureSize to
    // (p + 1) * frameSize / pictureSize; counted in 1/pictureSize of a frame
    // pixel everything stays whole.
    const int64_t f = frameSize, p = pictureSize;
    spans.assign(static_cast<size_t>(frameSize), {});
    owners.assign(static_cast<size_t>(pictureSize), 0);
    for (int64_t s = 0; s < f; ++s) {
        const int64_t first = (s * p + f - 1) / f;
        const int64_t end = ((s + 1) * p + f - 1) / f;
        const int64_t spill = end * f - (s + 1) * p;  // of the last pixel, beyond this frame pixel
        Span& span = spans[static_cast<size_t>(s)];
        span.first = static_cast<int>(first);
        span.count = static_cast<int>(end - first);
        span.weight = static_cast<int>((spill * 256 + f / 2) / f);
        for (int64_t q = first; q < end; ++q) owners[static_cast<size_t>(q)] = static_cast<int>(s);
    }
}

void FrameScaler::Prepare(const FrameLayout& layout, int frameWidth, int frameHeight) {
    if (IsPreparedFor(layout, frameWidth, frameHeight)) return;
    asked_ = layout;
    layout_ = layout;
    frameWidth_ = std::max(frameWidth, 1);
    frameHeight_ = std::max(frameHeight, 1);
    // A picture is never smaller than its frame.
    layout_.width = std::max(layout_.width, frameWidth_);
    layout_.height = std::max(layout_.height, frameHeight_);
    MakeSpans(columns_, columnOwner_, frameWidth_, layout_.width);
    MakeSpans(rows_, rowOwner_, frameHeight_, layout_.height);
    widestSpan_ = 0;
    for (const Span& span : columns_) widestSpan_ = std::max(widestSpan_, span.count);
    wholeFactor_ = layout_.width % frameWidth_ == 0;
    // The scratch rows have room for four pixels written at the start of
    // the last span, and a spare pixel after them.
    const size_t scratch = static_cast<size_t>(layout_.width) + kScratchRoom;
    upper_.assign(scratch, 0);
    lower_.assign(scratch, 0);
    // The mixing is done four spans at a time (eight, and sixteen, with the
    // wide vectors); the spans after the last mix nothing and write their
    // pixel into the spare one.
    const size_t padded = static_cast<size_t>(frameWidth_) + 16;
    colours_.assign(padded + 1, 0);
    mixedAt_.assign(padded, static_cast<int>(scratch) - 1);
    keepWeights_.assign(4 * padded, 256);
    takeWeights_.assign(4 * padded, 0);
    for (int s = 0; s < frameWidth_; ++s) {
        const Span& span = columns_[s];
        mixedAt_[s] = span.first + span.count - 1;
        for (int c = 0; c < 4; ++c) {
            keepWeights_[4 * s + c] = static_cast<uint16_t>(256 - span.weight);
            takeWeights_[4 * s + c] = static_cast<uint16_t>(span.weight);
        }
    }
    PrepareWide();
}

void FrameScaler::PrepareWide() {
    wide_ = false;
#if defined(KQ_WIDE_VECTORS)
    if (!wideAllowed_ || wholeFactor_ || !__builtin_cpu_supports("avx512bw")) return;
    const int chunks = (layout_.width + 15) / 16;
    mixes_.assign(colours_.size(), 0);
    // Made from the first frame's lookup; all black until then, as that of
    // an all-black lookup is.
    pairs_.assign(65536, 0);
    pairsFor_.fill(0);
    chunkBase_.assign(static_cast<size_t>(chunks), 0);
    chunkPicks_.assign(static_cast<size_t>(chunks) * 16, 0);
    for (int k = 0; k < chunks; ++k) {
        const int base = columnOwner_[static_cast<size_t>(16 * k)];
        chunkBase_[static_cast<size_t>(k)] = base;
        for (int j = 0; j < 16 && 16 * k + j < layout_.width; ++j) {
            const int q = 16 * k + j;
            const int owner = columnOwner_[static_cast<size_t>(q)];
            const Span& span = columns_[static_cast<size_t>(owner)];
            // Every frame column gives at least one picture pixel, so
            // sixteen of them show at most sixteen columns.
            if (owner - base > 15) return;
            const bool mixed = span.weight && q == span.first + span.count - 1;
            chunkPicks_[static_cast<size_t>(q)] = static_cast<uint32_t>(owner - base) | (mixed ? 16u : 0u);
        }
    }
    wide_ = true;
#endif
}

QRect FrameScaler::ScreenArea(const QRect& frameArea) const {
    const QRect area = frameArea & QRect(0, 0, frameWidth_, frameHeight_);
    if (area.isEmpty() || columns_.empty()) return {};
    // A mixed pixel at the end of the span before also shows the area's
    // first frame pixel.
    auto range = [](const std::vector<Span>& spans, int from, int to) {
        int first = spans[from].first;
        if (from > 0 && spans[from - 1].weight) --first;
        return std::pair{first, spans[to].first + spans[to].count};
    };
    const auto [left, right] = range(columns_, area.left(), area.right());
    const auto [top, bottom] = range(rows_, area.top(), area.bottom());
    return {layout_.x + left, layout_.y + top, right - left, bottom - top};
}

#if defined(KQ_WIDE_VECTORS)
__attribute__((target("avx512f,avx512bw"))) void FrameScaler::ScaleRowWide(const uint8_t* source,
                                                                            const std::array<uint32_t, 256>& lookup,
                                                                            int left, int right, uint32_t* out) {
    const int first = columnOwner_[left], last = columnOwner_[right - 1];
    uint32_t* const colours = colours_.data();
    uint32_t* const mixes = mixes_.data();
    const int through = std::min(last + 1, frameWidth_ - 1);  // the next colour too, for the last mix
    // Two lookups at a time through the table of pairs, then the last.
    int c = first;
    const uint64_t* const pairs = pairs_.data();
    for (; c + 3 <= through; c += 4) {
        uint32_t four;
        std::memcpy(&four, source + c, 4);
        std::memcpy(colours + c, pairs + (four & 0xFFFF), 8);
        std::memcpy(colours + c + 2, pairs + (four >> 16), 8);
    }
    for (; c + 1 <= through; c += 2) {
        uint16_t two;
        std::memcpy(&two, source + c, 2);
        std::memcpy(colours + c, pairs + two, 8);
    }
    for (; c <= through; ++c) colours[c] = lookup[source[c]];
    // Eight columns' mixes at a time, channel by channel in 16 bits:
    // (own * keep + next * take + 128) / 256, as the narrow loop does.
    const __m512i half = _mm512_set1_epi16(128);
    const uint16_t* const keeps = keepWeights_.data();
    const uint16_t* const takes = takeWeights_.data();
    for (int s = first; s <= last; s += 8) {
        const __m512i here = _mm512_cvtepu8_epi16(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(colours + s)));
        const __m512i next =
            _mm512_cvtepu8_epi16(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(colours + s + 1)));
        const __m512i keep = _mm512_loadu_si512(keeps + 4 * s);
        const __m512i take = _mm512_loadu_si512(takes + 4 * s);
        const __m512i sum =
            _mm512_add_epi16(_mm512_add_epi16(_mm512_mullo_epi16(here, keep), _mm512_mullo_epi16(next, take)), half);
        const __m256i bytes = _mm512_mask_cvtepi16_epi8(_mm256_setzero_si256(), ~__mmask32{0}, _mm512_srli_epi16(sum, 8));
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(mixes + s), bytes);
    }
    // Sixteen picture pixels at a time from sixteen columns' colours and
    // mixes.
    const int* const bases = chunkBase_.data();
    const uint32_t* const picked = chunkPicks_.data();
    for (int k = left / 16, end = (right + 15) / 16; k < end; ++k) {
        const int base = bases[k];
        const __m512i own = _mm512_loadu_si512(colours + base);
        const __m512i mixed = _mm512_loadu_si512(mixes + base);
        const __m512i picks = _mm512_loadu_si512(picked + 16 * k);
        _mm512_storeu_si512(out + 16 * k, _mm512_permutex2var_epi32(own, picks, mixed));
    }
}
#else
void FrameScaler::ScaleRowWide(const uint8_t*, const std::array<uint32_t, 256>&, int, int, uint32_t*) {}
#endif

void FrameScaler::ScaleRow(const uint8_t* source, const std::array<uint32_t, 256>& lookup, int left, int right,
                           uint32_t* out) {
    if (wide_) {
        ScaleRowWide(source, lookup, left, right, out);
        return;
    }
    const int first = columnOwner_[left], last = columnOwner_[right - 1];
    const Span* const spans = columns_.data();
    if (wholeFactor_) {
        // Every span is widestSpan_ plain pixels.
        if (widestSpan_ == 1) {
            for (int s = first; s <= last; ++s) out[s] = lookup[source[s]];
        } else if (widestSpan_ == 2) {
            for (int s = first; s <= last; ++s) {
                const uint64_t colour = lookup[source[s]];
                const uint64_t two = colour | colour << 32;
                std::memcpy(out + 2 * s, &two, sizeof two);
            }
        } else if (widestSpan_ <= 4) {
            for (int s = first; s <= last; ++s) WriteFour(out + spans[s].first, lookup[source[s]]);
        } else {
            for (int s = first; s <= last; ++s) std::fill_n(out + spans[s].first, spans[s].count, lookup[source[s]]);
        }
        return;
    }
    // The colours first, the next one too for the last mixed pixel; then
    // every span in its colour, then the mixed pixels over them.
    uint32_t* colours = colours_.data();
    if (widestSpan_ <= 4) {
        for (int s = first; s <= last; ++s) WriteFour(out + spans[s].first, colours[s] = lookup[source[s]]);
    } else {
        for (int s = first; s <= last; ++s)
            std::fill_n(out + spans[s].first, spans[s].count, colours[s] = lookup[source[s]]);
    }
    if (last + 1 < frameWidth_) colours[last + 1] = lookup[source[last + 1]];
    const int* mixedAt = mixedAt_.data();
#if defined(__SSE2__)
    // Four spans at a time. Those beyond the last write into the scratch
    // row outside the part asked for, or into its spare pixel at the end.
    const __m128i zero = _mm_setzero_si128();
    const __m128i half = _mm_set1_epi16(128);
    for (int s = first; s <= last; s += 4) {
        const __m128i here = _mm_loadu_si128(reinterpret_cast<const __m128i*>(colours + s));
        const __m128i next = _mm_loadu_si128(reinterpret_cast<const __m128i*>(colours + s + 1));
        const auto* keep = reinterpret_cast<const __m128i*>(keepWeights_.data() + 4 * s);
        const auto* take = reinterpret_cast<const __m128i*>(takeWeights_.data() + 4 * s);
        const __m128i low = _mm_srli_epi16(
            _mm_add_epi16(_mm_add_epi16(_mm_mullo_epi16(_mm_unpacklo_epi8(here, zero), _mm_loadu_si128(keep)),
                                        _mm_mullo_epi16(_mm_unpacklo_epi8(next, zero), _mm_loadu_si128(take))),
                          half),
            8);
        const __m128i high = _mm_srli_epi16(
            _mm_add_epi16(
                _mm_add_epi16(_mm_mullo_epi16(_mm_unpackhi_epi8(here, zero), _mm_loadu_si128(keep + 1)),
                              _mm_mullo_epi16(_mm_unpackhi_epi8(next, zero), _mm_loadu_si128(take + 1))),
                half),
            8);
        const __m128i mixed = _mm_packus_epi16(low, high);
        out[mixedAt[s]] = static_cast<uint32_t>(_mm_cvtsi128_si32(mixed));
        out[mixedAt[s + 1]] = static_cast<uint32_t>(_mm_cvtsi128_si32(_mm_shuffle_epi32(mixed, 1)));
        out[mixedAt[s + 2]] = static_cast<uint32_t>(_mm_cvtsi128_si32(_mm_shuffle_epi32(mixed, 2)));
        out[mixedAt[s + 3]] = static_cast<uint32_t>(_mm_cvtsi128_si32(_mm_shuffle_epi32(mixed, 3)));
    }
#else
    for (int s = first; s <= last; ++s)
        if (spans[s].weight)
            out[mixedAt[s]] = Mix(colours[s], colours[s + 1], static_cast<uint32_t>(spans[s].weight));
#endif
}

void FrameScaler::Convert(const Surface8& frame, const std::array<uint32_t, 256>& lookup, const QRect& area,
                          uint32_t* image, ptrdiff_t stride, QPoint origin) {
    if (rows_.empty() || frame.Width() != frameWidth_ || frame.Height() != frameHeight_) return;
    const QRect clipped = area & PictureArea();
    if (clipped.isEmpty()) return;
    // Picture coordinates from here on.
    const int left = clipped.left() - layout_.x, right = left + clipped.width();
    const int top = clipped.top() - layout_.y, bottom = top + clipped.height();
    const size_t rowBytes = static_cast<size_t>(right - left) * 4;
    const int imageX = left + layout_.x + origin.x(), imageY = layout_.y + origin.y();
    auto screenRow = [&](int y) { return image + (y + imageY) * stride + imageX; };

    // Each frame row is scaled once into a scratch row; its plain screen
    // rows are copies of that, and a mixed one mixes it with the next.
    int upperRow = -1, lowerRow = -1;
    auto scaled = [&](std::vector<uint32_t>& scratch, int& held, int row) {
        if (held != row) {
            ScaleRow(frame.Row(row), lookup, left, right, scratch.data());
            held = row;
        }
        return scratch.data() + left;
    };
    if (wide_ && pairsFor_ != lookup) {
        // Both bytes of a little-endian 16-bit load: the low one is the left pixel.
        pairsFor_ = lookup;
        for (uint32_t two = 0; two < 65536; ++two)
            pairs_[two] = lookup[two & 0xFF] | uint64_t{lookup[two >> 8]} << 32;
    }
    int y = top;
    while (y < bottom) {
        const int row = rowOwner_[y];
        if (lowerRow == row) {
            std::swap(upper_, lower_);
            std::swap(upperRow, lowerRow);
        }
        const Span& span = rows_[row];
        const int end = span.first + span.count;
        const int plainEnd = std::min(span.weight ? end - 1 : end, bottom);
        if (y < plainEnd) {
            const uint32_t* plain = scaled(upper_, upperRow, row);
            for (; y < plainEnd; ++y) std::memcpy(screenRow(y), plain, rowBytes);
        }
        if (span.weight && y == end - 1 && y < bottom) {
            const uint32_t* upper = scaled(upper_, upperRow, row);
            const uint32_t* lower = scaled(lower_, lowerRow, row + 1);
            MixRows(upper, lower, right - left, span.weight, screenRow(y));
            ++y;
        }
    }
}

}  // namespace platform
