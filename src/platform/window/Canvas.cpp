#include "platform/window/Canvas.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <optional>
#include <vector>

#include "platform/window/Sdl.h"

static_assert(sizeof(Color) == sizeof(SDL_Color) && sizeof(Quad) == 4 * sizeof(Vertex));

namespace {

// The format that both the software blitters and the graphics drivers are quickest with.
constexpr Uint32 TEXTURE_FORMAT = SDL_PIXELFORMAT_ARGB8888;
constexpr int PASTE_STRIP_BYTES = 128 * 1024;

uint64_t nextId() {
    static std::atomic<uint64_t> last{0};
    return ++last;
}

int nearest(float value) {
    return static_cast<int>(std::floor(std::clamp(value, -1e6f, 1e6f) + 0.5f));
}

SDL_Rect between(float x0, float y0, float x1, float y1) {
    const int left = nearest(std::min(x0, x1)), top = nearest(std::min(y0, y1));
    return {left, top, nearest(std::max(x0, x1)) - left, nearest(std::max(y0, y1)) - top};
}

void copy(SDL_Renderer* renderer, SDL_Texture* texture, const SDL_Rect& from, const SDL_Rect& to, Color color,
          int flip) {
    SDL_SetTextureColorMod(texture, color.r, color.g, color.b);
    SDL_SetTextureAlphaMod(texture, color.a);
    if (flip == SDL_FLIP_NONE) {
        SDL_RenderCopy(renderer, texture, &from, &to);
    } else {
        SDL_RenderCopyEx(renderer, texture, &from, &to, 0, nullptr, static_cast<SDL_RendererFlip>(flip));
    }
}

// Blending onto transparency leaves colours multiplied by their alpha.
void unpremultiply(Image& image) {
    for (size_t i = 0; i < image.bytes.size(); i += 4) {
        const int alpha = image.bytes[i + 3];
        if (alpha == 0 || alpha == 255) continue;
        for (size_t c = i; c < i + 3; ++c) image.bytes[c] = std::min(255, image.bytes[c] * 255 / alpha);
    }
}

}  // namespace

Color mixColors(Color from, Color to, float fraction) {
    const auto mix = [t = std::clamp(fraction, 0.f, 1.f)](int a, int b) {
        return static_cast<uint8_t>(nearest(a + (b - a) * t));
    };
    return {mix(from.r, to.r), mix(from.g, to.g), mix(from.b, to.b), mix(from.a, to.a)};
}

CanvasTexture::CanvasTexture(std::shared_ptr<SDL_Renderer> renderer, SDL_Texture* texture, int width, int height,
                             std::shared_ptr<uint64_t> pastes)
    : renderer_(std::move(renderer)), texture_(texture), width_(width), height_(height), pastes_(std::move(pastes)) {
    if (!texture) sdl::fail("cannot create a texture");
}

CanvasTexture::~CanvasTexture() {
    SDL_DestroyTexture(texture_);
}

void CanvasTexture::paste(const Image& part, int x, int y) {
    if (part.empty()) return;
    if (pastes_) ++*pastes_;
    // In strips, through a buffer that stays in the cache rather than through a fresh copy of a large picture.
    const int pitch = part.width * 4;
    const int stripRows = std::clamp(PASTE_STRIP_BYTES / pitch, 1, part.height);
    std::vector<uint8_t> strip(static_cast<size_t>(pitch) * stripRows);
    for (int top = 0; top < part.height; top += stripRows) {
        const int rows = std::min(stripRows, part.height - top);
        SDL_ConvertPixels(part.width, rows, SDL_PIXELFORMAT_RGBA32, part.at(0, top), pitch, TEXTURE_FORMAT,
                          strip.data(), pitch);
        const SDL_Rect region{x, y + top, part.width, rows};
        SDL_UpdateTexture(texture_, &region, strip.data(), pitch);
    }
}

Canvas::Canvas(std::shared_ptr<SDL_Renderer> renderer) : renderer_(std::move(renderer)), id_(nextId()) {
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(renderer_.get(), &info);
    software_ = (info.flags & SDL_RENDERER_SOFTWARE) != 0;
}

std::unique_ptr<Canvas> Canvas::createOffscreen() {
    const std::shared_ptr<SDL_Surface> surface(SDL_CreateRGBSurfaceWithFormat(0, 1, 1, 32, TEXTURE_FORMAT),
                                               SDL_FreeSurface);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface.get());
    if (!renderer) sdl::fail("cannot draw into memory");
    return std::make_unique<Canvas>(
        std::shared_ptr<SDL_Renderer>(renderer, [surface](SDL_Renderer* done) { SDL_DestroyRenderer(done); }));
}

std::unique_ptr<Canvas> Canvas::createOffscreen(int width, int height) {
    const std::shared_ptr<SDL_Surface> surface(
        SDL_CreateRGBSurfaceWithFormat(0, std::max(width, 1), std::max(height, 1), 32, TEXTURE_FORMAT),
        SDL_FreeSurface);
    if (!surface) sdl::fail("cannot make a picture in memory");
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface.get());
    if (!renderer) sdl::fail("cannot draw into memory");
    return std::make_unique<Canvas>(
        std::shared_ptr<SDL_Renderer>(renderer, [surface](SDL_Renderer* done) { SDL_DestroyRenderer(done); }));
}

std::unique_ptr<CanvasTexture> Canvas::createTexture(int width, int height) {
    auto texture = std::make_unique<CanvasTexture>(
        renderer_, SDL_CreateTexture(renderer_.get(), TEXTURE_FORMAT, SDL_TEXTUREACCESS_STATIC, width, height), width,
        height, pastes_);
    SDL_SetTextureScaleMode(texture->texture_, SDL_ScaleModeLinear);
    return texture;
}

std::unique_ptr<CanvasTexture> Canvas::createTexture(const CanvasTexture& from, int width, int height) {
    SDL_Renderer* renderer = renderer_.get();
    if (!SDL_RenderTargetSupported(renderer)) return nullptr;
    SDL_Texture* native = SDL_CreateTexture(renderer, TEXTURE_FORMAT, SDL_TEXTUREACCESS_TARGET, width, height);
    if (!native) return nullptr;
    auto texture = std::make_unique<CanvasTexture>(renderer_, native, width, height, pastes_);
    SDL_SetTextureScaleMode(native, SDL_ScaleModeLinear);
    // The canvas may be drawing into a capture: it goes back to drawing where it was, as it was.
    SDL_Texture* target = SDL_GetRenderTarget(renderer);
    SDL_Rect clip{}, viewport{};
    const bool clipped = SDL_RenderIsClipEnabled(renderer);
    SDL_RenderGetClipRect(renderer, &clip);
    SDL_RenderGetViewport(renderer, &viewport);
    float scaleX = 1, scaleY = 1;
    SDL_RenderGetScale(renderer, &scaleX, &scaleY);

    bool copied = SDL_SetRenderTarget(renderer, native) == 0;
    if (copied) {
        SDL_RenderSetScale(renderer, 1, 1);
        SDL_RenderSetClipRect(renderer, nullptr);
        SDL_SetTextureBlendMode(from.texture_, SDL_BLENDMODE_NONE);
        SDL_SetTextureColorMod(from.texture_, 255, 255, 255);
        SDL_SetTextureAlphaMod(from.texture_, 255);
        const SDL_Rect whole{0, 0, std::min(from.width_, width), std::min(from.height_, height)};
        copied = SDL_RenderCopy(renderer, from.texture_, &whole, &whole) == 0;
    }
    SDL_SetRenderTarget(renderer, target);
    SDL_RenderSetViewport(renderer, &viewport);
    SDL_RenderSetScale(renderer, scaleX, scaleY);
    SDL_RenderSetClipRect(renderer, clipped ? &clip : nullptr);
    ++*pastes_;
    if (!copied) return nullptr;
    return texture;
}

std::unique_ptr<CanvasTexture> Canvas::createTexture(const Image& image) {
    auto texture = createTexture(image.width, image.height);
    texture->paste(image, 0, 0);
    return texture;
}

void Canvas::clear(Color color) {
    SDL_RenderSetClipRect(renderer_.get(), nullptr);
    SDL_SetRenderDrawColor(renderer_.get(), color.r, color.g, color.b, color.a);
    SDL_RenderClear(renderer_.get());
}

void Canvas::fill(const PixelRect& region, Color color) {
    const SDL_Rect rect{region.x, region.y, region.width, region.height};
    SDL_RenderSetClipRect(renderer_.get(), &rect);
    SDL_SetRenderDrawBlendMode(renderer_.get(), SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_.get(), color.r, color.g, color.b, color.a);
    SDL_RenderFillRect(renderer_.get(), &rect);
}

void Canvas::setClip(const PixelRect& clip) {
    const SDL_Rect rect{clip.x, clip.y, clip.width, clip.height};
    SDL_RenderSetClipRect(renderer_.get(), &rect);
}

void Canvas::draw(std::span<const Quad> quads, CanvasTexture* texture, bool additive) {
    if (quads.empty()) return;
    const SDL_BlendMode blend = additive ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND;
    SDL_Texture* native = texture ? texture->texture_ : nullptr;
    if (native) {
        SDL_SetTextureBlendMode(native, blend);
    } else {
        SDL_SetRenderDrawBlendMode(renderer_.get(), blend);
    }
    if (!software_) return drawTriangles(quads, native, 0, static_cast<int>(quads.size()) * 6);

    // The software renderer samples triangles coarsely, and takes pairs of them for rectangles without minding
    // rounding or turned frames. So rectangles are copied here, and other triangles are sent singly.
    for (const Quad& quad : quads) {
        if (drawAsRectangle(quad, texture)) continue;
        if (native) {
            SDL_SetTextureColorMod(native, 255, 255, 255);
            SDL_SetTextureAlphaMod(native, 255);
        }
        drawTriangles({&quad, 1}, native, 0, 3);
        drawTriangles({&quad, 1}, native, 3, 3);
    }
}

void Canvas::drawTriangles(std::span<const Quad> quads, SDL_Texture* texture, int indexOffset, int indexCount) {
    while (indices_.size() < quads.size() * 6) {
        const int first = static_cast<int>(indices_.size()) / 6 * 4;
        indices_.insert(indices_.end(), {first, first + 1, first + 2, first, first + 2, first + 3});
    }
    const Vertex& vertex = quads.front().front();
    constexpr int STRIDE = sizeof(Vertex);
    SDL_RenderGeometryRaw(renderer_.get(), texture, &vertex.x, STRIDE,
                          reinterpret_cast<const SDL_Color*>(&vertex.color), STRIDE, &vertex.u, STRIDE,
                          static_cast<int>(quads.size()) * 4, indices_.data() + indexOffset, indexCount, sizeof(int));
}

namespace {

/// Where a quad that is an upright rectangle is copied from and to, in whole pixels; nothing for any other quad.
struct Copy {
    SDL_Rect from, to;
};

std::optional<Copy> copyOf(const Quad& quad, int textureWidth, int textureHeight) {
    const auto& [a, b, c, d] = quad;
    if (a.y != b.y || b.x != c.x || c.y != d.y || d.x != a.x) return {};
    if (a.v != b.v || b.u != c.u || c.v != d.v || d.u != a.u) return {};
    const auto width = static_cast<float>(textureWidth), height = static_cast<float>(textureHeight);
    SDL_Rect from = between(a.u * width, a.v * height, c.u * width, c.v * height);
    from.w = std::max(from.w, 1);
    from.h = std::max(from.h, 1);
    return Copy{from, between(a.x, a.y, c.x, c.y)};
}

}  // namespace

bool Canvas::clipsExactly(const Quad& quad, const CanvasTexture* texture) {
    if (!texture) return true;
    const auto rectangle = copyOf(quad, texture->width_, texture->height_);
    // A scaled copy that is cut starts its sampling elsewhere; triangles are sampled from their corners.
    if (!rectangle) return true;
    const auto& [from, to] = *rectangle;
    return (from.w == to.w && from.h == to.h) || to.w == 0 || to.h == 0;
}

bool Canvas::drawAsRectangle(const Quad& quad, CanvasTexture* texture) {
    const auto& [a, b, c, d] = quad;
    const auto rectangle = copyOf(quad, texture ? texture->width_ : 1, texture ? texture->height_ : 1);
    if (!rectangle) return false;
    const auto& [from, to] = *rectangle;
    if (to.w == 0 || to.h == 0) return true;
    if (!texture) {
        SDL_SetRenderDrawColor(renderer_.get(), a.color.r, a.color.g, a.color.b, a.color.a);
        SDL_RenderFillRect(renderer_.get(), &to);
        return true;
    }

    const int flip = ((c.x - a.x) * (c.u - a.u) < 0 ? SDL_FLIP_HORIZONTAL : 0) |
                     ((c.y - a.y) * (c.v - a.v) < 0 ? SDL_FLIP_VERTICAL : 0);
    if (a.color == d.color) {
        copy(renderer_.get(), texture->texture_, from, to, a.color, flip);
        return true;
    }
    if (flip != SDL_FLIP_NONE || d.y > a.y) return false;
    for (int row = 0; row < to.h; ++row) {  // shaded from top to bottom
        copy(renderer_.get(), texture->texture_, {from.x, from.y + row * from.h / to.h, from.w, 1},
             {to.x, to.y + row, to.w, 1}, mixColors(d.color, a.color, (row + 0.5f) / to.h), flip);
    }
    return true;
}

void Canvas::present() {
    SDL_RenderPresent(renderer_.get());
}

void Canvas::present(std::span<const PixelRect> regions) {
    SDL_Window* window = SDL_RenderGetWindow(renderer_.get());
    if (!software_ || !window) return present();
    SDL_RenderFlush(renderer_.get());
    std::vector<SDL_Rect> rects;
    for (const PixelRect& region : regions) rects.push_back({region.x, region.y, region.width, region.height});
    SDL_UpdateWindowSurfaceRects(window, rects.data(), static_cast<int>(rects.size()));
}

Image Canvas::readPixels() {
    int width = 0, height = 0;
    SDL_GetRendererOutputSize(renderer_.get(), &width, &height);
    Image image(width, height);
    SDL_RenderSetClipRect(renderer_.get(), nullptr);
    if (SDL_RenderReadPixels(renderer_.get(), nullptr, SDL_PIXELFORMAT_RGBA32, image.bytes.data(), width * 4) != 0) {
        sdl::fail("cannot read what was drawn");
    }
    return image;
}

Image Canvas::capture(int width, int height, const std::function<void()>& paint, float scale) {
    SDL_Renderer* renderer = renderer_.get();
    const CanvasTexture target(
        renderer_, SDL_CreateTexture(renderer, TEXTURE_FORMAT, SDL_TEXTUREACCESS_TARGET, width, height), width, height);
    // Destroying the target puts the screen back, also when `paint` throws.
    if (SDL_SetRenderTarget(renderer, target.texture_) != 0) sdl::fail("cannot draw into a texture");
    SDL_RenderSetScale(renderer, scale, scale);
    paint();
    SDL_RenderSetScale(renderer, 1, 1);
    Image image(width, height);
    SDL_RenderSetClipRect(renderer, nullptr);
    if (SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_RGBA32, image.bytes.data(), width * 4) != 0) {
        sdl::fail("cannot read what was drawn");
    }
    unpremultiply(image);
    return image;
}
