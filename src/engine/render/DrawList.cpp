#include "engine/render/DrawList.h"

#include <algorithm>
#include <bit>
#include <cstring>

#include "engine/Texture.h"

PixelRect toPixels(const Rect& rect) {
    const auto nearest = [](float value) {
        constexpr float LIMIT = 1e6f;
        return static_cast<int>(std::lround(std::fmin(std::fmax(value, -LIMIT), LIMIT)));
    };
    const int x = nearest(rect.x), y = nearest(rect.y);
    return {x, y, nearest(rect.right()) - x, nearest(rect.top()) - y};
}

void DrawList::reset(int width, int height) {
    // Squares of 8 pixels on a screen 720 high: on a coarser grid, figures that stand close seem to overlap and
    // split their pages' batches; on a finer one, filling the squares costs more than the calls it saves.
    constexpr unsigned MOST_ROWS = 128;
    width_ = width;
    height_ = height;
    used_ = 0;
    squareShift_ = std::max(2, static_cast<int>(std::bit_width(static_cast<unsigned>(height) / MOST_ROWS)));
    columns_ = (width >> squareShift_) + 1;
    topBatch_.assign(static_cast<size_t>(columns_) * ((height >> squareShift_) + 1), 0);
}

void DrawList::add(const Quad& quad, const Material& material) {
    const auto& [a, b, c, d] = quad;
    const PixelRect& clip = material.clip;
    const float left = std::max(std::min(std::min(a.x, b.x), std::min(c.x, d.x)), static_cast<float>(clip.x));
    const float top = std::max(std::min(std::min(a.y, b.y), std::min(c.y, d.y)), static_cast<float>(clip.y));
    const float right = std::min<float>(std::max(std::max(a.x, b.x), std::max(c.x, d.x)), clip.x + clip.width);
    const float bottom = std::min<float>(std::max(std::max(a.y, b.y), std::max(c.y, d.y)), clip.y + clip.height);
    if (left >= right || top >= bottom) return;

    const auto square = [this](float pixel) { return static_cast<int>(pixel) >> squareShift_; };
    const int columns = square(right) - square(left) + 1;
    const int first = square(top) * columns_ + square(left), last = square(bottom) * columns_ + square(left);
    uint32_t* const grid = topBatch_.data();
    uint32_t earliest = 0;
    for (int row = first; row <= last; row += columns_) {
        for (int i = row; i < row + columns; ++i) earliest = std::max(earliest, grid[i]);
    }
    const uint32_t index = batchFor(material, earliest);
    batches_[index].quads.push_back(quad);
    if (index == 0) return;
    for (int row = first; row <= last; row += columns_) std::fill_n(grid + row, columns, index);
}

uint32_t DrawList::batchFor(const Material& material, uint32_t earliest) {
    for (uint32_t index = earliest; index < used_; ++index) {
        if (batches_[index].material == material) return index;
    }
    if (used_ == batches_.size()) batches_.emplace_back();
    batches_[used_].material = material;
    batches_[used_].quads.clear();
    return used_++;
}

void DrawList::decodeNewPictures(const Canvas& canvas) const {
    std::vector<Texture*> undecoded;
    for (const auto& [material, quads] : std::span(batches_).first(used_)) {
        if (material.texture) material.texture->findUndecoded(canvas, material.grey, undecoded);
    }
    std::ranges::sort(undecoded);
    undecoded.erase(std::ranges::unique(undecoded).begin(), undecoded.end());
    // Each is held until the upload: what is decoded ahead stays within a bound, and the rest waits for its upload.
    size_t bytes = 0;
    std::erase_if(undecoded, [&bytes](const Texture* texture) {
        bytes += texture->getByteCount();
        return bytes > DECODED_AHEAD_BYTES;
    });
    Texture::decodeTogether(undecoded);
}

void DrawList::submit(Canvas& canvas) const {
    decodeNewPictures(canvas);
    for (const auto& [material, quads] : std::span(batches_).first(used_)) {
        CanvasTexture* texture = material.texture ? material.texture->upload(canvas, material.grey) : nullptr;
        if (material.texture && !texture) continue;
        canvas.setClip(material.clip);
        canvas.draw(quads, texture, material.additive);
    }
}

Image DrawList::rasterise(Canvas& canvas, Color background, float scale) const {
    const auto scaled = [scale](int pixels) { return std::max(1, static_cast<int>(std::lround(pixels * scale))); };
    return canvas.capture(
        scaled(width_), scaled(height_),
        [&] {
            canvas.clear(background);
            submit(canvas);
        },
        scale);
}

bool DrawList::looksLike(const DrawList& other) const {
    const auto same = [](const Batch& a, const Batch& b) {
        return a.material == b.material && a.quads.size() == b.quads.size() &&
               std::memcmp(a.quads.data(), b.quads.data(), a.quads.size() * sizeof(Quad)) == 0;
    };
    return width_ == other.width_ && height_ == other.height_ &&
           std::ranges::equal(std::span(batches_).first(used_), std::span(other.batches_).first(other.used_), same);
}

int DrawList::getQuadCount() const {
    size_t count = 0;
    for (const Batch& batch : std::span(batches_).first(used_)) count += batch.quads.size();
    return static_cast<int>(count);
}
