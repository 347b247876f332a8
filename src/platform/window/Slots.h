#pragma once

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "platform/window/Canvas.h"
#include "platform/window/Spans.h"

namespace spans {

/// A picture in software kept as the pictures pasted into it, each in rows of its own width one after the other,
/// rather than in rows as wide as the whole. A page of figures' frames is 4,096 pixels wide, and a copy of a frame from
/// it read each row from a fresh part of memory; from a paste of its own it reads one run of memory, which the
/// processor fetches ahead by itself. What no paste holds draws clear: a page holds anything until pasted over.
class Slots {
public:
    Slots(int width, int height);
    /// The same pastes in a picture of another size, sharing their pixels (a paste that shares them writes into a
    /// copy of its own); those that no longer lie wholly within it are let go.
    Slots(const Slots& from, int width, int height);

    int getWidth() const { return width_; }
    int getHeight() const { return height_; }
    /// How many pastes it holds.
    size_t getCount() const { return slots_.size() - free_.size(); }
    /// In bytes, the memory of its pastes: their pixels, blocks and runs, and where each is found.
    size_t getHeldBytes() const;

    /// Writes `part` at (x, y), as far as it lies within the picture, its colours multiplied by their alpha. A paste
    /// that lies within an earlier one writes into it; any other takes the place of the earlier ones that it crosses.
    void paste(const Image& part, int x, int y);
    /// Lets go of the pastes that lie wholly within `area`, which then shows clear: the room of a picture that left
    /// its page gives its memory back at once, not when another paste takes it.
    void forget(const PixelRect& area);

    /// Where a copy that reads only `reach` of the picture reads it from: the pixels and blocks of the paste that holds
    /// all of it, each with its place in the picture (`Pixels::held`: no pixel outside that paste may be read), else a
    /// picture that is clear everywhere.
    struct Source {
        Pixels pixels;
        Coverage coverage;
    };
    Source sourceFor(const PixelRect& reach) const;

private:
    /// The runs of each row of a slot that are not clear (`Coverage::runs`).
    struct Runs {
        std::vector<Coverage::Run> runs;
        std::vector<uint32_t> rows;  // of each row, its first run; then the end of the last row's
    };
    struct Slot {
        PixelRect held;                     // what was pasted, within the picture: all that the slot keeps
        std::shared_ptr<uint32_t[]> words;  // its pixels, rows as wide as `held`, then their blocks; none where free
        std::shared_ptr<const Runs> runs;   // of its rows, worked out again at each paste into it
        /// Where its runs lie, read beside its place: finding a quad's slot then waits for one line of memory less.
        const Coverage::Run* firstRun = nullptr;
        const uint32_t* rowRuns = nullptr;

        void keep(std::shared_ptr<const Runs> given) {
            runs = std::move(given);
            firstRun = runs ? runs->runs.data() : nullptr;
            rowRuns = runs ? runs->rows.data() : nullptr;
        }
    };
    /// The side of the squares by which pastes are found.
    static constexpr int CELL = 64;

    Source sourceOf(const Slot& slot) const;
    static std::shared_ptr<const Runs> runsOf(const Pixels& own);
    static size_t bytesOf(const Slot& slot);
    size_t add(const PixelRect& held);
    void remove(size_t index);
    template <class Visit>
    void eachCell(const PixelRect& area, const Visit& visit);
    std::vector<uint32_t>* cellAt(int x, int y);

    int width_;
    int height_;
    std::vector<Slot> slots_;
    std::vector<size_t> free_;
    int cellColumns_ = 0;
    std::vector<std::vector<uint32_t>> cells_;  // of each square, the slots that reach into it
    std::vector<uint32_t> clear_;               // a row of clear pixels, then its blocks
};

}  // namespace spans
