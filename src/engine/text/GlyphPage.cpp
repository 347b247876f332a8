#include "engine/text/GlyphPage.h"

#include <algorithm>
#include <utility>

#include "engine/TexturePage.h"

GlyphPage::GlyphPage(int side, Start start, Redraw redraw)
    : Texture({}, side, std::clamp(start.rows, 1, side)),
      side_(side),
      roomToGrow_(start.roomToGrow),
      redraw_(std::move(redraw)) {}

void GlyphPage::add(uint64_t key, AlphaImage pixels, int x, int y) {
    growToHold(y + pixels.height);
    placed_.push_back({key, x, y});
    waiting_.push_back(std::move(pixels));
}

/// What is drawn from the page is placed by its size, so a growth is counted as a shared page's is: a frame painted
/// while it grew is painted again, and what was kept of earlier frames is not reused. A page that grows where it lies
/// doubles, to grow once at most; one that grows by a copy doubles only up to an eighth of its side and then grows by
/// an eighth, so that glyphs reaching just past half the side hold five eighths of the square and not all of it.
void GlyphPage::growToHold(int bottom) {
    int height = static_cast<int>(getSize().height);
    if (bottom <= height) return;
    while (height < bottom) height += roomToGrow_ ? height : std::min(height, side_ / GROWTH_STEPS);
    setSize(side_, std::min(height, side_));
    TexturePage::countGrowth();
}

CanvasTexture* GlyphPage::upload(Canvas& canvas, bool) {
    const size_t firstWaiting = placed_.size() - waiting_.size();
    const auto height = static_cast<int>(getSize().height);
    const bool fresh = std::exchange(canvasId_, canvas.getId()) != canvas.getId();
    // Grown, it keeps what it held: in place where the canvas can, else in a copy.
    if (!fresh && copy_ && copyHeight_ != height) copy_ = canvas.resized(std::move(copy_), side_, height);
    if (fresh || !copy_) {
        copy_ = canvas.createGrowingAlphaTexture(side_, height, roomToGrow_ ? side_ : height);
        for (size_t i = 0; i < firstWaiting; ++i) copy_->paste(redraw_(placed_[i].key), placed_[i].x, placed_[i].y);
    }
    copyHeight_ = height;
    for (size_t i = firstWaiting; i < placed_.size(); ++i) {
        copy_->paste(waiting_[i - firstWaiting], placed_[i].x, placed_[i].y);
    }
    waiting_.clear();
    return copy_.get();
}
