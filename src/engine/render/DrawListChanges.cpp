#include "engine/render/DrawListLayout.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstddef>
#include <limits>
#include <span>
#include <utility>

// Where two frames of a list differ: the squares whose marks changed, joined into a few regions, each narrowed to
// round the quads that only one of the frames has.

namespace {

/// Beyond so many changed runs, joining them pair by pair costs more than the drawing it saves: their bounds are drawn.
constexpr size_t MOST_JOINED_REGIONS = 64;

/// Joins the two regions whose bounds take in the least that neither held, again and again until at most `most` are
/// left; a region that lies wholly in the joined bounds goes into them. Figures that turn all over the screen thus
/// redraw a few boxes round groups of them rather than the bounds of all.
void joinClosest(std::vector<PixelRect>& regions, size_t most) {
    if (regions.size() <= most) return;
    // What joining each pair adds is kept from one join to the next, by a number of each region that stays with it:
    // only the joined region's pairs are new. The joined region takes the number of the first of the pair.
    const size_t count = regions.size();
    const auto addedBy = [](const PixelRect& a, const PixelRect& b) {
        return areaOf(united(a, b)) - areaOf(a) - areaOf(b);
    };
    std::vector<int64_t> added(count * count);
    std::vector<size_t> numbers(count);
    for (size_t i = 0; i < count; ++i) {
        numbers[i] = i;
        for (size_t j = i + 1; j < count; ++j)
            added[i * count + j] = added[j * count + i] = addedBy(regions[i], regions[j]);
    }
    while (regions.size() > most) {
        size_t first = 0, second = 1;
        int64_t least = std::numeric_limits<int64_t>::max();
        for (size_t i = 0; i < regions.size(); ++i) {
            const int64_t* const row = added.data() + numbers[i] * count;
            for (size_t j = i + 1; j < regions.size(); ++j) {
                if (row[numbers[j]] < least) least = row[numbers[j]], first = i, second = j;
            }
        }
        const PixelRect joined = united(regions[first], regions[second]);
        const size_t number = numbers[first];
        size_t kept = 0;
        for (size_t i = 0; i < regions.size(); ++i) {
            if (intersection(regions[i], joined) == regions[i]) continue;
            regions[kept] = regions[i];
            numbers[kept++] = numbers[i];
        }
        regions.resize(kept);
        numbers.resize(kept);
        for (size_t i = 0; i < kept; ++i)
            added[number * count + numbers[i]] = added[numbers[i] * count + number] = addedBy(regions[i], joined);
        regions.push_back(joined);
        numbers.push_back(number);
    }
}

/// A quad that crosses a region drawn again, and the pixels of the region that it may set.
struct Crossing {
    uint64_t digest = 0;
    PixelRect pixels;
    /// Its place among the quads of its frame, in the order in which they are drawn.
    uint32_t order = 0;
    /// The region's place among the regions.
    uint8_t region = 0;
};

/// The quads of a frame that cross the regions, those of each region together in drawing order: where each region's
/// begins in `quads`, and one more for the end of the last.
struct CrossingByRegion {
    std::vector<Crossing> quads;
    std::vector<uint32_t> starts;

    std::span<const Crossing> of(size_t region) const {
        return std::span(quads).subspan(starts[region], starts[region + 1] - starts[region]);
    }
    /// Those of `found`, in drawing order, put together by region, in this room.
    void group(const std::vector<Crossing>& found, size_t regions) {
        starts.assign(regions + 1, 0);
        for (const Crossing& quad : found) ++starts[quad.region + 1];
        for (size_t i = 0; i < regions; ++i) starts[i + 1] += starts[i];
        quads.resize(found.size());
        for (const Crossing& quad : found) quads[starts[quad.region]++] = quad;
        // Each start has moved to the next one's: back by one place.
        for (size_t i = regions; i > 0; --i) starts[i] = starts[i - 1];
        starts[0] = 0;
    }
};

bool meet(const PixelRect& a, const PixelRect& b) {
    const PixelRect both = intersection(a, b);
    return both.width > 0 && both.height > 0;
}

/// The digests of the quads of a frame that cross any of the regions drawn again, each looked up in one step, with the
/// place of its quad in the frame's drawing order. A digest is that of a quad with its material, and whether a quad
/// crosses a region follows from the two alone: a quad of one frame that the other has crosses the same regions in
/// both, so the other's quads in all the regions together tell whether it has one in a region, and where it lies
/// there. One table for all the regions, rather than their digests sorted region by region.
class DigestSet {
public:
    struct Entry {
        uint64_t digest = 0;
        uint32_t order = 0;
        /// Whether the frame has more than one quad of the digest, as where the same picture lies twice in one place.
        bool several = false;
    };

    /// In the room of `slots`, which it keeps for the next table.
    DigestSet(std::span<const Crossing> found, std::vector<Entry>& slots) : slots_(slots) {
        // At most half full, so that a digest that is not held is told after a few steps.
        const int bits = std::bit_width(std::max<size_t>(2 * found.size(), 16) - 1);
        shift_ = 64 - bits;
        slots_.assign(size_t{1} << bits, {});
        for (const Crossing& quad : found) insert(quad);
    }

    const Entry* find(uint64_t digest) const {
        if (digest == EMPTY) return empty_ ? &*empty_ : nullptr;
        for (size_t at = slotOf(digest);; at = (at + 1) & (slots_.size() - 1)) {
            if (slots_[at].digest == digest) return &slots_[at];
            if (slots_[at].digest == EMPTY) return nullptr;
        }
    }

private:
    /// A free slot's digest; the entry of that digest is held aside.
    static constexpr uint64_t EMPTY = 0;

    /// The top bits of the digest mixed once more, which spread whatever bits the digests share.
    size_t slotOf(uint64_t digest) const { return static_cast<size_t>((digest * 0x9e3779b97f4a7c15ULL) >> shift_); }

    void insert(const Crossing& quad) {
        Entry* entry = nullptr;
        if (quad.digest == EMPTY) {
            if (!empty_) empty_ = Entry{EMPTY, quad.order};
            entry = &*empty_;
        } else {
            size_t at = slotOf(quad.digest);
            while (slots_[at].digest != EMPTY && slots_[at].digest != quad.digest) at = (at + 1) & (slots_.size() - 1);
            entry = &slots_[at];
            if (entry->digest == EMPTY) *entry = {quad.digest, quad.order};
        }
        // The same quad crosses several regions; another quad of the digest lies elsewhere in the drawing order.
        entry->several = entry->several || entry->order != quad.order;
    }

    std::vector<Entry>& slots_;
    std::optional<Entry> empty_;
    int shift_ = 0;
};

}  // namespace

/// The room in which a list finds what changed: the quads of each frame that cross the regions, in drawing order and
/// by region, and the two frames' tables of them. Kept from one frame to the next, so that a crowd's lists and tables,
/// which pass the size from which the allocator maps a block apart, are not mapped again and faulted in page by page
/// in every frame. One list for all the regions, not one for each: the regions differ from frame to frame, and a list
/// of each would grow, in turn, to the most that any region ever held.
struct DrawList::Layout::Search {
    std::vector<Crossing> nowFound, thenFound;
    CrossingByRegion now, then;
    std::vector<DigestSet::Entry> nowSlots, thenSlots;
};

DrawList::Layout::Layout() = default;
DrawList::Layout::~Layout() = default;

namespace {

/// Whether the quads that both frames have lie in the same order wherever two of them may set the same pixel: in
/// batches of their own, the quads of a tree added in one step lie after others that, painted one by one, they came
/// before in their batches, and the picture is the same. `nowHas` and `thenHas` are the frames' tables.
bool inTheSameOrderWhereTheyMeet(const std::vector<const Crossing*>& now, const std::vector<const Crossing*>& then,
                                 const DigestSet& nowHas, const DigestSet& thenHas) {
    if (now.size() != then.size()) return false;
    // Each quad of one frame at its place in the other's drawing order. Both lists hold only quads that the two frames
    // share, so of the same count they hold the same ones where every digest is that of one quad in each frame: its
    // place is the one that the other's table holds. The quads of a digest that either frame has several of (the same
    // picture drawn twice in one place) are matched in their order, sorted by digest.
    const auto several = [&](uint64_t digest) { return nowHas.find(digest)->several || thenHas.find(digest)->several; };
    std::vector<size_t> placeThen(now.size());
    std::vector<std::pair<uint64_t, size_t>> nowSeveral, thenSeveral;
    for (size_t j = 0; j < now.size(); ++j) {
        const uint64_t digest = now[j]->digest;
        if (several(digest)) {
            nowSeveral.emplace_back(digest, j);
        } else {
            placeThen[j] = thenHas.find(digest)->order;
        }
    }
    if (!nowSeveral.empty()) {
        for (const Crossing* quad : then) {
            if (several(quad->digest)) thenSeveral.emplace_back(quad->digest, quad->order);
        }
        if (nowSeveral.size() != thenSeveral.size()) return false;
        std::ranges::sort(nowSeveral);
        std::ranges::sort(thenSeveral);
        for (size_t i = 0; i < nowSeveral.size(); ++i) {
            if (nowSeveral[i].first != thenSeveral[i].first) return false;
            placeThen[nowSeveral[i].second] = thenSeveral[i].second;
        }
    }
    // A quad that came after every quad before it in the other frame too is out of order with none of them, and
    // the quads before it need not be looked at: where a tree's quads moved in the batches, most are so.
    size_t latest = 0;
    for (size_t j = 0; j < now.size(); ++j) {
        if (j == 0 || placeThen[j] > latest) {
            latest = placeThen[j];
            continue;
        }
        for (size_t i = 0; i < j; ++i) {
            if (placeThen[i] > placeThen[j] && meet(now[i]->pixels, now[j]->pixels)) return false;
        }
    }
    return true;
}

/// The part of a region drawn again where the quads that cross it in one frame and in the other may set other pixels:
/// round the quads that only one of them has, when those that both have lie in the same order where they meet.
/// Elsewhere in the region the same quads lie on a pixel in the same order in both, and so set it alike. `nowHas` and
/// `thenHas` hold the quads that cross any of the regions in each frame.
PixelRect whatDiffersIn(const PixelRect& region, std::span<const Crossing> now, std::span<const Crossing> then,
                        const DigestSet& nowHas, const DigestSet& thenHas) {
    std::optional<PixelRect> differs;
    // The quads, in drawing order, of one frame that the other has too.
    const auto shared = [&differs](std::span<const Crossing> quads, const DigestSet& others) {
        std::vector<const Crossing*> both;
        both.reserve(quads.size());
        for (const Crossing& quad : quads) {
            if (others.find(quad.digest)) {
                both.push_back(&quad);
            } else {
                differs = differs ? united(*differs, quad.pixels) : quad.pixels;
            }
        }
        return both;
    };
    const auto nowShared = shared(now, thenHas), thenShared = shared(then, nowHas);
    if (!differs) return region;
    // Where the quads that only one frame has reach over all of the region, there is nothing to narrow it to, and
    // the order of the others need not be looked at: in a crowd, most regions are so.
    const PixelRect narrowed = intersection(*differs, region);
    if (narrowed == region) return region;
    const auto digestOf = [](const Crossing* quad) { return quad->digest; };
    if (!std::ranges::equal(nowShared, thenShared, {}, digestOf, digestOf) &&
        !inTheSameOrderWhereTheyMeet(nowShared, thenShared, nowHas, thenHas))
        return region;
    return narrowed;
}

}  // namespace

std::optional<std::vector<PixelRect>> DrawList::Layout::changedRegions(const Layout& before, double mostShare) const {
    if (width_ != before.width_ || height_ != before.height_ || marks_.size() != before.marks_.size()) return {};
    // Where most of the squares changed, as on entering a map, finding what differs in them would cost more than it
    // could save.
    size_t changed = 0;
    for (size_t at = 0; at < marks_.size(); ++at) changed += marks_[at] != before.marks_[at];
    if (static_cast<double>(changed) > mostShare * static_cast<double>(marks_.size())) return {};
    constexpr int SIDE = 1 << MARK_SHIFT;
    // Runs of changed squares along each row, then runs of rows with the same span.
    std::vector<PixelRect> regions;
    std::vector<PixelRect> open;
    const int rows = static_cast<int>(marks_.size()) / markColumns_;
    for (int row = 0; row < rows; ++row) {
        std::vector<PixelRect> spans;
        for (int column = 0; column < markColumns_; ++column) {
            const size_t at = static_cast<size_t>(row) * markColumns_ + column;
            if (marks_[at] == before.marks_[at]) continue;
            if (!spans.empty() && spans.back().x + spans.back().width == column * SIDE) {
                spans.back().width += SIDE;
            } else {
                spans.push_back({column * SIDE, row * SIDE, SIDE, SIDE});
            }
        }
        std::vector<PixelRect> stillOpen;
        for (PixelRect& span : spans) {
            const auto above = std::ranges::find_if(
                open, [&](const PixelRect& rect) { return rect.x == span.x && rect.width == span.width; });
            if (above != open.end()) {
                span.y = above->y;
                span.height = above->height + SIDE;
                above->width = 0;
            }
            stillOpen.push_back(span);
        }
        for (const PixelRect& rect : open)
            if (rect.width > 0) regions.push_back(rect);
        open = std::move(stillOpen);
    }
    regions.insert(regions.end(), open.begin(), open.end());
    for (PixelRect& region : regions) region = intersection(region, {0, 0, width_, height_});
    if (regions.size() > MOST_JOINED_REGIONS) {
        PixelRect bounds = regions.front();
        for (const PixelRect& region : regions) bounds = united(bounds, region);
        return std::vector{bounds};
    }
    joinClosest(regions, MOST_REGIONS);
    if (regions.empty()) return regions;
    // Which regions reach into each column and each row of the marks' squares: a quad can cross only those that
    // both a column and a row under it name.
    static_assert(MOST_REGIONS <= 32);
    const int markRows = static_cast<int>(marks_.size()) / markColumns_;
    std::vector<uint32_t> inColumn(markColumns_), inRow(markRows);
    const auto squaresOf = [](int from, int length, int count) {
        return std::pair{std::clamp(from >> MARK_SHIFT, 0, count - 1),
                         std::clamp((from + length - 1) >> MARK_SHIFT, 0, count - 1)};
    };
    for (size_t i = 0; i < regions.size(); ++i) {
        const auto [left, right] = squaresOf(regions[i].x, regions[i].width, markColumns_);
        const auto [top, bottom] = squaresOf(regions[i].y, regions[i].height, markRows);
        for (int column = left; column <= right; ++column) inColumn[column] |= 1u << i;
        for (int row = top; row <= bottom; ++row) inRow[row] |= 1u << i;
    }
    PixelRect bounds = regions.front();
    for (const PixelRect& region : regions) bounds = united(bounds, region);
    // Every pixel that a quad of this reach may set, and one more round it.
    const auto pixelsOf = [](const Reach& reach) {
        const int left = static_cast<int>(std::floor(reach.left)) - 1;
        const int top = static_cast<int>(std::floor(reach.top)) - 1;
        return PixelRect{left, top, static_cast<int>(std::floor(reach.right)) + 2 - left,
                         static_cast<int>(std::floor(reach.bottom)) + 2 - top};
    };
    // The regions that both a column and a row under these pixels name.
    const auto candidatesOf = [&](const PixelRect& pixels) {
        uint32_t columns = 0, rows = 0;
        const auto [first, last] = squaresOf(pixels.x, pixels.width, markColumns_);
        for (int column = first; column <= last; ++column) columns |= inColumn[column];
        const auto [above, below] = squaresOf(pixels.y, pixels.height, markRows);
        for (int row = above; row <= below && (rows & columns) != columns; ++row) rows |= inRow[row];
        return columns & rows;
    };
    // The room of the search before, which the list on screen holds: the two lists take turns.
    if (!search_) search_ = before.search_ ? std::move(before.search_) : std::make_unique<Search>();
    // The quads of a list that cross the regions, in the order in which they are drawn, into `found`.
    const auto crossing = [&](const Layout& list, std::vector<Crossing>& found) {
        found.clear();
        // The place of a batch's first quad in the list's drawing order.
        uint32_t first = 0;
        for (const auto& [material, quads, digests, reached, sum] : std::span(list.batches_).first(list.used_)) {
            const uint32_t order = std::exchange(first, first + static_cast<uint32_t>(quads.size()));
            // A batch's bounds hold its quads' pixels, so the regions that its squares name hold all that its quads'
            // name: a batch whose squares name none, though its bounds cross the regions' joined bounds, is passed.
            if (quads.empty() || !reaches(reached, bounds) || !candidatesOf(pixelsOf(reached))) continue;
            for (size_t at = 0; at < quads.size(); ++at) {
                const Quad& quad = quads[at];
                if (!crosses(quad, bounds)) continue;
                const auto reach = reachOf(quad, material.clip);
                if (!reach) continue;
                const PixelRect pixels = pixelsOf(*reach);
                const uint64_t digest = digests[at];
                for (uint32_t candidates = candidatesOf(pixels); candidates; candidates &= candidates - 1) {
                    const auto region = static_cast<uint8_t>(std::countr_zero(candidates));
                    const PixelRect inside = intersection(pixels, regions[region]);
                    if (inside.width > 0 && inside.height > 0)
                        found.push_back({digest, inside, order + static_cast<uint32_t>(at), region});
                }
            }
        }
    };
    Search& search = *search_;
    crossing(*this, search.nowFound);
    crossing(before, search.thenFound);
    search.now.group(search.nowFound, regions.size());
    search.then.group(search.thenFound, regions.size());
    const DigestSet nowHas(search.nowFound, search.nowSlots), thenHas(search.thenFound, search.thenSlots);
    for (size_t i = 0; i < regions.size(); ++i)
        regions[i] = whatDiffersIn(regions[i], search.now.of(i), search.then.of(i), nowHas, thenHas);
    std::erase_if(regions, [](const PixelRect& region) { return region.width == 0 || region.height == 0; });
    return regions;
}
