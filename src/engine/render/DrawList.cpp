#include "engine/render/DrawList.h"

#include "engine/render/DrawListLayout.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstddef>
#include <cstring>
#include <span>
#include <stdexcept>
#include <type_traits>
#include <utility>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {

/// The marks fold each quad's digest into a square as `mark * MARK_FACTOR + digest`, so that a run of quads folds in
/// as `mark * MARK_FACTOR^count + its own fold`. The factor is odd, so that no change of a single digest goes unseen,
/// and one less than it has a single factor of two, so that two digests swapped are seen unless they differ in the
/// top bit alone.
constexpr uint64_t MARK_FACTOR = 0xc4ceb9fe1a85ec53ULL;

// A quad's rows of marks are one to three squares long, where a vectorised loop's set-up costs more than the squares.
#if defined(__clang__)
#define SHORT_LOOP _Pragma("clang loop vectorize(disable) interleave(disable)")
#else
#define SHORT_LOOP
#endif

// The overlap grid's rows under a quad are short (a 32-pixel picture covers 5 squares of 8 pixels a row), where the
// compiler's vectorised loops spend more on their set-up and their ends than on the squares: these read and fill a
// step of squares at a time, and a row's last step overlaps the ones before instead of ending square by square. While
// the list holds at most 2^15 batches, as every frame does, a square takes 16 bits and a step is eight squares: a row
// of up to eight is read in one step, masked past its end (the grid's padding holds what lies beyond its last row),
// and filled in two stores of four that overlap. From 2^15 batches on the grid takes 32 bits a square (`widen`), read
// and filled four at a time.
#if defined(__SSE2__)
/// The greater of each pair of squares: below 2^15 batches as signed halves, else as words, where the batch numbers
/// lie below 2^31 and a signed comparison is an unsigned one.
__m128i greaterSquares(const uint16_t*, __m128i a, __m128i b) {
    return _mm_max_epi16(a, b);
}

__m128i greaterSquares(const uint32_t*, __m128i a, __m128i b) {
    const __m128i aIsGreater = _mm_cmpgt_epi32(a, b);
    return _mm_or_si128(_mm_and_si128(aIsGreater, a), _mm_andnot_si128(aIsGreater, b));
}

/// Every bit of the first `columns` lanes of a step of squares.
__m128i firstLanesOf(const uint16_t*, int columns) {
    return _mm_cmpgt_epi16(_mm_set1_epi16(static_cast<int16_t>(columns)), _mm_setr_epi16(0, 1, 2, 3, 4, 5, 6, 7));
}

__m128i firstLanesOf(const uint32_t*, int columns) {
    return _mm_cmpgt_epi32(_mm_set1_epi32(columns), _mm_setr_epi32(0, 1, 2, 3));
}

template <typename Square>
__m128i load(const Square* squares) {
    return _mm_loadu_si128(reinterpret_cast<const __m128i*>(squares));
}

template <typename Square>
void store(Square* squares, __m128i step) {
    _mm_storeu_si128(reinterpret_cast<__m128i*>(squares), step);
}

/// Four squares: of 16 bits, in the low half.
__m128i loadFour(const uint16_t* squares) {
    return _mm_loadl_epi64(reinterpret_cast<const __m128i*>(squares));
}

__m128i loadFour(const uint32_t* squares) {
    return load(squares);
}

void storeFour(uint16_t* squares, __m128i four) {
    _mm_storel_epi64(reinterpret_cast<__m128i*>(squares), four);
}

void storeFour(uint32_t* squares, __m128i four) {
    store(squares, four);
}
#endif

/// The squares past the last that each grid holds, so that a row's step may be read from any square of it; and the
/// keys past the last batch, for batchFor's step of four.
constexpr size_t NARROW_PADDING = 7;
constexpr size_t WIDE_PADDING = 3;
constexpr size_t KEY_PADDING = 3;
/// While the list holds at most so many batches, their numbers lie below 2^15: the grid takes 16 bits a square, which
/// compare as signed halves.
constexpr uint32_t MOST_NARROW_BATCHES = 1u << 15;

/// The last batch drawn in any of the `columns` squares of each row from `first` to `last`.
template <typename Square>
uint32_t topBatchAmong(const Square* grid, size_t first, size_t last, int columns, size_t stride) {
#if defined(__SSE2__)
    constexpr int STEP = sizeof(__m128i) / sizeof(Square);
    const auto most = [grid](__m128i a, __m128i b) { return greaterSquares(grid, a, b); };
    __m128i top = _mm_setzero_si128();
    if (columns <= STEP) {
        const __m128i lanes = firstLanesOf(grid, columns);
        for (size_t row = first; row <= last; row += stride) top = most(top, _mm_and_si128(lanes, load(grid + row)));
    } else {
        for (size_t row = first; row <= last; row += stride) {
            const Square* const squares = grid + row;
            for (int i = 0; i < columns - STEP; i += STEP) top = most(top, load(squares + i));
            top = most(top, load(squares + columns - STEP));
        }
    }
    top = most(top, _mm_shuffle_epi32(top, _MM_SHUFFLE(1, 0, 3, 2)));
    top = most(top, _mm_shuffle_epi32(top, _MM_SHUFFLE(2, 3, 0, 1)));
    if constexpr (STEP == 8) {
        top = most(top, _mm_shufflelo_epi16(top, _MM_SHUFFLE(2, 3, 0, 1)));
        return static_cast<uint32_t>(_mm_extract_epi16(top, 0));
    } else {
        return static_cast<uint32_t>(_mm_cvtsi128_si32(top));
    }
#else
    uint32_t top = 0;
    for (size_t row = first; row <= last; row += stride)
        top = std::max<uint32_t>(top, *std::max_element(grid + row, grid + row + columns));
    return top;
#endif
}

/// Gives `batch` to the `columns` squares of each row from `first` to `last`.
template <typename Square>
void fillGrid(Square* grid, size_t first, size_t last, int columns, size_t stride, uint32_t batch) {
#if defined(__SSE2__)
    constexpr int STEP = sizeof(__m128i) / sizeof(Square);
    const __m128i step =
        STEP == 8 ? _mm_set1_epi16(static_cast<int16_t>(batch)) : _mm_set1_epi32(static_cast<int>(batch));
    if (columns < 4) {
        const __m128i lanes = firstLanesOf(grid, columns), ours = _mm_and_si128(lanes, step);
        for (size_t row = first; row <= last; row += stride)
            storeFour(grid + row, _mm_or_si128(ours, _mm_andnot_si128(lanes, loadFour(grid + row))));
    } else if (STEP == 8 && columns <= 8) {
        for (size_t row = first; row <= last; row += stride) {
            storeFour(grid + row, step);
            storeFour(grid + row + columns - 4, step);
        }
    } else {
        for (size_t row = first; row <= last; row += stride) {
            Square* const squares = grid + row;
            for (int i = 0; i < columns - STEP; i += STEP) store(squares + i, step);
            store(squares + columns - STEP, step);
        }
    }
#else
    for (size_t row = first; row <= last; row += stride) std::fill_n(grid + row, columns, static_cast<Square>(batch));
#endif
}

uint64_t mix(uint64_t digest, uint64_t value) {
    digest ^= value + 0x9e3779b97f4a7c15ULL + (digest << 6) + (digest >> 2);
    return digest * 0xff51afd7ed558ccdULL;
}

/// Both halves of the whole product of two words, folded into one.
uint64_t folded(uint64_t a, uint64_t b) {
    const unsigned __int128 product = static_cast<unsigned __int128>(a) * b;
    return static_cast<uint64_t>(product) ^ static_cast<uint64_t>(product >> 64);
}

/// Every frame folds each of its quads into the squares that it touches, so this must cost little: the words are
/// taken in pairs, each word with a key of its place, and the pairs' products, which do not wait for each other, are
/// added up and mixed once. The material's pairs are added up once, when its batch is made, and the quad's to them.
constexpr size_t QUAD_WORDS = sizeof(Quad) / sizeof(uint64_t);
static_assert(sizeof(Quad) % sizeof(uint64_t) == 0 && QUAD_WORDS % 2 == 0);
constexpr size_t MATERIAL_WORDS = 4;
constexpr std::array<uint64_t, QUAD_WORDS + MATERIAL_WORDS> KEYS{
    0x9e3779b97f4a7c15, 0xbf58476d1ce4e5b9, 0x94d049bb133111eb, 0xc2b2ae3d27d4eb4f, 0x165667b19e3779f9,
    0xd6e8feb86659fd93, 0xff51afd7ed558ccd, 0xc4ceb9fe1a85ec53, 0x27d4eb2f165667c5, 0x85ebca77c2b2ae63,
    0xa0761d6478bd642f, 0xe7037ed1a0b428db, 0x8ebc6af09c88c6e3, 0x589965cc75374cc3};

uint64_t sumOf(const Material& material) {
    const PixelRect& clip = material.clip;
    const std::array<uint64_t, MATERIAL_WORDS> words{material.textureId,
                                                     (uint64_t{material.grey} << 1) | uint64_t{material.additive},
                                                     (uint64_t(uint32_t(clip.x)) << 32) | uint32_t(clip.y),
                                                     (uint64_t(uint32_t(clip.width)) << 32) | uint32_t(clip.height)};
    uint64_t sum = 0;
    for (size_t i = 0; i < words.size(); i += 2)
        sum += folded(words[i] ^ KEYS[QUAD_WORDS + i], words[i + 1] ^ KEYS[QUAD_WORDS + i + 1]);
    return sum;
}

/// `materialSum` is the quad's material's, from sumOf.
uint64_t digestOf(const Quad& quad, uint64_t materialSum) {
    std::array<uint64_t, QUAD_WORDS> words{};
    std::memcpy(words.data(), quad.data(), sizeof(Quad));
    uint64_t sum = materialSum;
    for (size_t i = 0; i < words.size(); i += 2) sum += folded(words[i] ^ KEYS[i], words[i + 1] ^ KEYS[i + 1]);
    return mix(sum, KEYS.size());
}

/// Whether upright bounds reach a region, their edges on its edges too.
bool boundsCross(float left, float top, float right, float bottom, const PixelRect& region) {
    return right >= static_cast<float>(region.x) && left <= static_cast<float>(region.x + region.width) &&
           bottom >= static_cast<float>(region.y) && top <= static_cast<float>(region.y + region.height);
}

}  // namespace

bool DrawList::Layout::crosses(const Quad& quad, const PixelRect& region) {
    const auto& [a, b, c, d] = quad;
    const float left = std::min(std::min(a.x, b.x), std::min(c.x, d.x));
    const float right = std::max(std::max(a.x, b.x), std::max(c.x, d.x));
    const float top = std::min(std::min(a.y, b.y), std::min(c.y, d.y));
    const float bottom = std::max(std::max(a.y, b.y), std::max(c.y, d.y));
    return boundsCross(left, top, right, bottom, region);
}

PixelRect toPixels(const Rect& rect) {
    const auto nearest = [](float value) {
        constexpr float LIMIT = 1e6f;
        return static_cast<int>(std::lround(std::fmin(std::fmax(value, -LIMIT), LIMIT)));
    };
    const int x = nearest(rect.x), y = nearest(rect.y);
    return {x, y, nearest(rect.right()) - x, nearest(rect.top()) - y};
}

void DrawList::Layout::reset(int width, int height) {
    // Squares of 8 pixels on a screen 720 high: on a coarser grid, figures that stand close seem to overlap and
    // split their pages' batches; on a finer one, filling the squares costs more than the calls it saves.
    constexpr unsigned MOST_ROWS = 128;
    // A batch keeps room for twice the quads that it held when the list was last filled: the room that a crowd took,
    // or that another material took in the same place of the list, is given back rather than kept for every frame.
    // What a batch gives back is spare until the list is filled, for a batch that outgrows its own room meanwhile:
    // in a crowd the same materials fall in other places of the list from frame to frame, and the room that one
    // place gives back, another needs. The rest of a batch's room waits for the batch of its material that the new
    // fill makes near its place (`keptRoomFor`).
    constexpr size_t LEAST_KEPT_QUADS = 256;
    spareRooms_.clear();
    // Of a fill that was reset before it was filled, what no batch took goes now.
    for (KeptRoom& room : keptRooms_) room = {};
    keptRooms_.resize(batches_.size());
    for (size_t index = 0; index < batches_.size(); ++index) {
        Batch& batch = batches_[index];
        KeptRoom& room = keptRooms_[index];
        const size_t held = index < used_ ? batch.quads.size() : 0;
        const size_t kept = std::max(2 * held, LEAST_KEPT_QUADS);
        if (batch.quads.capacity() > kept) {
            std::vector<Quad> fitting;
            fitting.reserve(held);
            batch.quads.swap(fitting);
            fitting.clear();
            spareRooms_.push_back(std::move(fitting));
        }
        batch.quads.clear();
        batch.digests.clear();
        room.quads.swap(batch.quads);
        room.digests.swap(batch.digests);
        room.material = batch.material;
        room.taken = false;
    }
    width_ = width;
    height_ = height;
    used_ = 0;
    leftOut_.clear();
    squareShift_ = std::max(2, static_cast<int>(std::bit_width(static_cast<unsigned>(height) / MOST_ROWS)));
    columns_ = (width >> squareShift_) + 1;
    topBatch_.assign(static_cast<size_t>(columns_) * ((height >> squareShift_) + 1) + NARROW_PADDING, 0);
    wide_ = false;
    wideTopBatch_ = {};
    markColumns_ = (width >> MARK_SHIFT) + 1;
    marks_.assign(static_cast<size_t>(markColumns_) * ((height >> MARK_SHIFT) + 1), 0);
}

std::optional<DrawList::Layout::Reach> DrawList::Layout::reachOf(const Quad& quad, const PixelRect& clip) {
#if defined(__SSE2__)
    // Each corner's x and y side by side, both bounds at once. _mm_min_ps(b, a) is std::min(a, b) to the bit, and
    // _mm_max_ps(b, a) std::max(a, b).
    const auto corner = [](const Vertex& vertex) {
        return _mm_castpd_ps(_mm_load_sd(reinterpret_cast<const double*>(&vertex.x)));
    };
    const __m128 a = corner(quad[0]), b = corner(quad[1]), c = corner(quad[2]), d = corner(quad[3]);
    const __m128 least = _mm_max_ps(_mm_setr_ps(static_cast<float>(clip.x), static_cast<float>(clip.y), 0, 0),
                                    _mm_min_ps(_mm_min_ps(d, c), _mm_min_ps(b, a)));
    const __m128 most =
        _mm_min_ps(_mm_setr_ps(static_cast<float>(clip.x + clip.width), static_cast<float>(clip.y + clip.height), 0, 0),
                   _mm_max_ps(_mm_max_ps(d, c), _mm_max_ps(b, a)));
    if ((_mm_movemask_ps(_mm_cmpge_ps(least, most)) & 3) != 0) return {};
    Reach reach;
    _mm_storeu_ps(&reach.left, _mm_shuffle_ps(least, most, _MM_SHUFFLE(1, 0, 1, 0)));
    return reach;
#else
    const auto& [a, b, c, d] = quad;
    const float left = std::max(std::min(std::min(a.x, b.x), std::min(c.x, d.x)), static_cast<float>(clip.x));
    const float top = std::max(std::min(std::min(a.y, b.y), std::min(c.y, d.y)), static_cast<float>(clip.y));
    const float right = std::min<float>(std::max(std::max(a.x, b.x), std::max(c.x, d.x)), clip.x + clip.width);
    const float bottom = std::min<float>(std::max(std::max(a.y, b.y), std::max(c.y, d.y)), clip.y + clip.height);
    if (left >= right || top >= bottom) return {};
    return Reach{left, top, right, bottom};
#endif
}

std::optional<uint64_t> DrawList::Layout::add(const Quad& quad, const Material& material) {
    const auto reach = reachOf(quad, material.clip);
    if (!reach) return {};
    uint64_t digest = 0;
    place(quad, material, *reach, [&](const Batch& batch) { return digest = digestOf(quad, batch.materialSum); });
    return digest;
}

void DrawList::Layout::add(const Quad& quad, const Material& material, uint64_t digest) {
    if (const auto reach = reachOf(quad, material.clip)) place(quad, material, *reach, digest);
}

uint32_t DrawList::Layout::place(const Quad& quad, const Material& material, const Reach& reach, uint64_t digest) {
    return place(quad, material, reach, [digest](const Batch&) { return digest; });
}

DrawList::Layout::Pixels DrawList::Layout::pixelsOf(const Reach& reach) {
#if defined(__SSE2__)
    // Within the list every bound lies between nought and 2^31, where _mm_cvttps_epi32 is static_cast<int>.
    Pixels pixels;
    _mm_storeu_si128(reinterpret_cast<__m128i*>(&pixels.left), _mm_cvttps_epi32(_mm_loadu_ps(&reach.left)));
    return pixels;
#else
    return {static_cast<int>(reach.left), static_cast<int>(reach.top), static_cast<int>(reach.right),
            static_cast<int>(reach.bottom)};
#endif
}

uint32_t DrawList::Layout::topBatchIn(int first, int last, int columns) const {
    const auto from = static_cast<size_t>(first), to = static_cast<size_t>(last);
    const auto stride = static_cast<size_t>(columns_);
    return wide_ ? topBatchAmong(wideTopBatch_.data(), from, to, columns, stride)
                 : topBatchAmong(topBatch_.data(), from, to, columns, stride);
}

void DrawList::Layout::fillSquares(int first, int last, int columns, uint32_t batch) {
    const auto from = static_cast<size_t>(first), to = static_cast<size_t>(last);
    const auto stride = static_cast<size_t>(columns_);
    if (wide_) {
        fillGrid(wideTopBatch_.data(), from, to, columns, stride, batch);
    } else {
        fillGrid(topBatch_.data(), from, to, columns, stride, batch);
    }
}

void DrawList::Layout::raiseSquares(int first, int last, int columns, uint32_t batch) {
    const auto raise = [&](auto* grid) {
        for (int row = first; row <= last; row += columns_) {
            for (int column = 0; column < columns; ++column) {
                auto& square = grid[row + column];
                square = std::max<std::remove_reference_t<decltype(square)>>(square, batch);
            }
        }
    };
    if (wide_) {
        raise(wideTopBatch_.data());
    } else {
        raise(topBatch_.data());
    }
}

template <typename DigestOf>
uint32_t DrawList::Layout::place(const Quad& quad, const Material& material, const Reach& reach, DigestOf digestOf) {
    const Pixels pixels = pixelsOf(reach);
    const int left = pixels.left >> squareShift_;
    const int columns = (pixels.right >> squareShift_) - left + 1;
    const int first = (pixels.top >> squareShift_) * columns_ + left;
    const int last = (pixels.bottom >> squareShift_) * columns_ + left;
    uint32_t index = batchFor(material, topBatchIn(first, last, columns));
    if (index == used_) index = newBatch(material);
    // The grid's squares are filled and the batch's bounds widened at once, which frees their registers for the digest.
    if (index != 0) fillSquares(first, last, columns, index);
    Batch& batch = batches_[index];
    Reach& bounds = batch.bounds;
    bounds = {std::min(bounds.left, reach.left), std::min(bounds.top, reach.top), std::max(bounds.right, reach.right),
              std::max(bounds.bottom, reach.bottom)};
    const uint64_t digest = digestOf(batch);
    if (batch.quads.size() == batch.quads.capacity()) outgrow(batch.quads, batch.quads.size() + 1);
    batch.quads.push_back(quad);
    batch.digests.push_back(digest);
    mark(digest, pixels);
    return index;
}

void DrawList::Layout::widen() {
    wideTopBatch_.assign(topBatch_.begin(), topBatch_.end() - NARROW_PADDING);
    wideTopBatch_.resize(wideTopBatch_.size() + WIDE_PADDING);
    wide_ = true;
}

bool DrawList::Layout::reaches(const Reach& bounds, const PixelRect& region) {
    // Every pixel that a quad of the batch may set lies within a pixel and more of its reach, and so do those that a
    // region drawn again looks at round it.
    constexpr float ROUND = 2;
    return boundsCross(bounds.left - ROUND, bounds.top - ROUND, bounds.right + ROUND, bounds.bottom + ROUND, region);
}

template <typename Each>
void DrawList::Layout::forEachMarked(const Pixels& pixels, Each each) {
    // The squares of every pixel that the quad may touch: those of its bounds' edges too. A bound lies within the
    // list, and so its square within the marks.
    const int left = pixels.left >> MARK_SHIFT, right = pixels.right >> MARK_SHIFT;
    const int bottom = pixels.bottom >> MARK_SHIFT;
    for (int row = pixels.top >> MARK_SHIFT; row <= bottom; ++row) {
        const size_t line = static_cast<size_t>(row) * markColumns_;
        SHORT_LOOP
        for (int column = left; column <= right; ++column) each(line + column);
    }
}

void DrawList::Layout::mark(uint64_t digest, const Pixels& pixels) {
    const auto fold = [digest](uint64_t& square) { square = square * MARK_FACTOR + digest; };
    // A picture of up to 32 pixels lies on one or two squares each way, which take no loop: each square is folded
    // once whatever the order, as the loop folds it.
    const int left = pixels.left >> MARK_SHIFT, top = pixels.top >> MARK_SHIFT;
    const int across = (pixels.right >> MARK_SHIFT) - left, down = (pixels.bottom >> MARK_SHIFT) - top;
    if ((across | down) <= 1) {
        uint64_t* const first = marks_.data() + static_cast<size_t>(top) * markColumns_ + left;
        fold(first[0]);
        if (across != 0) fold(first[1]);
        if (down != 0) {
            uint64_t* const below = first + markColumns_;
            fold(below[0]);
            if (across != 0) fold(below[1]);
        }
        return;
    }
    uint64_t* const marks = marks_.data();
    forEachMarked(pixels, [&](size_t at) { fold(marks[at]); });
}

namespace {

/// A row of squares that a batch of a run covers: its batch, its row and its first and last column.
struct Covered {
    uint32_t batch = 0;
    int row = 0, left = 0, right = 0;
};

/// Orders the rows covered by their batch, then their row, then their first column, as sorting them would; rows of
/// the same three keep their order, which leaves the stretches joined from them the same whatever their last columns.
/// One counting pass for each byte that each key uses, the first column's lowest byte first and the batch's highest
/// last: a run of a tree of 5,000 pictures covers 25,000 rows, which three or four passes order for less than a sort
/// by comparison.
void sortCovered(std::vector<Covered>& covered, std::vector<Covered>& scratch, uint32_t batches, int rows,
                 int columns) {
    scratch.resize(covered.size());
    const auto pass = [&](auto keyOf, int shift) {
        std::array<uint32_t, 257> starts{};
        for (const Covered& each : covered) ++starts[((keyOf(each) >> shift) & 0xff) + 1];
        for (size_t digit = 1; digit < starts.size(); ++digit) starts[digit] += starts[digit - 1];
        for (const Covered& each : covered) scratch[starts[(keyOf(each) >> shift) & 0xff]++] = each;
        covered.swap(scratch);
    };
    const auto byKey = [&](auto keyOf, uint32_t most) {
        for (int shift = 0; shift < 32 && (most >> shift) != 0; shift += 8) pass(keyOf, shift);
    };
    byKey([](const Covered& each) { return static_cast<uint32_t>(each.left); }, static_cast<uint32_t>(columns - 1));
    byKey([](const Covered& each) { return static_cast<uint32_t>(each.row); }, static_cast<uint32_t>(rows - 1));
    byKey([](const Covered& each) { return each.batch; }, batches - 1);
}

}  // namespace

DrawList::Run DrawList::Layout::runOf(std::span<const Piece> pieces) const {
    // The pieces placed in a list of their own, with the squares that each of the run's batches covers and the factor
    // by which each square's mark is multiplied. They are kept from run to run, and only what a run touched is
    // cleared.
    thread_local Layout alone;
    thread_local std::vector<uint64_t> factors;
    thread_local std::vector<Covered> covered, sorting;
    if (alone.width_ != width_ || alone.height_ != height_) {
        alone.reset(width_, height_);
        factors.assign(alone.marks_.size(), 1);
    }
    alone.used_ = 0;
    covered.clear();
    const auto square = [this](int pixel) { return pixel >> squareShift_; };
    std::optional<Reach> bounds;
    for (const auto& [quad, material, digest] : pieces) {
        const auto reach = reachOf(quad, material.clip);
        if (!reach) continue;
        const uint32_t batch = alone.place(quad, material, *reach, digest);
        const Pixels pixels = pixelsOf(*reach);
        for (int row = square(pixels.top); row <= square(pixels.bottom); ++row)
            covered.push_back({batch, row, square(pixels.left), square(pixels.right)});
        alone.forEachMarked(pixels, [&](size_t at) { factors[at] *= MARK_FACTOR; });
        bounds = !bounds ? *reach
                         : Reach{std::min(bounds->left, reach->left), std::min(bounds->top, reach->top),
                                 std::max(bounds->right, reach->right), std::max(bounds->bottom, reach->bottom)};
    }
    Run run;
    run.width_ = width_;
    run.height_ = height_;
    run.batches_.assign(alone.batches_.begin(), alone.batches_.begin() + alone.used_);
    if (!bounds) return run;
    // Each batch's squares as the rows' stretches that its quads cover together, batch after batch.
    sortCovered(covered, sorting, static_cast<uint32_t>(alone.used_), (height_ >> squareShift_) + 1, columns_);
    for (size_t at = 0; at < covered.size();) {
        const auto [batch, row, left, reaches] = covered[at];
        int right = reaches;
        size_t next = at + 1;
        for (; next < covered.size() && covered[next].batch == batch && covered[next].row == row &&
               covered[next].left <= right + 1;
             ++next)
            right = std::max(right, covered[next].right);
        run.squares_.push_back(
            {static_cast<uint32_t>(row * columns_ + left), static_cast<uint32_t>(right - left + 1), batch});
        at = next;
    }
    alone.forEachMarked(pixelsOf(*bounds), [&](size_t at) {
        if (factors[at] != 1) run.marks_.push_back({static_cast<uint32_t>(at), factors[at], alone.marks_[at]});
    });
    if (alone.wide_) {
        alone.topBatch_.assign(alone.topBatch_.size(), 0);
        alone.wide_ = false;
        alone.wideTopBatch_ = {};
    } else {
        for (const auto& [first, count, batch] : run.squares_) std::fill_n(alone.topBatch_.data() + first, count, 0);
    }
    for (const Run::Marked& marked : run.marks_) factors[marked.at] = 1, alone.marks_[marked.at] = 0;
    return run;
}

void DrawList::Layout::add(const Run& run) {
    if (run.width_ != width_ || run.height_ != height_) throw std::logic_error("a run of a list of another size");
    // Each of the run's batches, in their order, is placed as one quad over the squares that it covers would be: it
    // joins the first batch of its picture from the last one drawn under it on, and those squares are written with
    // it. A batch of the run that lies over another of the run thus comes after it, and one that lies apart from what
    // came before it joins the batches drawn earlier, as its quads would one by one. The squares are read and written
    // once a batch, not under each quad.
    auto squares = run.squares_.begin();
    for (uint32_t batch = 0; batch < run.batches_.size(); ++batch) {
        const auto end = std::find_if(squares, run.squares_.end(),
                                      [batch](const Run::Squares& covered) { return covered.batch != batch; });
        uint32_t earliest = 0;
        for (auto at = squares; at != end; ++at)
            earliest = std::max(earliest, topBatchIn(static_cast<int>(at->first), static_cast<int>(at->first),
                                                     static_cast<int>(at->count)));
        const Batch& from = run.batches_[batch];
        uint32_t index = batchFor(from.material, earliest);
        if (index == used_ && !from.quads.empty())
            index = earlierBatchFor(from.material, from.bounds, earliest).value_or(used_);
        if (index == used_) index = newBatch(from.material);
        Batch& into = batches_[index];
        if (into.quads.capacity() < into.quads.size() + from.quads.size())
            outgrow(into.quads, into.quads.size() + from.quads.size());
        into.quads.insert(into.quads.end(), from.quads.begin(), from.quads.end());
        into.digests.insert(into.digests.end(), from.digests.begin(), from.digests.end());
        into.bounds = {std::min(into.bounds.left, from.bounds.left), std::min(into.bounds.top, from.bounds.top),
                       std::max(into.bounds.right, from.bounds.right),
                       std::max(into.bounds.bottom, from.bounds.bottom)};
        // A batch joined before the last one drawn under the run's squares leaves that one in them.
        for (auto at = squares; at != end && index != 0; ++at) {
            const auto square = static_cast<int>(at->first), count = static_cast<int>(at->count);
            if (index >= earliest) {
                fillSquares(square, square, count, index);
            } else {
                raiseSquares(square, square, count, index);
            }
        }
        squares = end;
    }
    uint64_t* const marks = marks_.data();
    for (const auto& [at, factor, folded] : run.marks_) marks[at] = marks[at] * factor + folded;
}

namespace {

#if defined(__SSE2__)
/// Material's ==, its 34 bytes compared at once: the picture, its number and the clip in two steps of 16, then both
/// flags, which lie side by side after them with no padding between.
static_assert(std::is_standard_layout_v<Material> && offsetof(Material, clip) + sizeof(PixelRect) == 32 &&
              offsetof(Material, grey) == 32 && offsetof(Material, additive) == 33);
bool sameMaterial(const Material& a, const Material& b) {
    const auto* const x = reinterpret_cast<const std::byte*>(&a);
    const auto* const y = reinterpret_cast<const std::byte*>(&b);
    const auto half = [](const std::byte* at) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(at)); };
    const __m128i same = _mm_and_si128(_mm_cmpeq_epi8(half(x), half(y)), _mm_cmpeq_epi8(half(x + 16), half(y + 16)));
    uint16_t flagsOfA = 0, flagsOfB = 0;
    std::memcpy(&flagsOfA, x + 32, sizeof flagsOfA);
    std::memcpy(&flagsOfB, y + 32, sizeof flagsOfB);
    return _mm_movemask_epi8(same) == 0xffff && flagsOfA == flagsOfB;
}
#else
bool sameMaterial(const Material& a, const Material& b) {
    return a == b;
}
#endif

}  // namespace

uint32_t DrawList::Layout::batchFor(const Material& material, uint32_t earliest) {
    const auto key = static_cast<uint32_t>(material.textureId);
#if defined(__SSE2__)
    // Four batches' keys at a step; a key of the material's is a batch of it only if the whole material is the same.
    // The lanes past the last batch hold the keys of the list's last fill: a key found there ends the walk, which
    // costs less than masking them at every step.
    const __m128i wanted = _mm_set1_epi32(static_cast<int>(key));
    for (uint32_t from = earliest; from < used_; from += 4) {
        auto same = static_cast<unsigned>(_mm_movemask_ps(_mm_castsi128_ps(
            _mm_cmpeq_epi32(wanted, _mm_loadu_si128(reinterpret_cast<const __m128i*>(textureKeys_.data() + from))))));
        for (; same != 0; same &= same - 1) {
            const uint32_t index = from + static_cast<uint32_t>(std::countr_zero(same));
            if (index >= used_) return used_;
            if (sameMaterial(batches_[index].material, material)) return index;
        }
    }
#else
    for (uint32_t index = earliest; index < used_; ++index) {
        if (textureKeys_[index] == key && batches_[index].material == material) return index;
    }
#endif
    return used_;
}

std::optional<uint32_t> DrawList::Layout::earlierBatchFor(const Material& material, const Reach& reach,
                                                          uint32_t top) const {
    // So many batches back at most, and so many of their quads looked at: this runs only where a run's batch would be
    // made, a few score times a frame.
    constexpr uint32_t MOST_PASSED = 8;
    constexpr size_t MOST_TESTED = 64;
    // Every pixel that something of this reach may set lies within a pixel and more of it.
    const auto mayTouch = [](const Reach& of) {
        return Pixels{static_cast<int>(std::floor(of.left)) - 1, static_cast<int>(std::floor(of.top)) - 1,
                      static_cast<int>(std::floor(of.right)) + 1, static_cast<int>(std::floor(of.bottom)) + 1};
    };
    const auto meet = [](const Pixels& a, const Pixels& b) {
        return a.left <= b.right && b.left <= a.right && a.top <= b.bottom && b.top <= a.bottom;
    };
    if (top >= used_) return {};
    const Pixels mine = mayTouch(reach);
    size_t tested = 0;
    for (uint32_t index = top + 1; index-- > 0 && top - index < MOST_PASSED;) {
        const Batch& batch = batches_[index];
        if (sameMaterial(batch.material, material)) return index;
        if (batch.quads.empty() || !meet(mayTouch(batch.bounds), mine)) continue;
        tested += batch.quads.size();
        if (tested > MOST_TESTED) return {};
        for (const Quad& quad : batch.quads) {
            const auto theirs = reachOf(quad, batch.material.clip);
            if (theirs && meet(mayTouch(*theirs), mine)) return {};
        }
    }
    return {};
}

void DrawList::Layout::outgrow(std::vector<Quad>& quads, size_t wanted) {
    // The smallest spare room that holds twice what is wanted, as the vector would grow.
    const auto fits = [&](const std::vector<Quad>& room) { return room.capacity() >= 2 * wanted; };
    auto best = spareRooms_.end();
    for (auto room = spareRooms_.begin(); room != spareRooms_.end(); ++room) {
        if (fits(*room) && (best == spareRooms_.end() || room->capacity() < best->capacity())) best = room;
    }
    if (best == spareRooms_.end()) return;
    best->assign(quads.begin(), quads.end());
    quads.swap(*best);
    // The room left is spare in its turn, for a smaller batch.
    best->clear();
}

uint32_t DrawList::Layout::newBatch(const Material& material) {
    if (used_ == MOST_NARROW_BATCHES) widen();
    if (used_ == batches_.size()) {
        batches_.emplace_back();
        textureKeys_.resize(batches_.size() + KEY_PADDING);
    }
    textureKeys_[used_] = static_cast<uint32_t>(material.textureId);
    if (KeptRoom* room = keptRoomFor(material, used_)) {
        batches_[used_].quads.swap(room->quads);
        batches_[used_].digests.swap(room->digests);
        room->taken = true;
    }
    batches_[used_].material = material;
    batches_[used_].materialSum = sumOf(material);
    batches_[used_].quads.clear();
    batches_[used_].digests.clear();
    batches_[used_].bounds = NOWHERE;
    return used_++;
}

DrawList::Layout::KeptRoom* DrawList::Layout::keptRoomFor(const Material& material, uint32_t place) {
    // Far enough for the pictures that a few lines of text bring or take with them.
    constexpr uint32_t NEAR = 32;
    const auto rooms = static_cast<uint32_t>(keptRooms_.size());
    KeptRoom* samePicture = nullptr;
    for (uint32_t index = place > NEAR ? place - NEAR : 0; index < std::min(rooms, place + NEAR + 1); ++index) {
        KeptRoom& room = keptRooms_[index];
        if (room.taken || room.material.textureId != material.textureId) continue;
        if (room.material == material) return &room;
        // Of a panel that slides in, whose clip moves with it.
        if (!samePicture) samePicture = &room;
    }
    // A batch of a picture new here takes no room that another batch may want: it grows into what is spare.
    return samePicture;
}

void DrawList::Layout::filled() {
    spareRooms_.clear();
    for (KeptRoom& room : keptRooms_) room = {};
}

bool DrawList::Layout::looksLike(const Layout& other) const {
    // Not the batches: a run added in one step lies in batches of its own, where its quads added one by one may have
    // joined those before them, and the picture is the same.
    return width_ == other.width_ && height_ == other.height_ && marks_ == other.marks_;
}

int DrawList::Layout::getQuadCount() const {
    size_t count = 0;
    for (const Batch& batch : std::span(batches_).first(used_)) count += batch.quads.size();
    return static_cast<int>(count);
}

DrawList::DrawList() : layout_(std::make_unique<Layout>()) {}
DrawList::DrawList(DrawList&&) noexcept = default;
DrawList& DrawList::operator=(DrawList&&) noexcept = default;
DrawList::~DrawList() = default;

void DrawList::reset(int width, int height) {
    layout_->reset(width, height);
    width_ = width;
    height_ = height;
}

void DrawList::filled() {
    layout_->filled();
}

std::optional<uint64_t> DrawList::add(const Quad& quad, const Material& material) {
    return layout_->add(quad, material);
}

void DrawList::add(const Quad& quad, const Material& material, uint64_t digest) {
    layout_->add(quad, material, digest);
}

std::unique_ptr<DrawList::Run> DrawList::runOf(std::span<const Piece> pieces) const {
    return std::make_unique<Run>(layout_->runOf(pieces));
}

void DrawList::add(const Run& run) {
    layout_->add(run);
}

void DrawList::submit(Canvas& canvas) const {
    layout_->submit(canvas);
}

void DrawList::submit(Canvas& canvas, const PixelRect& region) const {
    layout_->submit(canvas, region);
}

void DrawList::submit(const Run& run, Canvas& canvas, const PixelRect& region) const {
    layout_->submit(run, canvas, region);
}

void DrawList::upload(Canvas& canvas) const {
    layout_->upload(canvas);
}

std::vector<Texture*> DrawList::findUndecoded(const Canvas& canvas) const {
    return layout_->findUndecoded(canvas);
}

void DrawList::decodeInBackground(std::function<void()> ready) {
    layout_->whenDecoded_ = std::move(ready);
}

int DrawList::getLeftOutCount() const {
    return static_cast<int>(layout_->leftOut_.size());
}

std::optional<std::vector<PixelRect>> DrawList::changedRegions(const DrawList& before, double mostShare) const {
    return layout_->changedRegions(*before.layout_, mostShare);
}

bool DrawList::looksLike(const DrawList& other) const {
    return layout_->looksLike(*other.layout_);
}

int DrawList::getBatchCount() const {
    return static_cast<int>(layout_->used_);
}

int DrawList::getQuadCount() const {
    return layout_->getQuadCount();
}
