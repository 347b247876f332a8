#include "engine/render/Renderer.h"

#include "engine/Stage.h"
#include "engine/render/Painter.h"

namespace {

// From 4:3 to 21:9; a window of another shape gets black bars.
constexpr float NARROWEST = 960;
constexpr float WIDEST = 1680;

}  // namespace

Renderer::Renderer() {
    resize(static_cast<int>(Stage::DESIGN_SIZE.width), static_cast<int>(Stage::DESIGN_SIZE.height));
}

Size Renderer::resize(int width, int height) {
    width_ = std::max(width, 1);
    height_ = std::max(height, 1);
    const float designHeight = Stage::DESIGN_SIZE.height;
    const float scale = std::min(height_ / designHeight, width_ / NARROWEST);
    const Size visible{std::clamp(std::round(width_ / scale), NARROWEST, WIDEST), designHeight};
    view_ = {.a = scale,
             .d = -scale,
             .tx = std::round((width_ - visible.width * scale) / 2),
             .ty = std::round((height_ + visible.height * scale) / 2)};
    invalidate();
    return visible;
}

Canvas& Renderer::getCanvas() {
    if (screen_) return *screen_;
    if (!offscreen_) offscreen_ = Canvas::createOffscreen();
    return *offscreen_;
}

const DrawList& Renderer::collect(Node& root) {
    glyphs_.trim();
    collected_.reset(width_, height_);
    Painter painter(*this, collected_, view_);
    painter.clipTo(Rect({}, root.getContentSize()), [&] { painter.paint(root); });
    return collected_;
}

bool Renderer::draw(Node& root) {
    if (collect(root).looksLike(shown_)) return false;
    std::swap(collected_, shown_);
    if (!screen_) {
        shown_.rasterise(getCanvas(), BACKGROUND);
        return true;
    }
    screen_->clear(BACKGROUND);
    shown_.submit(*screen_);
    screen_->present();
    return true;
}

Image Renderer::screenshot(Node& root) {
    return collect(root).rasterise(getCanvas(), BACKGROUND);
}

Image Renderer::renderNode(Node& node) {
    const PixelRect box = toPixels({{}, node.getContentSize()});
    DrawList list;
    list.reset(std::clamp(box.width, 1, Image::MAX_SIDE), std::clamp(box.height, 1, Image::MAX_SIDE));
    Painter(*this, list, {.d = -1, .ty = static_cast<float>(list.getHeight())}).paintInPlace(node);
    return list.rasterise(getCanvas(), {0, 0, 0, 0});
}
