/*
 * Places a parsed document in lines and gives each stretch of one style on one line its own box.
 * `Typesetter` measures all characters first, then cuts off one line at a time with `lineEnd` and
 * splits it at run borders in `addLine`. Lines grow downwards from 0 at first, because the total
 * height and the widest line are known only after the last one. A second pass then aligns them and
 * moves the origin to the bottom left.
 */
#include "ui/text/RichLayout.h"

#include <numeric>
#include <utility>

namespace markup {
namespace {

constexpr float EMOTICON_SIDE = 28;

std::vector<float> advancesOf(const Document& document) {
    // One entry per character, at the same index; a line feed keeps the width 0.
    std::vector<float> advances(document.characters.size());
    for (const Run& run : document.runs) {
        for (size_t i = run.begin; i < run.end; ++i) {
            const char32_t character = document.characters[i];
            if (character == '\n') continue;
            advances[i] = run.emoticon ? EMOTICON_SIDE : font::advance(character, run.style.fontSize);
        }
    }
    return advances;
}

bool canBreakBefore(const std::u32string& text, size_t i) {
    // Looks at the character before `i`, so `i` must be at least 1; `lineEnd` skips the first
    // character of a line for this.
    return text[i - 1] == EMOTICON || text[i] == EMOTICON || font::canBreakBetween(text[i - 1], text[i]);
}

/// Whether a wrap at `end` would leave a single character alone on the last line of its paragraph.
bool leavesOrphan(const std::u32string& text, size_t end) {
    return end + 1 == text.size() || (end + 1 < text.size() && text[end + 1] == '\n');
}

/// Where the line that starts at `begin` ends. It includes its line feed and the blanks at its end. A paragraph's last
/// character does not stand alone on a line: the break before it moves back to take a neighbour along.
size_t lineEnd(const std::u32string& text, const std::vector<float>& advances, size_t begin, float width) {
    float used = 0;
    size_t lastBreak = begin, breakBefore = begin;
    for (size_t i = begin; i < text.size(); ++i) {
        if (text[i] == '\n') return i + 1;
        used += advances[i];
        // A blank adds to the width but never causes a wrap, so blanks may hang over the edge. The
        // first character is accepted even if it is too wide, so each line takes at least one and
        // the layout moves on.
        if (width <= 0 || i == begin || text[i] == ' ') continue;
        if (canBreakBefore(text, i)) breakBefore = std::exchange(lastBreak, i);
        if (used <= width) continue;
        // Nothing to break at: the word is cut before the character that no longer fits.
        if (lastBreak == begin) return i;
        // Five characters of width 20 in a width of 80, breakable anywhere, overflow at index 4. A
        // break there would leave one character alone, so the line ends at 3 and the split is 3
        // and 2.
        return leavesOrphan(text, lastBreak) && breakBefore > begin ? breakBefore : lastBreak;
    }
    return text.size();
}

struct Line {
    size_t firstPiece = 0;
    size_t endPiece = 0;
    float width = 0;
};

/// Lays lines out downwards from y = 0, flush left.
class Typesetter {
public:
    Typesetter(const Document& document, const LayoutOptions& options)
        : document_(document), options_(options), advances_(advancesOf(document)) {}

    Layout layOut() {
        for (size_t begin = 0, end; begin < document_.characters.size(); begin = end) {
            end = lineEnd(document_.characters, advances_, begin, options_.width);
            addLine(begin, end);
        }
        layout_.lineCount = static_cast<int>(lines_.size());
        layout_.size = {options_.width > 0 ? options_.width : layout_.widestLine, depth_};
        // Needs the final size and depth, so it cannot be part of the loop above.
        for (const Line& line : lines_) moveIntoBox(line);
        return std::move(layout_);
    }

private:
    void addLine(size_t begin, size_t end) {
        Line line{.firstPiece = layout_.pieces.size()};
        float below = 0;
        float above = 0;
        while (begin < end) {
            while (document_.runs[run_].end <= begin) ++run_;
            const Piece piece = makePiece(begin, std::min(end, document_.runs[run_].end), line.width);
            // Boxes hang on a baseline at 0, so a box from -6 to 22 needs 6 below and 22 above.
            // Taking the largest of each lets different font sizes share the baseline.
            below = std::max(below, -piece.box.y);
            above = std::max(above, piece.box.top());
            line.width = piece.box.right();
            layout_.pieces.push_back(piece);
            // May lie past the line's end when the run goes on. That ends the loop, and `run_`
            // stays put for the next line to continue the same run.
            begin = document_.runs[run_].end;
        }
        line.endPiece = layout_.pieces.size();
        // Hanging blanks can exceed the wrap width; without the limit, `moveIntoBox` would get a
        // negative spare width and shift the line out to the left.
        if (options_.width > 0) line.width = std::min(line.width, options_.width);

        // Goes down to the baseline first, and below it only after the boxes are placed. With 22
        // above, 6 below and a gap of 4, the baselines lie at 22 and 54 and the lines end at 28
        // and 60.
        depth_ += (lines_.empty() ? 0 : options_.lineGap) + above;
        for (size_t i = line.firstPiece; i < line.endPiece; ++i) layout_.pieces[i].box.y -= depth_;
        depth_ += below;
        layout_.lineEnds.push_back(depth_);
        layout_.widestLine = std::max(layout_.widestLine, line.width);
        lines_.push_back(line);
    }

    /// With the baseline at y = 0.
    Piece makePiece(size_t begin, size_t end, float x) const {
        const Run& run = document_.runs[run_];
        const int fontSize = run.style.fontSize;
        // The line feed gets no box width. An empty line still yields a piece with `begin == end`,
        // whose font gives the line its height.
        if (document_.characters[end - 1] == '\n') --end;
        const float width = std::accumulate(advances_.begin() + begin, advances_.begin() + end, 0.f);
        return {run_,
                begin,
                end,
                {x, -font::baseline(fontSize), width, run.emoticon ? EMOTICON_SIDE : font::lineHeight(fontSize)}};
    }

    void moveIntoBox(const Line& line) {
        const float spare = layout_.size.width - line.width;
        // Without a wrap width the box is as wide as the widest line, so shorter lines are aligned
        // against that one.
        const float shift = options_.align == TextAlign::Left    ? 0
                            : options_.align == TextAlign::Right ? spare
                                                                 : std::floor(spare / 2);
        for (size_t i = line.firstPiece; i < line.endPiece; ++i) {
            layout_.pieces[i].box.x += shift;
            // Turns depths into heights from the bottom: in a text 60 deep, a box at -60 lands at
            // 0.
            layout_.pieces[i].box.y += depth_;
        }
    }

    // Held by reference, so the document and the options must outlive the typesetter.
    const Document& document_;
    const LayoutOptions& options_;
    std::vector<float> advances_;
    std::vector<Line> lines_;
    Layout layout_;
    size_t run_ = 0;
    float depth_ = 0;
};

}  // namespace

Layout layOut(const Document& document, const LayoutOptions& options) {
    return Typesetter(document, options).layOut();
}

}  // namespace markup
