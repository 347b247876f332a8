#include "engine/text/GlyphPage.h"

#include <utility>

GlyphPage::GlyphPage(int side, Redraw redraw) : Texture({}, side, side), redraw_(std::move(redraw)) {}

void GlyphPage::add(uint64_t key, Image pixels, int x, int y) {
    placed_.push_back({key, x, y});
    waiting_.push_back(std::move(pixels));
}

CanvasTexture* GlyphPage::upload(Canvas& canvas, bool) {
    const size_t firstWaiting = placed_.size() - waiting_.size();
    if (std::exchange(canvasId_, canvas.getId()) != canvas.getId() || !copy_) {
        const auto side = static_cast<int>(getSize().width);
        copy_ = canvas.createTexture(side, side);
        for (size_t i = 0; i < firstWaiting; ++i) copy_->paste(redraw_(placed_[i].key), placed_[i].x, placed_[i].y);
    }
    for (size_t i = firstWaiting; i < placed_.size(); ++i) {
        copy_->paste(waiting_[i - firstWaiting], placed_[i].x, placed_[i].y);
    }
    waiting_.clear();
    return copy_.get();
}
