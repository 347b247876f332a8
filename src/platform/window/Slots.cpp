#include "platform/window/Slots.h"

#include <algorithm>

namespace spans {

namespace {

bool holds(const PixelRect& outer, const PixelRect& inner) {
    return inner.x >= outer.x && inner.y >= outer.y && inner.x + inner.width <= outer.x + outer.width &&
           inner.y + inner.height <= outer.y + outer.height;
}

/// Words for the pixels of a slot and then the blocks of their rows.
size_t wordsFor(const PixelRect& held) {
    const size_t pixels = static_cast<size_t>(held.width) * held.height;
    const size_t blocks = static_cast<size_t>(Coverage::strideFor(held.width)) * held.height;
    return pixels + (blocks + 3) / 4;
}

/// A slot's own pixels and blocks, from its first column: its rows are as wide as what was pasted, and its blocks
/// count from there.
Pixels ownPixels(uint32_t* words, const PixelRect& held) {
    return {words, held.width, held.height, held.width};
}

Coverage ownCoverage(uint32_t* words, const PixelRect& held) {
    return {reinterpret_cast<uint8_t*>(words + static_cast<size_t>(held.width) * held.height),
            Coverage::strideFor(held.width)};
}

/// Of a premultiplied pixel, whose clear ones are all zero: 0 clear, 1 mixed, 2 opaque.
enum PixelKind : uint8_t { CLEAR_PIXEL, MIXED_PIXEL, OPAQUE_PIXEL };

/// The kind of each pixel of the row, worked out several pixels at a time.
void kindsOf(const uint32_t* __restrict pixels, uint8_t* __restrict kinds, int count) {
    for (int x = 0; x < count; ++x)
        kinds[x] = static_cast<uint8_t>(static_cast<int>(pixels[x] != 0) + static_cast<int>(pixels[x] >> 24 == 0xFF));
}

}  // namespace

Slots::Slots(int width, int height)
    : width_(std::max(width, 1)),
      height_(std::max(height, 1)),
      cellColumns_((width_ + CELL - 1) / CELL),
      cells_(static_cast<size_t>(cellColumns_) * ((height_ + CELL - 1) / CELL)),
      clear_(static_cast<size_t>(width_) + static_cast<size_t>(Coverage::strideFor(width_) + 3) / 4, 0) {
    static_assert(Coverage::CLEAR == 0);
}

Slots::Slots(const Slots& from, int width, int height) : Slots(width, height) {
    for (const Slot& slot : from.slots_) {
        if (!slot.words || !holds({0, 0, width_, height_}, slot.held)) continue;
        Slot& copy = slots_[add(slot.held)];
        copy.words = slot.words;
        copy.keep(slot.runs);
    }
}

std::vector<uint32_t>* Slots::cellAt(int x, int y) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return nullptr;
    return &cells_[static_cast<size_t>(y / CELL) * cellColumns_ + x / CELL];
}

template <class Visit>
void Slots::eachCell(const PixelRect& area, const Visit& visit) {
    const PixelRect inside = intersection(area, {0, 0, width_, height_});
    if (isEmpty(inside)) return;
    for (int row = inside.y / CELL; row <= (inside.y + inside.height - 1) / CELL; ++row) {
        for (int column = inside.x / CELL; column <= (inside.x + inside.width - 1) / CELL; ++column)
            visit(cells_[static_cast<size_t>(row) * cellColumns_ + column]);
    }
}

size_t Slots::add(const PixelRect& held) {
    size_t index = slots_.size();
    if (!free_.empty()) {
        index = free_.back();
        free_.pop_back();
    } else {
        slots_.emplace_back();
    }
    Slot& slot = slots_[index];
    slot.held = held;
    eachCell(held, [&](std::vector<uint32_t>& cell) { cell.push_back(static_cast<uint32_t>(index)); });
    return index;
}

size_t Slots::bytesOf(const Slot& slot) {
    if (!slot.words) return 0;
    const size_t runs = slot.runs ? slot.runs->runs.capacity() * sizeof(Coverage::Run) +
                                        slot.runs->rows.capacity() * sizeof(uint32_t) + sizeof(Runs)
                                  : 0;
    return wordsFor(slot.held) * sizeof(uint32_t) + runs;
}

size_t Slots::getHeldBytes() const {
    size_t bytes = slots_.capacity() * sizeof(Slot) + clear_.capacity() * sizeof(uint32_t);
    for (const Slot& slot : slots_) bytes += bytesOf(slot);
    for (const auto& cell : cells_) bytes += sizeof cell + cell.capacity() * sizeof(uint32_t);
    return bytes;
}

void Slots::forget(const PixelRect& area) {
    std::vector<size_t> within;
    eachCell(area, [&](const std::vector<uint32_t>& reached) {
        for (uint32_t index : reached) {
            if (holds(area, slots_[index].held)) within.push_back(index);
        }
    });
    std::ranges::sort(within);
    const auto [from, to] = std::ranges::unique(within);
    within.erase(from, to);
    for (size_t index : within) remove(index);
}

void Slots::remove(size_t index) {
    eachCell(slots_[index].held, [&](std::vector<uint32_t>& cell) { std::erase(cell, static_cast<uint32_t>(index)); });
    slots_[index] = {};
    free_.push_back(index);
}

void Slots::paste(const Image& part, int x, int y) {
    const PixelRect area = intersection({x, y, part.width, part.height}, {0, 0, width_, height_});
    if (isEmpty(area) || part.empty()) return;
    std::vector<uint32_t>* const cell = cellAt(area.x, area.y);
    const auto within = std::ranges::find_if(*cell, [&](uint32_t index) { return holds(slots_[index].held, area); });
    size_t index = 0;
    if (within != cell->end()) {
        index = *within;
        Slot& slot = slots_[index];
        // Shared with the picture that it was copied from, which keeps what it held.
        if (slot.words.use_count() > 1) {
            const size_t words = wordsFor(slot.held);
            std::shared_ptr<uint32_t[]> own(new uint32_t[words]);
            std::copy_n(slot.words.get(), words, own.get());
            slot.words = std::move(own);
        }
    } else {
        std::vector<size_t> crossed;
        eachCell(area, [&](const std::vector<uint32_t>& reached) {
            for (uint32_t other : reached) {
                if (!isEmpty(intersection(slots_[other].held, area))) crossed.push_back(other);
            }
        });
        std::ranges::sort(crossed);
        const auto [from, to] = std::ranges::unique(crossed);
        crossed.erase(from, to);
        for (size_t other : crossed) remove(other);
        index = add(area);
        Slot& slot = slots_[index];
        // All of it is pasted over below.
        slot.words.reset(new uint32_t[wordsFor(area)]);
    }
    const Slot& slot = slots_[index];
    const Pixels own = ownPixels(slot.words.get(), slot.held);
    const PixelRect local{area.x - slot.held.x, area.y - slot.held.y, area.width, area.height};
    for (int row = 0; row < local.height; ++row) {
        const uint8_t* in = part.at(area.x - x, area.y - y + row);
        premultiplyRow(own.row(local.y + row) + local.x, in, local.width);
    }
    ownCoverage(slot.words.get(), slot.held).update(own, local);
    slots_[index].keep(runsOf(own));
}

std::shared_ptr<const Slots::Runs> Slots::runsOf(const Pixels& own) {
    // A run of opaque pixels shorter than this is blended with the mixed ones round it, and a gap of clear ones
    // shorter than this between two runs is blended with them: a run's own cost, its place worked out and its vectors
    // begun and ended, is that of some forty pixels blended, and a figure's rows are mostly short runs of each kind.
    // Blending an opaque pixel gives that pixel, and a clear one leaves what lies under it, so the picture is the same.
    constexpr int LEAST_OPAQUE = 48, LEAST_GAP = 16, LEAST_VECTOR = 8;
    auto runs = std::make_shared<Runs>();
    runs->rows.reserve(static_cast<size_t>(own.height) + 1);
    std::vector<Coverage::Run> row;
    std::vector<uint8_t> kinds(static_cast<size_t>(own.width));
    for (int y = 0; y < own.height; ++y) {
        runs->rows.push_back(static_cast<uint32_t>(runs->runs.size()));
        const uint32_t* const pixels = own.row(y);
        // The row's stretches of one kind, the clear ones left out.
        row.clear();
        kindsOf(pixels, kinds.data(), own.width);
        for (int x = 0; x < own.width;) {
            const int end = endOfAlike(kinds.data(), x, own.width);
            if (kinds[x] != CLEAR_PIXEL) {
                row.push_back({static_cast<uint16_t>(x), static_cast<uint16_t>(end - x), kinds[x] == OPAQUE_PIXEL});
            }
            x = end;
        }
        for (Coverage::Run& run : row) run.opaque = run.opaque && run.count >= LEAST_OPAQUE;
        // Neighbours of the same kind, or with a short gap between them where both are mixed, become one.
        std::vector<Coverage::Run>& out = runs->runs;
        const size_t first = out.size();
        for (const Coverage::Run& run : row) {
            if (out.size() > first) {
                Coverage::Run& last = out.back();
                const int gap = run.first - (last.first + last.count);
                if ((gap == 0 && last.opaque == run.opaque) || (gap < LEAST_GAP && !last.opaque && !run.opaque)) {
                    last.count = static_cast<uint16_t>(run.first + run.count - last.first);
                    continue;
                }
            }
            out.push_back(run);
        }
        // A mixed run shorter than a vector takes in the clear pixels beside it, up to a vector's width, so that it is
        // blended as one vector and not a pixel at a time: blending a clear pixel leaves what lies under it.
        for (size_t i = first; i < out.size(); ++i) {
            Coverage::Run& run = out[i];
            if (run.opaque || run.count >= LEAST_VECTOR) continue;
            const int before = i > first ? out[i - 1].first + out[i - 1].count : 0;
            const int after = i + 1 < out.size() ? out[i + 1].first : own.width;
            const int right = std::min(LEAST_VECTOR - run.count, after - (run.first + run.count));
            const int left = std::min(LEAST_VECTOR - run.count - right, run.first - before);
            run.first = static_cast<uint16_t>(run.first - left);
            run.count = static_cast<uint16_t>(run.count + left + right);
        }
    }
    runs->rows.push_back(static_cast<uint32_t>(runs->runs.size()));
    // Kept for as long as the paste: a crowd's frames hold millions of runs, and a list that grew by doubling holds a
    // third more room than runs.
    runs->runs.shrink_to_fit();
    return runs;
}

Slots::Source Slots::sourceOf(const Slot& slot) const {
    // The slot keeps only what was pasted, and its blocks count from its first column.
    const Coverage own = ownCoverage(slot.words.get(), slot.held);
    return {.pixels = {.data = slot.words.get(),
                       .width = width_,
                       .height = height_,
                       .stride = slot.held.width,
                       .held = slot.held},
            .coverage = {.blocks = own.blocks,
                         .stride = own.stride,
                         .left = slot.held.x,
                         .top = slot.held.y,
                         .runs = slot.firstRun,
                         .rowRuns = slot.rowRuns}};
}

Slots::Source Slots::sourceFor(const PixelRect& reach) const {
    if (!isEmpty(reach) && reach.x >= 0 && reach.y >= 0 && reach.x < width_ && reach.y < height_) {
        const auto& cell = cells_[static_cast<size_t>(reach.y / CELL) * cellColumns_ + reach.x / CELL];
        for (uint32_t index : cell) {
            if (holds(slots_[index].held, reach)) return sourceOf(slots_[index]);
        }
    }
    auto* const clear = const_cast<uint32_t*>(clear_.data());
    return {.pixels = {clear, width_, height_, 0}, .coverage = {reinterpret_cast<uint8_t*>(clear + width_), 0}};
}

}  // namespace spans
