#include "platform/window/Spans.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cmath>
#include <memory>
#include <span>
#include <tuple>
#include <unordered_map>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif
// Eight pixels at a time where the processor has the vectors for them, which is found out as the program runs: only
// the functions that use them are compiled for them.
#if defined(__x86_64__) && (defined(__clang__) || defined(__GNUC__))
#define SPANS_EIGHT_AT_A_TIME 1
#include <immintrin.h>
#endif

namespace spans {

namespace {

constexpr uint32_t OPAQUE = 0xFF000000;
// How far ahead a copy asks for its source's rows, and the pixels of a cache line.
constexpr int PREFETCH_ROWS = 4;
constexpr int PREFETCH_PIXELS = 16;
/// A row is asked for by its first two cache lines, then one in every this many pixels, and its last: the processor
/// fetches the rest ahead by itself as it reads on from where it began, and a line asked for costs instructions and a
/// place among the loads that wait for memory.
constexpr int PREFETCH_SPREAD = 256;

/// The pixel of a row whose line is asked for after the one of pixel `x`.
constexpr int nextAskedFor(int x) {
    return x < 2 * PREFETCH_PIXELS ? x + PREFETCH_PIXELS : x + PREFETCH_SPREAD;
}
/// A scaled copy asks for its source rows ahead only where they lie at least this many pixels apart, as on the
/// figures' pages: rows nearer each other are fetched as the copy reads them, and asking cost more than it saved.
constexpr int FAR_APART_ROWS = 4096;

/// Each of the four channels times `factor` / 255, rounded.
inline uint32_t scaled(uint32_t pixel, uint32_t factor) {
    uint32_t redBlue = (pixel & 0xFF00FF) * factor + 0x800080;
    redBlue = ((redBlue + ((redBlue >> 8) & 0xFF00FF)) >> 8) & 0xFF00FF;
    uint32_t alphaGreen = ((pixel >> 8) & 0xFF00FF) * factor + 0x800080;
    alphaGreen = (alphaGreen + ((alphaGreen >> 8) & 0xFF00FF)) & 0xFF00FF00;
    return redBlue | alphaGreen;
}

/// `weight` / 256 of the way from one pixel to the other.
inline uint32_t spansBetween(uint32_t from, uint32_t to, uint32_t weight) {
    const uint32_t rest = 256 - weight;
    const uint32_t redBlue = (((from & 0xFF00FF) * rest + (to & 0xFF00FF) * weight) >> 8) & 0xFF00FF;
    const uint32_t alphaGreen = (((from >> 8) & 0xFF00FF) * rest + ((to >> 8) & 0xFF00FF) * weight) & 0xFF00FF00;
    return redBlue | alphaGreen;
}

inline uint32_t over(uint32_t under, uint32_t pixel) {
    if (pixel >= OPAQUE) return pixel;
    return pixel + scaled(under, 255 - (pixel >> 24));
}

/// The colours added, each up to its full; the alpha of what lies under stays.
inline uint32_t added(uint32_t under, uint32_t pixel) {
    uint32_t redBlue = (under & 0xFF00FF) + (pixel & 0xFF00FF);
    const uint32_t overflow = redBlue & 0x01000100;
    redBlue = (redBlue | (overflow - (overflow >> 8))) & 0xFF00FF;
    const uint32_t green = std::min<uint32_t>(((under >> 8) & 0xFF) + ((pixel >> 8) & 0xFF), 255);
    return (under & OPAQUE) | redBlue | (green << 8);
}

/// What a colour does to the pixels that it tints: each channel times its factor / 255.
struct Tint {
    uint32_t red, green, blue, alpha;

    explicit Tint(Color color)
        : red(divide255(color.r * color.a)),
          green(divide255(color.g * color.a)),
          blue(divide255(color.b * color.a)),
          alpha(color.a) {}

    bool isPlain() const { return red == 255 && green == 255 && blue == 255 && alpha == 255; }
    bool isGrey() const { return red == alpha && green == alpha && blue == alpha; }

    uint32_t apply(uint32_t pixel) const {
        return (divide255((pixel >> 24) * alpha) << 24) | (divide255(((pixel >> 16) & 0xFF) * red) << 16) |
               (divide255(((pixel >> 8) & 0xFF) * green) << 8) | divide255((pixel & 0xFF) * blue);
    }
};

#if defined(__SSE2__)
using Vector = __m128i;  // four pixels

inline Vector load(const uint32_t* pixels) {
    return _mm_loadu_si128(reinterpret_cast<const __m128i*>(pixels));
}

inline void store(uint32_t* pixels, Vector value) {
    _mm_storeu_si128(reinterpret_cast<__m128i*>(pixels), value);
}

/// Four pixels, the first last.
inline Vector reversed(Vector pixels) {
    return _mm_shuffle_epi32(pixels, _MM_SHUFFLE(0, 1, 2, 3));
}

/// Each channel of four pixels times its factor / 255, rounded as `divide255` rounds: `low` holds the factors of the
/// first two pixels' channels, `high` those of the last two, in the channels' order in memory. With v the product
/// plus 128, (v + (v >> 8)) >> 8 is the high half of v times 257: no multiple of 256 lies between v + (v >> 8) and
/// v + v / 256, which differ by less than one, and v stays within 16 bits.
inline Vector scaledChannels(Vector pixels, Vector low, Vector high) {
    const Vector zero = _mm_setzero_si128(), half = _mm_set1_epi16(128), by257 = _mm_set1_epi16(257);
    const auto divided = [&](Vector products) { return _mm_mulhi_epu16(_mm_add_epi16(products, half), by257); };
    return _mm_packus_epi16(divided(_mm_mullo_epi16(_mm_unpacklo_epi8(pixels, zero), low)),
                            divided(_mm_mullo_epi16(_mm_unpackhi_epi8(pixels, zero), high)));
}

/// `over` of four pixels.
inline Vector overVector(Vector under, Vector pixels) {
    const Vector rest = _mm_sub_epi32(_mm_set1_epi32(255), _mm_srli_epi32(pixels, 24));
    const Vector twice = _mm_or_si128(rest, _mm_slli_epi32(rest, 16));
    return _mm_add_epi32(pixels,
                         scaledChannels(under, _mm_unpacklo_epi32(twice, twice), _mm_unpackhi_epi32(twice, twice)));
}

/// `spansBetween` of four pairs of pixels, each pair with its own weight: `low` holds the weights of the first two
/// pairs, each four times, `high` those of the last two.
inline Vector betweenVector(Vector from, Vector to, Vector low, Vector high) {
    const Vector zero = _mm_setzero_si128(), whole = _mm_set1_epi16(256);
    // A channel times its share and the other's times the rest stays within 16 bits: the shares add up to 256.
    const auto half = [&](Vector a, Vector b, Vector weights) {
        return _mm_srli_epi16(
            _mm_add_epi16(_mm_mullo_epi16(a, _mm_sub_epi16(whole, weights)), _mm_mullo_epi16(b, weights)), 8);
    };
    return _mm_packus_epi16(half(_mm_unpacklo_epi8(from, zero), _mm_unpacklo_epi8(to, zero), low),
                            half(_mm_unpackhi_epi8(from, zero), _mm_unpackhi_epi8(to, zero), high));
}

/// `added` of four pixels.
inline Vector addedVector(Vector under, Vector pixels) {
    const Vector alpha = _mm_set1_epi32(static_cast<int>(OPAQUE));
    return _mm_or_si128(_mm_andnot_si128(alpha, _mm_adds_epu8(under, pixels)), _mm_and_si128(alpha, under));
}

/// `premultiplied` of four pixels of red, green, blue and alpha bytes: each pixel's channels widened, put in the
/// words' order and multiplied by its alpha, the alpha itself by 255, which leaves it as it is.
inline Vector premultipliedVector(Vector bytes) {
    const Vector zero = _mm_setzero_si128(), half = _mm_set1_epi16(128), by257 = _mm_set1_epi16(257);
    const Vector alphaLanes = _mm_set_epi16(-1, 0, 0, 0, -1, 0, 0, 0),
                 whole = _mm_set_epi16(255, 0, 0, 0, 255, 0, 0, 0);
    const auto two = [&](Vector channels) {
        constexpr int ORDER = _MM_SHUFFLE(3, 0, 1, 2), ALPHA = _MM_SHUFFLE(3, 3, 3, 3);
        const Vector ordered = _mm_shufflehi_epi16(_mm_shufflelo_epi16(channels, ORDER), ORDER);
        const Vector alphas = _mm_shufflehi_epi16(_mm_shufflelo_epi16(channels, ALPHA), ALPHA);
        const Vector factors = _mm_or_si128(_mm_andnot_si128(alphaLanes, alphas), whole);
        return _mm_mulhi_epu16(_mm_add_epi16(_mm_mullo_epi16(ordered, factors), half), by257);
    };
    return _mm_packus_epi16(two(_mm_unpacklo_epi8(bytes, zero)), two(_mm_unpackhi_epi8(bytes, zero)));
}
#endif

struct Plain {
    uint32_t operator()(uint32_t pixel) const { return pixel; }
#if defined(__SSE2__)
    Vector operator()(Vector pixels) const {
        return pixels;
    }
#endif
};
struct Faded {
    uint32_t factor;
    uint32_t operator()(uint32_t pixel) const { return scaled(pixel, factor); }
#if defined(__SSE2__)
    Vector operator()(Vector pixels) const {
        const Vector factors = _mm_set1_epi16(static_cast<int16_t>(factor));
        return scaledChannels(pixels, factors, factors);
    }
#endif
};
struct Tinted {
    Tint tint;
    /// A pixel's factors, each in the 16-bit lane of its channel's place in memory: worked out once a copy, not once a
    /// run.
    uint64_t lanes;

    explicit Tinted(const Tint& given)
        : tint(given),
          lanes(uint64_t{given.blue} | uint64_t{given.green} << 16 | uint64_t{given.red} << 32 |
                uint64_t{given.alpha} << 48) {}
    uint32_t operator()(uint32_t pixel) const { return tint.apply(pixel); }
#if defined(__SSE2__)
    Vector operator()(Vector pixels) const {
        const Vector factors = _mm_set1_epi64x(static_cast<int64_t>(lanes));
        return scaledChannels(pixels, factors, factors);
    }
#endif
};

/// A tinted pixel over what lies under it, or added to it; of one pixel or of four.
template <class Tinting, bool ADDITIVE>
struct Blended {
    Tinting tinted;
    uint32_t operator()(uint32_t under, uint32_t pixel) const {
        return ADDITIVE ? added(under, tinted(pixel)) : over(under, tinted(pixel));
    }
#if defined(__SSE2__)
    Vector operator()(Vector under, Vector pixels) const {
        return ADDITIVE ? addedVector(under, tinted(pixels)) : overVector(under, tinted(pixels));
    }
#endif
};

/// Calls `draw` with the cheapest pair of a tint and a blend that does what `color` and `additive` ask.
template <class Draw>
void withBlend(Color color, bool additive, const Draw& draw) {
    const Tint tint(color);
    const auto blended = [&](auto tinted) {
        if (additive) {
            draw(Blended<decltype(tinted), true>{tinted});
        } else {
            draw(Blended<decltype(tinted), false>{tinted});
        }
    };
    if (tint.isPlain()) {
        blended(Plain{});
    } else if (tint.isGrey()) {
        blended(Faded{tint.alpha});
    } else {
        blended(Tinted{tint});
    }
}

#if defined(SPANS_EIGHT_AT_A_TIME)
#if defined(__clang__)
#pragma clang attribute push(__attribute__((target("avx2"))), apply_to = function)
#else
#pragma GCC push_options
#pragma GCC target("avx2")
#endif

// The operations on four pixels above, on eight: each 128-bit half of a vector is worked as four pixels are, so
// every pixel is what it is four at a time. Called only where the processor has them. They repeat the four-pixel
// forms' arithmetic rather than share one template over the width: only what is defined inside this region is
// compiled with the wider instructions, and a template instantiated from here but defined above would not be, nor
// may the four-pixel forms be compiled with them, since they run where the processor has none.
using Eight = __m256i;

inline Eight loadEight(const uint32_t* pixels) {
    return _mm256_loadu_si256(reinterpret_cast<const __m256i*>(pixels));
}

inline void storeEight(uint32_t* pixels, Eight value) {
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(pixels), value);
}

inline Eight reversedEight(Eight pixels) {
    return _mm256_permutevar8x32_epi32(pixels, _mm256_set_epi32(0, 1, 2, 3, 4, 5, 6, 7));
}

inline Eight scaledChannelsEight(Eight pixels, Eight low, Eight high) {
    const Eight zero = _mm256_setzero_si256(), half = _mm256_set1_epi16(128), by257 = _mm256_set1_epi16(257);
    const auto divided = [&](Eight products) { return _mm256_mulhi_epu16(_mm256_add_epi16(products, half), by257); };
    return _mm256_packus_epi16(divided(_mm256_mullo_epi16(_mm256_unpacklo_epi8(pixels, zero), low)),
                               divided(_mm256_mullo_epi16(_mm256_unpackhi_epi8(pixels, zero), high)));
}

inline Eight overEight(Eight under, Eight pixels) {
    const Eight rest = _mm256_sub_epi32(_mm256_set1_epi32(255), _mm256_srli_epi32(pixels, 24));
    const Eight twice = _mm256_or_si256(rest, _mm256_slli_epi32(rest, 16));
    return _mm256_add_epi32(
        pixels, scaledChannelsEight(under, _mm256_unpacklo_epi32(twice, twice), _mm256_unpackhi_epi32(twice, twice)));
}

inline Eight addedEight(Eight under, Eight pixels) {
    const Eight alpha = _mm256_set1_epi32(static_cast<int>(OPAQUE));
    return _mm256_or_si256(_mm256_andnot_si256(alpha, _mm256_adds_epu8(under, pixels)), _mm256_and_si256(alpha, under));
}

/// `betweenVector` of eight pairs, all with the same weight.
inline Eight betweenEight(Eight from, Eight to, uint32_t weight) {
    const Eight zero = _mm256_setzero_si256(), share = _mm256_set1_epi16(static_cast<int16_t>(weight)),
                rest = _mm256_set1_epi16(static_cast<int16_t>(256 - weight));
    const auto half = [&](Eight a, Eight b) {
        return _mm256_srli_epi16(_mm256_add_epi16(_mm256_mullo_epi16(a, rest), _mm256_mullo_epi16(b, share)), 8);
    };
    return _mm256_packus_epi16(half(_mm256_unpacklo_epi8(from, zero), _mm256_unpacklo_epi8(to, zero)),
                               half(_mm256_unpackhi_epi8(from, zero), _mm256_unpackhi_epi8(to, zero)));
}

inline Eight tintedEight(const Plain&, Eight pixels) {
    return pixels;
}

inline Eight tintedEight(const Faded& faded, Eight pixels) {
    const Eight factors = _mm256_set1_epi16(static_cast<int16_t>(faded.factor));
    return scaledChannelsEight(pixels, factors, factors);
}

inline Eight tintedEight(const Tinted& tinted, Eight pixels) {
    // Each 64 bits one pixel's factors, in the channels' order in memory.
    const Eight factors = _mm256_set1_epi64x(static_cast<int64_t>(tinted.lanes));
    return scaledChannelsEight(pixels, factors, factors);
}

template <class Tinting, bool ADDITIVE>
Eight blendedEight(const Blended<Tinting, ADDITIVE>& blend, Eight under, Eight pixels) {
    return ADDITIVE ? addedEight(under, tintedEight(blend.tinted, pixels))
                    : overEight(under, tintedEight(blend.tinted, pixels));
}

/// Stores `at(x)`, the eight pixels from x worked out from what lies under them, over each eight of a run of `count`
/// pixels, at least eight: where the count is no multiple of eight, the last eight end with the run and lie over the
/// eight before it. They are worked out first, from what lay under them before any was written, and stored last, so
/// that every pixel is worked once from what lay under it, as one at a time, and none is left for a slower loop.
template <class At>
void eachEight(uint32_t* out, int count, const At& at) {
    const int last = count - 8;
    const Eight ending = at(last);
    for (int x = 0; x < last; x += 8) storeEight(out + x, at(x));
    storeEight(out + last, ending);
}

/// `blendRun` of eight pixels or more.
template <int STEP, class Blend>
void blendRunEight(uint32_t* out, const uint32_t* in, int count, const Blend& blend) {
    eachEight(out, count, [&](int x) {
        const Eight pixels = STEP > 0 ? loadEight(in + x) : reversedEight(loadEight(in - x - 7));
        return blendedEight(blend, loadEight(out + x), pixels);
    });
}

/// `copyRun` of eight pixels or more.
template <int STEP>
void copyRunEight(uint32_t* out, const uint32_t* in, int count) {
    eachEight(out, count, [&](int x) { return STEP > 0 ? loadEight(in + x) : reversedEight(loadEight(in - x - 7)); });
}

template <class Blend>
void blendColourEight(uint32_t* out, uint32_t pixel, int count, const Blend& blend) {
    const Eight pixels = _mm256_set1_epi32(static_cast<int>(pixel));
    eachEight(out, count, [&](int x) { return blendedEight(blend, loadEight(out + x), pixels); });
}

/// `premultiplyRow` of eight pixels or more: the bytes put in the words' order, then each channel times its alpha as
/// `scaledChannelsEight` rounds.
void premultiplyRowEight(uint32_t* out, const uint8_t* in, int count) {
    const Eight order = _mm256_setr_epi8(2, 1, 0, 3, 6, 5, 4, 7, 10, 9, 8, 11, 14, 13, 12, 15, 2, 1, 0, 3, 6, 5, 4, 7,
                                         10, 9, 8, 11, 14, 13, 12, 15);
    // Each pixel's alpha in the 16-bit lanes of its colours, and 255 in that of the alpha.
    constexpr char NONE = -128;
    const Eight firstAlphas =
        _mm256_setr_epi8(3, NONE, 3, NONE, 3, NONE, NONE, NONE, 7, NONE, 7, NONE, 7, NONE, NONE, NONE, 3, NONE, 3, NONE,
                         3, NONE, NONE, NONE, 7, NONE, 7, NONE, 7, NONE, NONE, NONE);
    const Eight lastAlphas =
        _mm256_setr_epi8(11, NONE, 11, NONE, 11, NONE, NONE, NONE, 15, NONE, 15, NONE, 15, NONE, NONE, NONE, 11, NONE,
                         11, NONE, 11, NONE, NONE, NONE, 15, NONE, 15, NONE, 15, NONE, NONE, NONE);
    const Eight whole = _mm256_set1_epi64x(int64_t{255} << 48);
    eachEight(out, count, [&](int x) {
        const Eight pixels =
            _mm256_shuffle_epi8(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(in + 4 * x)), order);
        return scaledChannelsEight(pixels, _mm256_or_si256(_mm256_shuffle_epi8(pixels, firstAlphas), whole),
                                   _mm256_or_si256(_mm256_shuffle_epi8(pixels, lastAlphas), whole));
    });
}

template <class Blend>
void blendBetweenRowsEight(uint32_t* out, const uint32_t* upper, const uint32_t* lower, uint32_t weight, int count,
                           const Blend& blend) {
    eachEight(out, count, [&](int x) {
        const Eight pixels = betweenEight(loadEight(upper + x), loadEight(lower + x), weight);
        return blendedEight(blend, loadEight(out + x), pixels);
    });
}

/// `betweenEight` of two rows of eight pixels or more, stored as they are.
void betweenRowsEight(uint32_t* out, const uint32_t* upper, const uint32_t* lower, uint32_t weight, int count) {
    eachEight(out, count, [&](int x) { return betweenEight(loadEight(upper + x), loadEight(lower + x), weight); });
}

#if defined(__clang__)
#pragma clang attribute pop
#else
#pragma GCC pop_options
#endif
#endif

#if defined(__SSE2__)
/// `eachEight` of four pixels, for a run of at least four; written again, as the operations on eight are, since only
/// what is defined within that region is compiled for the wider vectors.
template <class At>
void eachFour(uint32_t* out, int count, const At& at) {
    const int last = count - 4;
    const Vector ending = at(last);
    for (int x = 0; x < last; x += 4) store(out + x, at(x));
    store(out + last, ending);
}
#endif

/// A run of pixels, `STEP` apart in the source, blended onto a row; several at a time where the processor can. A
/// clear pixel leaves what lies under it whichever way it is blended, so blending it too changes nothing.
template <int STEP, class Blend>
void blendRun(uint32_t* out, const uint32_t* in, int count, const Blend& blend, Vectors vectors) {
#if defined(SPANS_EIGHT_AT_A_TIME)
    if (vectors == Vectors::EIGHT && count >= 8) return blendRunEight<STEP>(out, in, count, blend);
#endif
#if defined(__SSE2__)
    if (vectors != Vectors::NONE && count >= 4) {
        return eachFour(out, count, [&](int x) {
            const Vector pixels = STEP > 0 ? load(in + x) : reversed(load(in - x - 3));
            return blend(load(out + x), pixels);
        });
    }
#endif
    for (int x = 0; x < count; ++x) {
        const uint32_t pixel = in[STEP * x];
        if (pixel != 0) out[x] = blend(out[x], pixel);
    }
}

/// A run of opaque pixels, `STEP` apart in the source, copied onto a row as they are: mirrored too, several at a time
/// where the processor can.
template <int STEP>
void copyRun(uint32_t* out, const uint32_t* in, int count, Vectors vectors) {
#if defined(SPANS_EIGHT_AT_A_TIME)
    if (vectors == Vectors::EIGHT && count >= 8) return copyRunEight<STEP>(out, in, count);
#endif
#if defined(__SSE2__)
    if (vectors != Vectors::NONE && count >= 4) {
        return eachFour(out, count, [&](int x) { return STEP > 0 ? load(in + x) : reversed(load(in - x - 3)); });
    }
#endif
    for (int x = 0; x < count; ++x) out[x] = in[STEP * x];
}

}  // namespace

void premultiplyRow(uint32_t* __restrict out, const uint8_t* __restrict in, int count) {
    [[maybe_unused]] const Vectors vectors = vectorsInUse();
#if defined(SPANS_EIGHT_AT_A_TIME)
    if (vectors == Vectors::EIGHT && count >= 8) return premultiplyRowEight(out, in, count);
#endif
#if defined(__SSE2__)
    if (vectors != Vectors::NONE && count >= 4) {
        return eachFour(out, count, [&](int x) {
            return premultipliedVector(_mm_loadu_si128(reinterpret_cast<const __m128i*>(in + 4 * ptrdiff_t{x})));
        });
    }
#endif
    for (int x = 0; x < count; ++x) {
        const uint8_t* const pixel = in + 4 * static_cast<ptrdiff_t>(x);
        out[x] = premultiplied({pixel[0], pixel[1], pixel[2], pixel[3]});
    }
}

namespace {

/// One colour blended onto a run of a row; several pixels at a time where the processor can.
template <class Blend>
void blendColour(uint32_t* out, uint32_t pixel, int count, const Blend& blend, Vectors vectors) {
#if defined(SPANS_EIGHT_AT_A_TIME)
    if (vectors == Vectors::EIGHT && count >= 8) return blendColourEight(out, pixel, count, blend);
#endif
#if defined(__SSE2__)
    if (vectors != Vectors::NONE && count >= 4) {
        const Vector pixels = _mm_set1_epi32(static_cast<int>(pixel));
        return eachFour(out, count, [&](int x) { return blend(load(out + x), pixels); });
    }
#endif
    for (int x = 0; x < count; ++x) out[x] = blend(out[x], pixel);
}

/// Where the centre of each pixel of a run of `to` lies among `from` source pixels: the first of the two pixels it
/// falls between, and its weight of the second, in 256ths.
struct Samples {
    int first;
    uint32_t weight;
};

Samples sampleOf(int index, int to, int from) {
    // (index + 0.5) * from / to - 0.5 in 1/256 of a pixel, from the whole run so that a cut changes nothing.
    const int64_t at = ((2 * static_cast<int64_t>(index) + 1) * from * 256 / to - 256) / 2;
    if (at <= 0) return {0, 0};
    const int first = static_cast<int>(at >> 8);
    if (first >= from - 1) return {from - 1, 0};
    return {first, static_cast<uint32_t>(at & 0xFF)};
}

/// A row of pixels over another as they are, `STEP` apart in the source.
template <int STEP>
void coverRow(uint32_t* out, const uint32_t* in, int count, Vectors vectors) {
    blendRun<STEP>(out, in, count, Blended<Plain, false>{}, vectors);
}

/// Calls `visit(first, count, opaque)` for each run of the columns [first, first + count) of row `y` of a picture
/// that is all opaque, or of a mixture, as its coverage tells (its row's runs where it has them, else its blocks);
/// clear runs are left out. Without a coverage the whole is one mixed run.
template <class Visit>
void visibleRuns(const Coverage& coverage, int y, int first, int count, const Visit& visit) {
    if (coverage.rowRuns) {
        // Read once: the pixels that `visit` writes are words that could otherwise be the row's bounds or `left`.
        const int left = coverage.left, low = first - left, high = low + count;
        const uint32_t* const row = coverage.rowRuns + (y - coverage.top);
        const Coverage::Run* const runs = coverage.runs;
        for (uint32_t index = row[0], end = row[1]; index < end; ++index) {
            const Coverage::Run run = runs[index];
            if (run.first >= high) break;
            const int from = std::max<int>(run.first, low), to = std::min<int>(run.first + run.count, high);
            if (from < to) visit(from + left, to - from, run.opaque);
        }
        return;
    }
    if (!coverage.blocks) return visit(first, count, false);
    constexpr int COVERAGE_BLOCK = Coverage::BLOCK;
    // The blocks of the row from that of `first`, which count from `left`; a stretch of blocks alike is one run.
    const uint8_t* const blocks = coverage.at(first, y);
    const int left = coverage.left, base = (first - left) / COVERAGE_BLOCK, end = first + count;
    const int blockCount = (end - 1 - left) / COVERAGE_BLOCK - base + 1;
    for (int block = 0, at = first; block < blockCount;) {
        const int next = endOfAlike(blocks, block, blockCount);
        const int to = std::min(left + (base + next) * COVERAGE_BLOCK, end);
        if (blocks[block] != Coverage::CLEAR) visit(at, to - at, blocks[block] == Coverage::OPAQUE);
        at = to;
        block = next;
    }
}

}  // namespace

void Coverage::update(const Pixels& pixels, const PixelRect& region) const {
    const PixelRect inside = intersection(region, {0, 0, pixels.width, pixels.height});
    if (isEmpty(inside)) return;
    const int firstBlock = inside.x / BLOCK;
    const int endBlock = (inside.x + inside.width - 1) / BLOCK + 1;
    if (pixels.alphas) {
        // A block holds what its words would: opaque where every alpha is 255, clear where every one is 0.
        for (int y = inside.y; y < inside.y + inside.height; ++y) {
            const uint8_t* const alpha = pixels.alphaAt(0, y);
            uint8_t* const blocks = row(y);
            for (int block = firstBlock; block < endBlock; ++block) {
                uint8_t all = 255, any = 0;
                for (int x = block * BLOCK; x < std::min((block + 1) * BLOCK, pixels.width); ++x) {
                    all &= alpha[x];
                    any |= alpha[x];
                }
                blocks[block] = all == 255 ? Coverage::OPAQUE : any == 0 ? Coverage::CLEAR : Coverage::MIXED;
            }
        }
        return;
    }
    const auto kind = [](uint32_t all, uint32_t any) {
        return all >= spans::OPAQUE ? Coverage::OPAQUE : any == 0 ? Coverage::CLEAR : Coverage::MIXED;
    };
    [[maybe_unused]] const bool fours = vectorsInUse() != Vectors::NONE;
    static_assert(BLOCK == 8, "a block is read as two vectors of four");
    for (int y = inside.y; y < inside.y + inside.height; ++y) {
        const uint32_t* const pixel = pixels.row(y);
        uint8_t* const blocks = row(y);
        for (int block = firstBlock; block < endBlock; ++block) {
            const int left = block * BLOCK, right = std::min(left + BLOCK, pixels.width);
#if defined(__SSE2__)
            if (fours && right - left == BLOCK) {
                const Vector first = load(pixel + left), second = load(pixel + left + 4);
                Vector all = _mm_and_si128(first, second), any = _mm_or_si128(first, second);
                all = _mm_and_si128(all, _mm_shuffle_epi32(all, _MM_SHUFFLE(1, 0, 3, 2)));
                any = _mm_or_si128(any, _mm_shuffle_epi32(any, _MM_SHUFFLE(1, 0, 3, 2)));
                all = _mm_and_si128(all, _mm_shuffle_epi32(all, _MM_SHUFFLE(2, 3, 0, 1)));
                any = _mm_or_si128(any, _mm_shuffle_epi32(any, _MM_SHUFFLE(2, 3, 0, 1)));
                blocks[block] =
                    kind(static_cast<uint32_t>(_mm_cvtsi128_si32(all)), static_cast<uint32_t>(_mm_cvtsi128_si32(any)));
                continue;
            }
#endif
            uint32_t all = ~0u, any = 0;
            // A whole block, the commonest, is looked at in one go.
            if (right - left == BLOCK) {
                for (int x = 0; x < BLOCK; ++x) {
                    all &= pixel[left + x];
                    any |= pixel[left + x];
                }
            } else {
                for (int x = left; x < right; ++x) {
                    all &= pixel[x];
                    any |= pixel[x];
                }
            }
            blocks[block] = kind(all, any);
        }
    }
}

namespace {

Vectors widestVectors() {
#if defined(SPANS_EIGHT_AT_A_TIME)
    return __builtin_cpu_supports("avx2") ? Vectors::EIGHT : Vectors::FOUR;
#elif defined(__SSE2__)
    return Vectors::FOUR;
#else
    return Vectors::NONE;
#endif
}

std::atomic<Vectors>& chosenVectors() {
    static std::atomic<Vectors> chosen{widestVectors()};
    return chosen;
}

}  // namespace

Vectors vectorsInUse() {
    return chosenVectors().load(std::memory_order_relaxed);
}

NarrowerVectors::NarrowerVectors(Vectors most) : before_(vectorsInUse()) {
    chosenVectors().store(std::min(most, before_), std::memory_order_relaxed);
}

NarrowerVectors::~NarrowerVectors() {
    chosenVectors().store(before_, std::memory_order_relaxed);
}

void fill(const Pixels& target, const PixelRect& region, uint32_t pixel) {
    const PixelRect cut = intersection(region, {0, 0, target.width, target.height});
    if (isEmpty(cut)) return;
    for (int y = cut.y; y < cut.y + cut.height; ++y) std::fill_n(target.row(y) + cut.x, cut.width, pixel);
}

void fillRectangle(const Pixels& target, const Paint& paint, const PixelRect& rectangle, Color color) {
    const PixelRect cut = intersection(rectangle, paint.clip);
    if (isEmpty(cut) || color.a == 0) return;
    const uint32_t pixel = premultiplied(color);
    if (!paint.additive && pixel >= OPAQUE) return fill(target, cut, pixel);
    const auto blendRows = [&](const auto& blend) {
        for (int y = cut.y; y < cut.y + cut.height; ++y) {
            blendColour(target.row(y) + cut.x, pixel, cut.width, blend, paint.vectors);
        }
    };
    if (paint.additive) return blendRows(Blended<Plain, true>{});
    blendRows(Blended<Plain, false>{});
}

namespace {

/// Asks for the pixels [first, last] of a source row, and for their blocks' bytes: a page's rows lie far apart in
/// memory, so the rows a few ahead are asked for while one is drawn.
void prefetchRow(const Pixels& source, const Coverage& coverage, int line, int first, int last) {
    const uint32_t* const start = source.at(first, line);
    for (int x = 0; x <= last - first; x = nextAskedFor(x)) __builtin_prefetch(start + x);
    __builtin_prefetch(start + (last - first));
    if (coverage.blocks) {
        const uint8_t* const blocks = coverage.at(first, line);
        const int firstBlock = (first - coverage.left) / Coverage::BLOCK;
        const int lastBlock = (last - coverage.left) / Coverage::BLOCK;
        for (int block = firstBlock; block <= lastBlock; block += 64) __builtin_prefetch(blocks + (block - firstBlock));
        __builtin_prefetch(blocks + (lastBlock - firstBlock));
    }
}

/// Asks for the runs of the rows from `first` to `last` (either way round), and for where each row's runs begin: a
/// figure's frame keeps them apart from its pixels, a few cache lines that the copy would otherwise wait for one
/// after the other as it reaches each, while the pixels of its rows follow each other and are fetched ahead.
void prefetchRuns(const Coverage& coverage, int first, int last) {
    if (!coverage.rowRuns) return;
    constexpr int LINE_BYTES = 64, MOST_LINES = 32;
    const auto ask = [&](const void* from, const void* to) {
        const char *begin = static_cast<const char*>(from), *end = static_cast<const char*>(to);
        for (int lines = 0; begin < end && lines < MOST_LINES; begin += LINE_BYTES, ++lines) __builtin_prefetch(begin);
    };
    const uint32_t* const rows = coverage.rowRuns - coverage.top;
    const auto [low, high] = std::minmax(first, last);
    ask(rows + low, rows + high + 2);
    ask(coverage.runs + rows[low], coverage.runs + rows[high + 1]);
}

/// The rows of a copy at its own size: `source` column `start` goes to the first column of `cut`, and the columns
/// run down from it where the copy is mirrored. `drawRow(out, line)` draws the row `out` of the target from the
/// source row `line`.
template <class DrawRow>
void eachRowAtOwnSize(const Pixels& target, const Pixels& source, const Coverage& coverage, const Copy& copy,
                      const PixelRect& cut, int lowest, const DrawRow& drawRow) {
    // The places and sizes read once, as values of their own: the pixels that each row writes are words that could
    // otherwise be any of them, which would be read again for every row.
    const int top = cut.y, end = cut.y + cut.height, width = cut.width, last = lowest + width - 1;
    const int step = copy.flipY ? -1 : 1;
    const int firstLine = copy.from.y + (copy.flipY ? copy.to.height - 1 - (top - copy.to.y) : top - copy.to.y);
    uint32_t* const firstOut = target.row(top) + cut.x;
    const ptrdiff_t stride = target.stride;
    const auto lineOf = [=](int y) { return firstLine + step * (y - top); };
    const auto outOf = [=](int y) { return firstOut + (y - top) * stride; };
    // The target's rows lie a screen's width apart, each a few cache lines of the copy's; they are asked for a few
    // rows ahead, for writing, as the source's are.
    const auto prefetchTarget = [=](int y) {
        const uint32_t* const first = outOf(y);
        for (int x = 0; x < width; x = nextAskedFor(x)) __builtin_prefetch(first + x, 1);
        __builtin_prefetch(first + width - 1, 1);
    };
    for (int y = top; y < std::min(top + PREFETCH_ROWS, end); ++y) prefetchTarget(y);
    // A figure's frame kept in a run of its own is fetched ahead by the processor as it is read. Every picture kept
    // whole is asked for ahead, the panels' pages too, whose rows of 1,024 pixels each begin a fresh page of memory.
    if (source.held.width > 0) {
        prefetchRuns(coverage, lineOf(top), lineOf(end - 1));
        for (int y = top; y < end; ++y) {
            if (y + PREFETCH_ROWS < end) prefetchTarget(y + PREFETCH_ROWS);
            drawRow(outOf(y), y, lineOf(y));
        }
        return;
    }
    for (int y = top; y < std::min(top + PREFETCH_ROWS, end); ++y)
        prefetchRow(source, coverage, lineOf(y), lowest, last);
    for (int y = top; y < end; ++y) {
        if (y + PREFETCH_ROWS < end) {
            prefetchRow(source, coverage, lineOf(y + PREFETCH_ROWS), lowest, last);
            prefetchTarget(y + PREFETCH_ROWS);
        }
        drawRow(outOf(y), y, lineOf(y));
    }
}

/// A copy at its own size, every row with the same tint: the choice of how its runs are drawn, and whether they are
/// mirrored, is made once.
template <bool FLIP_X>
void copyAtOwnSizeMirrored(const Pixels& target, const Paint& paint, const Pixels& source, const Copy& copy,
                           const Coverage& coverage, const PixelRect& cut) {
    constexpr int STEP = FLIP_X ? -1 : 1;
    const int start = copy.from.x + (FLIP_X ? copy.to.width - 1 - (cut.x - copy.to.x) : cut.x - copy.to.x);
    const int lowest = FLIP_X ? start - cut.width + 1 : start;
    const Vectors vectors = paint.vectors;
    const int width = cut.width;
    const auto outOf = [start](uint32_t* out, int first, int count) {
        return out + (FLIP_X ? start - (first + count - 1) : first - start);
    };
    // The source pixel that the run's first target pixel shows, as `Pixels::at` finds it, from the source's place
    // read once: the pixels written are words that could otherwise be any of its numbers.
    const uint32_t* const sourceData = source.data;
    const int heldX = source.held.x, heldY = source.held.y;
    const ptrdiff_t sourceStride = source.stride;
    const auto inOf = [=](int first, int count, int line) {
        return sourceData +
               (static_cast<ptrdiff_t>(line - heldY) * sourceStride + ((FLIP_X ? first + count - 1 : first) - heldX));
    };
    const auto plainRow = [&](uint32_t* out, int line) {
        visibleRuns(coverage, line, lowest, width, [&](int first, int count, bool opaque) {
            if (opaque) {
                copyRun<STEP>(outOf(out, first, count), inOf(first, count, line), count, vectors);
            } else {
                coverRow<STEP>(outOf(out, first, count), inOf(first, count, line), count, vectors);
            }
        });
    };
    const auto blendedRow = [&](uint32_t* out, int line, const auto& blend) {
        visibleRuns(coverage, line, lowest, width, [&](int first, int count, bool) {
            blendRun<STEP>(outOf(out, first, count), inOf(first, count, line), count, blend, vectors);
        });
    };
    const auto rowWith = [&](uint32_t* out, int line, Color tint) {
        if (!paint.additive && Tint(tint).isPlain()) return plainRow(out, line);
        withBlend(tint, paint.additive, [&](const auto& blend) { blendedRow(out, line, blend); });
    };
    if (copy.top != copy.bottom) {
        return eachRowAtOwnSize(target, source, coverage, copy, cut, lowest, [&](uint32_t* out, int y, int line) {
            rowWith(out, line,
                    mixColors(copy.top, copy.bottom, (static_cast<float>(y - copy.to.y) + 0.5f) / copy.to.height));
        });
    }
    if (!paint.additive && Tint(copy.top).isPlain()) {
        return eachRowAtOwnSize(target, source, coverage, copy, cut, lowest,
                                [&](uint32_t* out, int, int line) { plainRow(out, line); });
    }
    withBlend(copy.top, paint.additive, [&](const auto& blend) {
        eachRowAtOwnSize(target, source, coverage, copy, cut, lowest,
                         [&](uint32_t* out, int, int line) { blendedRow(out, line, blend); });
    });
}

void copyAtOwnSize(const Pixels& target, const Paint& paint, const Pixels& source, const Copy& copy,
                   const Coverage& coverage, const PixelRect& cut) {
    if (copy.flipX) return copyAtOwnSizeMirrored<true>(target, paint, source, copy, coverage, cut);
    copyAtOwnSizeMirrored<false>(target, paint, source, copy, coverage, cut);
}

}  // namespace

namespace {

/// The columns of a scaled copy's cut, each with the source pixel that it begins at and its weight of the next; and,
/// four at a time where the processor can, the pixels that each four read and their weights as lanes. Its vectors are
/// kept from copy to copy and only grown: of them the first `count()` columns are the cut's.
struct Columns {
    int width = 0;
    std::vector<Samples> samples;
#if defined(__SSE2__)
    struct Four {
        std::array<int, 4> left, right;  // a second pixel of no weight is read as the first, never past the edge
        Vector low, high;                // the weights of the first two and of the last two, each four times
    };
    std::vector<Four> fours;
#endif

    int count() const {
        return width;
    }
#if defined(__SSE2__)
    std::span<const Four> foursOfCut() const {
        return {fours.data(), static_cast<size_t>(width / 4)};
    }
#endif
};

/// Grows `values` to hold at least `count`; what it held is left as it is, to be written over.
template <class T>
void growTo(std::vector<T>& values, int count) {
    if (values.size() < static_cast<size_t>(count)) values.resize(static_cast<size_t>(count));
}

void sampleColumns(Columns& columns, const Copy& copy, const PixelRect& cut) {
    const PixelRect &from = copy.from, &to = copy.to;
    columns.width = cut.width;
    growTo(columns.samples, cut.width);
    for (int x = 0; x < cut.width; ++x) {
        const int index = cut.x + x - to.x;
        Samples& sample = columns.samples[static_cast<size_t>(x)];
        sample = sampleOf(copy.flipX ? to.width - 1 - index : index, to.width, from.width);
    }
#if defined(__SSE2__)
    growTo(columns.fours, cut.width / 4);
    for (size_t four = 0; four < static_cast<size_t>(cut.width / 4); ++four) {
        Columns::Four& reads = columns.fours[four];
        std::array<int16_t, 4> weights{};
        for (size_t i = 0; i < 4; ++i) {
            const Samples& sample = columns.samples[4 * four + i];
            reads.left[i] = sample.first;
            reads.right[i] = sample.weight == 0 ? sample.first : sample.first + 1;
            weights[i] = static_cast<int16_t>(sample.weight);
        }
        reads.low = _mm_set_epi16(weights[1], weights[1], weights[1], weights[1], weights[0], weights[0], weights[0],
                                  weights[0]);
        reads.high = _mm_set_epi16(weights[3], weights[3], weights[3], weights[3], weights[2], weights[2], weights[2],
                                   weights[2]);
    }
#endif
}

/// A source row, from the first column that the copy reads, mixed across the columns: each the part of the way
/// between the two source pixels that it falls between that its weight tells.
void mixAcross(const uint32_t* line, const Columns& columns, uint32_t* into, Vectors vectors) {
    int x = 0;
#if defined(__SSE2__)
    for (const Columns::Four& reads :
         vectors == Vectors::NONE ? std::span<const Columns::Four>() : columns.foursOfCut()) {
        const auto& [left, right, low, high] = reads;
        const Vector lefts = _mm_set_epi32(static_cast<int>(line[left[3]]), static_cast<int>(line[left[2]]),
                                           static_cast<int>(line[left[1]]), static_cast<int>(line[left[0]]));
        const Vector rights = _mm_set_epi32(static_cast<int>(line[right[3]]), static_cast<int>(line[right[2]]),
                                            static_cast<int>(line[right[1]]), static_cast<int>(line[right[0]]));
        store(into + x, betweenVector(lefts, rights, low, high));
        x += 4;
    }
#endif
    for (; x < columns.count(); ++x) {
        const auto [first, weight] = columns.samples[static_cast<size_t>(x)];
        into[x] = weight == 0 ? line[first] : spansBetween(line[first], line[first + 1], weight);
    }
}

/// The last two source rows of a scaled copy mixed across its columns. A copy that stretches a picture downwards
/// draws many rows from the same two source rows, which are mixed across once for all of them.
class RowsAcross {
public:
    /// For the rows of `cut` of a copy; where it is not stretched across, the rows are the source's own.
    void begin(const Pixels& source, const Copy& copy, const PixelRect& cut, Vectors vectors) {
        source_ = &source;
        vectors_ = vectors;
        lines_ = {-1, -1};
        asTheyAre_ = copy.from.width == copy.to.width && !copy.flipX;
        firstColumn_ = asTheyAre_ ? copy.from.x + cut.x - copy.to.x : copy.from.x;
        if (asTheyAre_) return;
        sampleColumns(columns_, copy, cut);
        // Written before they are read: kept from copy to copy, grown where a cut is wider than any before it, and
        // never filled.
        for (std::vector<uint32_t>& row : rows_) growTo(row, cut.width);
    }

    /// Source row `line` mixed across, keeping the row `kept` if it is held.
    const uint32_t* row(int line, int kept) {
        if (asTheyAre_) return source_->at(firstColumn_, line);
        for (size_t i = 0; i < 2; ++i) {
            if (lines_[i] == line) return rows_[i].data();
        }
        const size_t into = lines_[0] == kept ? 1 : 0;
        lines_[into] = line;
        mixAcross(source_->at(firstColumn_, line), columns_, rows_[into].data(), vectors_);
        return rows_[into].data();
    }

private:
    const Pixels* source_ = nullptr;
    Vectors vectors_ = Vectors::NONE;
    bool asTheyAre_ = false;
    int firstColumn_ = 0;  // of the source, read first; the columns' samples count from it
    Columns columns_;
    std::array<std::vector<uint32_t>, 2> rows_;
    std::array<int, 2> lines_{-1, -1};
};

/// Blends onto a row the part of the way from each pixel of `upper` to the one under it in `lower` that `weight` (in
/// 256ths) tells; four at a time where the processor can.
template <class Blend>
void blendBetweenRows(uint32_t* out, const uint32_t* upper, const uint32_t* lower, uint32_t weight, int count,
                      const Blend& blend, Vectors vectors) {
#if defined(SPANS_EIGHT_AT_A_TIME)
    if (vectors == Vectors::EIGHT && count >= 8) return blendBetweenRowsEight(out, upper, lower, weight, count, blend);
#endif
#if defined(__SSE2__)
    if (vectors != Vectors::NONE && count >= 4) {
        const Vector weights = _mm_set1_epi16(static_cast<int16_t>(weight));
        return eachFour(out, count, [&](int x) {
            return blend(load(out + x), betweenVector(load(upper + x), load(lower + x), weights, weights));
        });
    }
#endif
    for (int x = 0; x < count; ++x) {
        const uint32_t pixel = spansBetween(upper[x], lower[x], weight);
        if (pixel != 0) out[x] = blend(out[x], pixel);
    }
}

/// The part of the way from each pixel of `upper` to the one under it in `lower` that `weight` tells, stored as it is:
/// what `blendBetweenRows` blends, pixel for pixel.
void betweenRows(uint32_t* out, const uint32_t* upper, const uint32_t* lower, uint32_t weight, int count,
                 Vectors vectors) {
#if defined(SPANS_EIGHT_AT_A_TIME)
    if (vectors == Vectors::EIGHT && count >= 8) return betweenRowsEight(out, upper, lower, weight, count);
#endif
#if defined(__SSE2__)
    if (vectors != Vectors::NONE && count >= 4) {
        const Vector weights = _mm_set1_epi16(static_cast<int16_t>(weight));
        return eachFour(out, count,
                        [&](int x) { return betweenVector(load(upper + x), load(lower + x), weights, weights); });
    }
#endif
    for (int x = 0; x < count; ++x) out[x] = spansBetween(upper[x], lower[x], weight);
}

/// Where a row of a scaled copy's `to` reads its source: the first of the two source rows that it falls between,
/// counted from the top of `from`, and its weight of the second.
Samples downOf(const Copy& copy, int row) {
    const int height = copy.to.height;
    return sampleOf(copy.flipY ? height - 1 - row : row, height, copy.from.height);
}

/// Small scaled copies' pictures at the size they are drawn, every pixel of `to` as a scaled copy works it out before
/// it tints and blends it, kept for later copies of the same part of the same memory at the same size while the
/// stamp of the picture that it shows stays: a paste onto one page makes again only what was kept of that page. On
/// this thread, since each thread that draws bands keeps its own.
class ScaledKept {
public:
    /// The kept picture of the copy, `to`'s rows one after the other, made if it is not kept or was kept under another
    /// stamp; null where the stamp is unknown or the picture too large to keep.
    const uint32_t* find(const Pictures& pictures, const Pixels& source, const Copy& copy, Vectors vectors) {
        const int64_t pixels = int64_t{copy.to.width} * copy.to.height;
        if (pictures.owner == 0 || pixels > MOST_PIXELS) return nullptr;
        const Key key{source.at(copy.from.x, copy.from.y),
                      source.stride,
                      copy.from,
                      copy.to.width,
                      copy.to.height,
                      copy.flipX,
                      copy.flipY,
                      vectors};
        const auto found = kept_.find(key);
        if (found != kept_.end() && found->second.pictures == pictures) return found->second.pixels.get();
        const size_t bytes = static_cast<size_t>(pixels) * sizeof(uint32_t);
        if (found == kept_.end() && bytes_ + bytes > MOST_BYTES) {
            kept_.clear();
            bytes_ = 0;
        }
        // Of the same size as what was kept under another stamp, which it takes the place of.
        if (found == kept_.end()) bytes_ += bytes;
        Kept& made = found != kept_.end() ? found->second : kept_[key];
        made.pictures = pictures;
        // Every pixel is scaled into it, so it is not filled first; under another stamp it is of the same size.
        if (!made.pixels) made.pixels = std::make_unique_for_overwrite<uint32_t[]>(static_cast<size_t>(pixels));
        scale(source, copy, vectors, made.pixels.get());
        return made.pixels.get();
    }

private:
    /// Of a picture that is kept: where its source begins in memory and how it is read.
    struct Key {
        const uint32_t* first;  // the source pixel at the top left of `from`
        int stride;
        PixelRect from;
        int width, height;
        bool flipX, flipY;
        Vectors vectors;

        bool operator==(const Key&) const = default;
    };
    struct Hash {
        size_t operator()(const Key& key) const {
            size_t hash = std::hash<const void*>()(key.first);
            for (const int value :
                 {key.stride, key.from.x, key.from.y, key.from.width, key.from.height, key.width, key.height,
                  int{key.flipX} | int{key.flipY} << 1 | static_cast<int>(key.vectors) << 2}) {
                hash = hash * 1000003u ^ static_cast<size_t>(value);
            }
            return hash;
        }
    };
    struct Kept {
        Pictures pictures;                   // the stamp of its source when it was made
        std::unique_ptr<uint32_t[]> pixels;  // `width` by `height` of the key
    };
    /// A picture stretched over more than this is drawn as it is scaled, and not kept.
    static constexpr int64_t MOST_PIXELS = 256 * 256;
    /// What one thread keeps at most; past it, all that it kept is let go.
    static constexpr size_t MOST_BYTES = 2 << 20;

    /// Every row of `to` into `into`, mixed across and then down as a scaled copy mixes them.
    static void scale(const Pixels& source, const Copy& copy, Vectors vectors, uint32_t* into) {
        thread_local RowsAcross across;
        across.begin(source, copy, copy.to, vectors);
        const int width = copy.to.width;
        for (int row = 0; row < copy.to.height; ++row, into += width) {
            const Samples down = downOf(copy, row);
            const int line = copy.from.y + down.first;
            const uint32_t* const upper = across.row(line, line + 1);
            if (down.weight == 0) {
                std::copy_n(upper, width, into);
            } else {
                betweenRows(into, upper, across.row(line + 1, line), down.weight, width, vectors);
            }
        }
    }

    std::unordered_map<Key, Kept, Hash> kept_;
    size_t bytes_ = 0;
};

/// How the rows of a scaled copy's source part repeat, where they do: a nine-slice's stretched middle is mostly one
/// colour, or a gradient one way.
enum class Alike : uint8_t {
    NONE,
    ONE_COLOUR_ROWS,  // each row of one colour (one colour in all where the rows are alike too)
    SAME_ROWS,        // every row the same as the first
};

/// Of `from`, which lies within what `source` keeps.
Alike alikeOf(const Pixels& source, const PixelRect& from) {
    const size_t width = static_cast<size_t>(from.width);
    const uint32_t* const first = source.at(from.x, from.y);
    const auto oneColour = [width](const uint32_t* row) {
        return std::all_of(row + 1, row + width, [colour = row[0]](uint32_t pixel) { return pixel == colour; });
    };
    bool oneColourRows = oneColour(first), sameRows = true;
    for (int y = from.y + 1; y < from.y + from.height && (oneColourRows || sameRows); ++y) {
        const uint32_t* const row = source.at(from.x, y);
        sameRows = sameRows && std::memcmp(row, first, width * sizeof(uint32_t)) == 0;
        oneColourRows = oneColourRows && oneColour(row);
    }
    return oneColourRows ? Alike::ONE_COLOUR_ROWS : sameRows ? Alike::SAME_ROWS : Alike::NONE;
}

/// What `alikeOf` found of the source parts of scaled copies, kept while the stamp of their picture stays: the same
/// middle is drawn in every frame that shows its panel, in as many pieces as the regions cut it into. On this thread,
/// as `ScaledKept`.
class AlikeKept {
public:
    /// How the rows of `from` repeat. Where the stamp is unknown, they are looked at only where that costs less than
    /// the copy of `cut` would; where `from` reaches beyond what the source keeps, they are taken as not repeating.
    Alike find(const Pictures& pictures, const Pixels& source, const PixelRect& from, const PixelRect& cut) {
        const PixelRect kept = source.kept();
        if (intersection(from, kept) != from) return Alike::NONE;
        if (pictures.owner == 0) {
            const int64_t looked = int64_t{from.width} * from.height, drawn = int64_t{cut.width} * cut.height;
            return looked <= drawn ? alikeOf(source, from) : Alike::NONE;
        }
        const Key key{source.at(from.x, from.y), source.stride, from};
        if (const auto found = kept_.find(key); found != kept_.end() && found->second.pictures == pictures)
            return found->second.alike;
        if (kept_.size() >= MOST_KEPT) kept_.clear();
        const Alike alike = alikeOf(source, from);
        kept_[key] = {pictures, alike};
        return alike;
    }

private:
    struct Key {
        const uint32_t* first;  // the source pixel at the top left of `from`
        int stride;
        PixelRect from;

        bool operator==(const Key&) const = default;
    };
    struct Hash {
        size_t operator()(const Key& key) const {
            size_t hash = std::hash<const void*>()(key.first);
            for (const int value : {key.stride, key.from.x, key.from.y, key.from.width, key.from.height})
                hash = hash * 1000003u ^ static_cast<size_t>(value);
            return hash;
        }
    };
    struct Found {
        Pictures pictures;  // the stamp of its source when it was looked at
        Alike alike = Alike::NONE;
    };
    /// Past this many parts kept, all are let go.
    static constexpr size_t MOST_KEPT = 1024;

    std::unordered_map<Key, Found, Hash> kept_;
};

/// The tint of row `y` of a copy: its top's, or where it is shaded the part of the way down that the row's centre is.
Color tintOfRow(const Copy& copy, int y) {
    if (copy.top == copy.bottom) return copy.top;
    return mixColors(copy.top, copy.bottom, (static_cast<float>(y - copy.to.y) + 0.5f) / copy.to.height);
}

/// A scaled copy of a source part whose rows are each of one colour: every row of the copy is then of the one
/// colour that lies between its two source rows', as the mixing across and down works it out for each pixel, and
/// is blended as a colour; set as it is where it is opaque and drawn plain.
void copyOneColourRows(const Pixels& target, const Paint& paint, const Pixels& source, const Copy& copy,
                       const PixelRect& cut) {
    for (int y = cut.y; y < cut.y + cut.height; ++y) {
        const Samples down = downOf(copy, y - copy.to.y);
        const int line = copy.from.y + down.first;
        uint32_t pixel = *source.at(copy.from.x, line);
        if (down.weight != 0) pixel = spansBetween(pixel, *source.at(copy.from.x, line + 1), down.weight);
        const Color tint = tintOfRow(copy, y);
        uint32_t* const out = target.row(y) + cut.x;
        if (!paint.additive && pixel >= OPAQUE && Tint(tint).isPlain()) {
            std::fill_n(out, cut.width, pixel);
            continue;
        }
        withBlend(tint, paint.additive,
                  [&](const auto& blend) { blendColour(out, pixel, cut.width, blend, paint.vectors); });
    }
}

/// A scaled copy of a source part whose rows are all the same: its first row mixed across once, and that row drawn
/// on every row of the cut, as mixing it down between two rows alike gives it; copied as it is where it is opaque and
/// drawn plain.
void copySameRows(const Pixels& target, const Paint& paint, const Pixels& source, const Copy& copy,
                  const PixelRect& cut, RowsAcross& across) {
    across.begin(source, copy, cut, paint.vectors);
    const uint32_t* const row = across.row(copy.from.y, copy.from.y);
    const bool opaque = std::all_of(row, row + cut.width, [](uint32_t pixel) { return pixel >= OPAQUE; });
    for (int y = cut.y; y < cut.y + cut.height; ++y) {
        const Color tint = tintOfRow(copy, y);
        uint32_t* const out = target.row(y) + cut.x;
        if (!paint.additive && opaque && Tint(tint).isPlain()) {
            copyRun<1>(out, row, cut.width, paint.vectors);
            continue;
        }
        withBlend(tint, paint.additive,
                  [&](const auto& blend) { blendRun<1>(out, row, cut.width, blend, paint.vectors); });
    }
}

/// A scaled copy drawn from its kept picture: each row of the cut blended as a row at its own size.
void copyKept(const Pixels& target, const Paint& paint, const Copy& copy, const PixelRect& cut, const uint32_t* kept) {
    const PixelRect& to = copy.to;
    const auto rows = [&](const auto& blend, int first, int end) {
        for (int y = first; y < end; ++y) {
            blendRun<1>(target.row(y) + cut.x, kept + static_cast<ptrdiff_t>(y - to.y) * to.width + (cut.x - to.x),
                        cut.width, blend, paint.vectors);
        }
    };
    if (copy.top == copy.bottom) {
        return withBlend(copy.top, paint.additive, [&](const auto& blend) { rows(blend, cut.y, cut.y + cut.height); });
    }
    for (int y = cut.y; y < cut.y + cut.height; ++y) {
        withBlend(tintOfRow(copy, y), paint.additive, [&](const auto& blend) { rows(blend, y, y + 1); });
    }
}

/// `part` of a picture of alphas as the words of a picture of white with those alphas, each alpha in all four of a
/// word's bytes: a picture kept in parts that holds only `part`, in room of this thread's that the next one takes.
/// What is drawn from it is what is drawn from a picture of four bytes a pixel of the same white, to the byte.
Pixels widened(const Pixels& source, const PixelRect& part) {
    thread_local std::vector<uint32_t> words;
    growTo(words, part.width * part.height);
    uint32_t* out = words.data();
    for (int y = part.y; y < part.y + part.height; ++y, out += part.width) {
        const uint8_t* const in = source.alphaAt(part.x, y);
        int x = 0;
#if defined(__SSE2__)
        // Sixteen at a time: each byte doubled into a pair, and each pair into a word.
        for (; x + 16 <= part.width; x += 16) {
            const Vector alphas = _mm_loadu_si128(reinterpret_cast<const Vector*>(in + x));
            const Vector low = _mm_unpacklo_epi8(alphas, alphas), high = _mm_unpackhi_epi8(alphas, alphas);
            store(out + x, _mm_unpacklo_epi16(low, low));
            store(out + x + 4, _mm_unpackhi_epi16(low, low));
            store(out + x + 8, _mm_unpacklo_epi16(high, high));
            store(out + x + 12, _mm_unpackhi_epi16(high, high));
        }
#endif
        for (; x < part.width; ++x) out[x] = in[x] * 0x01010101u;
    }
    return {words.data(), source.width, source.height, part.width, part};
}

/// Of a copy at its own size, the source's pixels that go to `cut`.
PixelRect readAtOwnSize(const Copy& copy, const PixelRect& cut) {
    const auto span = [](int first, int count, int toFirst, int side, bool flipped) {
        const int low = first - toFirst, high = low + count;
        return flipped ? std::pair(side - high, count) : std::pair(low, count);
    };
    const auto [x, width] = span(cut.x, cut.width, copy.to.x, copy.to.width, copy.flipX);
    const auto [y, height] = span(cut.y, cut.height, copy.to.y, copy.to.height, copy.flipY);
    return {copy.from.x + x, copy.from.y + y, width, height};
}

/// Of a triangle, the texels that it may sample, kept within the picture: those between its corners', and one more
/// on each side for the rounding of what lies between them.
PixelRect readByTriangle(const Pixels& source, const Vertex& a, const Vertex& b, const Vertex& c) {
    const PixelRect whole{0, 0, source.width, source.height};
    const auto [left, right] = std::minmax({a.u, b.u, c.u});
    const auto [top, bottom] = std::minmax({a.v, b.v, c.v});
    if (!std::isfinite(left) || !std::isfinite(right) || !std::isfinite(top) || !std::isfinite(bottom)) return whole;
    const auto texel = [](float at, int side, int more) {
        return std::clamp(floorOf(std::clamp(at * static_cast<float>(side), -1e6f, 1e6f)) + more, 0, side - 1);
    };
    const int x0 = texel(left, source.width, -1), x1 = texel(right, source.width, 1);
    const int y0 = texel(top, source.height, -1), y1 = texel(bottom, source.height, 1);
    return {x0, y0, x1 - x0 + 1, y1 - y0 + 1};
}

}  // namespace

void copy(const Pixels& target, const Paint& paint, const Pixels& source, const Copy& copy, const Coverage& coverage) {
    const PixelRect& from = copy.from;
    const PixelRect& to = copy.to;
    const PixelRect cut = intersection(to, paint.clip);
    if (isEmpty(cut) || isEmpty(from)) return;
    // Of a picture of alphas, the part that the copy reads, widened: at its own size what goes to the cut, scaled all
    // of `from`, which its smoothing may read.
    if (source.alphas) {
        const bool ownSize = from.width == to.width && from.height == to.height;
        return spans::copy(target, paint, widened(source, ownSize ? readAtOwnSize(copy, cut) : from), copy, coverage);
    }
    if (from.width == to.width && from.height == to.height)
        return copyAtOwnSize(target, paint, source, copy, coverage, cut);
    thread_local RowsAcross across;
    // A nine-slice's stretched middle or edge of one colour, or of a gradient one way, is neither mixed row by row nor
    // kept scaled.
    thread_local AlikeKept alikeKept;
    switch (alikeKept.find(paint.pictures, source, from, cut)) {
        case Alike::ONE_COLOUR_ROWS: return copyOneColourRows(target, paint, source, copy, cut);
        case Alike::SAME_ROWS: return copySameRows(target, paint, source, copy, cut, across);
        case Alike::NONE: break;
    }
    thread_local ScaledKept scaledKept;
    if (const uint32_t* const kept = scaledKept.find(paint.pictures, source, copy, paint.vectors))
        return copyKept(target, paint, copy, cut, kept);
    // Counted over the whole of `to`.
    const auto placeOf = [](int index, int side, bool flipped) { return flipped ? side - 1 - index : index; };
    const auto downOf = [&](int y) { return spans::downOf(copy, y - to.y); };
    across.begin(source, copy, cut, paint.vectors);
    const int end = cut.y + cut.height;
    // The source rows a few ahead, where they lie far apart.
    const bool asked = source.stride >= FAR_APART_ROWS;
    int leftmost = 0, rightmost = 0;
    if (asked) {
        const auto columnOf = [&](int x) {
            return from.x + sampleOf(placeOf(x - to.x, to.width, copy.flipX), to.width, from.width).first;
        };
        std::tie(leftmost, rightmost) = std::minmax(columnOf(cut.x), columnOf(cut.x + cut.width - 1));
        rightmost = std::min(rightmost + 1, from.x + from.width - 1);
        for (int y = cut.y; y < std::min(cut.y + PREFETCH_ROWS, end); ++y) {
            prefetchRow(source, coverage, from.y + downOf(y).first, leftmost, rightmost);
        }
    }
    for (int y = cut.y; y < end; ++y) {
        if (asked && y + PREFETCH_ROWS < end) {
            prefetchRow(source, coverage, from.y + downOf(y + PREFETCH_ROWS).first, leftmost, rightmost);
        }
        const Samples down = downOf(y);
        const int line = from.y + down.first;
        const uint32_t* const upper = across.row(line, line + 1);
        uint32_t* const out = target.row(y) + cut.x;
        withBlend(tintOfRow(copy, y), paint.additive, [&](const auto& blend) {
            if (down.weight == 0) return blendRun<1>(out, upper, cut.width, blend, paint.vectors);
            blendBetweenRows(out, upper, across.row(line + 1, line), down.weight, cut.width, blend, paint.vectors);
        });
    }
}

void triangle(const Pixels& target, const Paint& paint, const Pixels* source, const Vertex& a, const Vertex& b,
              const Vertex& c) {
    if (source && source->alphas) {
        const Pixels part = widened(*source, readByTriangle(*source, a, b, c));
        return triangle(target, paint, &part, a, b, c);
    }
    // Edge functions in doubles: the products of the corners' differences are exact, so two triangles that share an
    // edge agree on which side of it every pixel's centre lies.
    const auto edge = [](const Vertex& from, const Vertex& to, double x, double y) {
        return (static_cast<double>(to.x) - from.x) * (y - from.y) -
               (static_cast<double>(to.y) - from.y) * (x - from.x);
    };
    std::array<const Vertex*, 3> corner{&a, &b, &c};
    double area = edge(a, b, c.x, c.y);
    if (area == 0 || !std::isfinite(area)) return;
    if (area < 0) {
        std::swap(corner[1], corner[2]);
        area = -area;
    }
    const Vertex &p = *corner[0], &q = *corner[1], &r = *corner[2];
    // A pixel on an edge belongs to the triangle that has the edge going one way rather than the other.
    const auto owns = [](const Vertex& from, const Vertex& to) {
        return to.y < from.y || (to.y == from.y && to.x > from.x);
    };
    const bool ownsQR = owns(q, r), ownsRP = owns(r, p), ownsPQ = owns(p, q);

    const auto [left, right] = std::minmax({a.x, b.x, c.x});
    const auto [top, bottom] = std::minmax({a.y, b.y, c.y});
    constexpr float LIMIT = 1e6f;
    const int x0 = static_cast<int>(std::floor(std::clamp(left, -LIMIT, LIMIT)));
    const int y0 = static_cast<int>(std::floor(std::clamp(top, -LIMIT, LIMIT)));
    const int x1 = static_cast<int>(std::ceil(std::clamp(right, -LIMIT, LIMIT)));
    const int y1 = static_cast<int>(std::ceil(std::clamp(bottom, -LIMIT, LIMIT)));
    const PixelRect cut = intersection({x0, y0, x1 - x0, y1 - y0}, paint.clip);
    if (isEmpty(cut)) return;

    const bool oneColour = a.color == b.color && b.color == c.color;
    const Tint ownTint(a.color);
    // A picture kept in parts is sampled within the part that holds the triangle's corners.
    const PixelRect kept = source ? source->kept() : PixelRect{};
    const auto mixed = [](uint8_t first, uint8_t second, uint8_t third, double w0, double w1, double w2) {
        return static_cast<uint8_t>(std::clamp(std::lround(first * w0 + second * w1 + third * w2), 0L, 255L));
    };
    // The texel of a place in the picture, as a column or a row within what is kept: the floor taken without the
    // library's call where it lies within an int's range, as it always does between corners within the picture.
    const auto texelOf = [](double at, int side, int first, int count) {
        constexpr double WITHIN = 2147483647.0;
        const double scaledAt = at * side;
        const int whole = std::abs(scaledAt) < WITHIN ? floorOf(scaledAt) : static_cast<int>(std::floor(scaledAt));
        return std::clamp(whole, first, first + count - 1);
    };
    // Along a row each edge's function, as worked out, rises or falls or stays, never both: its rounded products
    // and differences keep the order of the exact ones. So the pixels inside the triangle on a row are one stretch,
    // found from each edge by halving, and the pixels outside it, most of a thin turned picture's bounds, are never
    // looked at; those inside are tested as before.
    struct Side {
        const Vertex *from, *to;
        bool owned;
    };
    const std::array<Side, 3> sides{Side{&q, &r, ownsQR}, Side{&r, &p, ownsRP}, Side{&p, &q, ownsPQ}};
    for (int y = cut.y; y < cut.y + cut.height; ++y) {
        const double centreY = y + 0.5;
        uint32_t* const out = target.row(y);
        int first = cut.x, end = cut.x + cut.width;
        for (const Side& side : sides) {
            const auto inside = [&](int x) {
                const double at = edge(*side.from, *side.to, x + 0.5, centreY);
                return at > 0 || (at == 0 && side.owned);
            };
            if (first >= end) break;
            // What the function falls by from one pixel to the next, times the pixel's width.
            const double fall = static_cast<double>(side.to->y) - side.from->y;
            if (fall == 0) {
                if (!inside(first)) end = first;
                continue;
            }
            // The first pixel of [first, end) inside where it rises, the first outside where it falls.
            int low = first, high = end;
            while (low < high) {
                const int middle = low + (high - low) / 2;
                if (inside(middle) == (fall < 0)) {
                    high = middle;
                } else {
                    low = middle + 1;
                }
            }
            if (fall < 0) {
                first = low;
            } else {
                end = low;
            }
        }
        for (int x = first; x < end; ++x) {
            const double centreX = x + 0.5;
            const double e0 = edge(q, r, centreX, centreY), e1 = edge(r, p, centreX, centreY),
                         e2 = edge(p, q, centreX, centreY);
            if (e0 < 0 || e1 < 0 || e2 < 0) continue;
            if ((e0 == 0 && !ownsQR) || (e1 == 0 && !ownsRP) || (e2 == 0 && !ownsPQ)) continue;
            const double w0 = e0 / area, w1 = e1 / area, w2 = e2 / area;
            uint32_t pixel = OPAQUE | 0xFFFFFF;
            if (source) {
                const double u = p.u * w0 + q.u * w1 + r.u * w2, v = p.v * w0 + q.v * w1 + r.v * w2;
                pixel = *source->at(texelOf(u, source->width, kept.x, kept.width),
                                    texelOf(v, source->height, kept.y, kept.height));
            }
            pixel = oneColour ? ownTint.apply(pixel)
                              : Tint(Color{mixed(p.color.r, q.color.r, r.color.r, w0, w1, w2),
                                           mixed(p.color.g, q.color.g, r.color.g, w0, w1, w2),
                                           mixed(p.color.b, q.color.b, r.color.b, w0, w1, w2),
                                           mixed(p.color.a, q.color.a, r.color.a, w0, w1, w2)})
                                    .apply(pixel);
            if (pixel != 0) out[x] = paint.additive ? added(out[x], pixel) : over(out[x], pixel);
        }
    }
}

}  // namespace spans
