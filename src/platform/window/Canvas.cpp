#include "platform/window/Canvas.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cmath>
#include <optional>
#include <tuple>
#include <vector>

#include "platform/window/Bands.h"
#include "platform/window/Sdl.h"
#include "platform/window/Slots.h"
#include "platform/window/Spans.h"

static_assert(sizeof(Color) == sizeof(SDL_Color) && sizeof(Quad) == 4 * sizeof(Vertex));

namespace {

/// Fewer pixels than this to draw are drawn on the caller's thread: waking the others would cost more.
constexpr int64_t LEAST_PIXELS_IN_BANDS = 64 * 1024;
/// What a pixel that a picture is drawn into costs, against one that is filled.
constexpr int64_t DRAWN_PIXEL_WORK = 4;

uint64_t nextId() {
    static std::atomic<uint64_t> last{0};
    return ++last;
}

int nearest(float value) {
    return spans::floorOf(std::clamp(value, -1e6f, 1e6f) + 0.5f);
}

SDL_Rect between(float x0, float y0, float x1, float y1) {
    const int left = nearest(std::min(x0, x1)), top = nearest(std::min(y0, y1));
    return {left, top, nearest(std::max(x0, x1)) - left, nearest(std::max(y0, y1)) - top};
}

/// The colour as it is, without multiplying by its alpha.
uint32_t rawPixel(Color color) {
    return (uint32_t{color.a} << 24) | (uint32_t{color.r} << 16) | (uint32_t{color.g} << 8) | color.b;
}

// Blending onto transparency leaves colours multiplied by their alpha.
void unpremultiply(Image& image) {
    for (size_t i = 0; i < image.bytes.size(); i += 4) {
        const int alpha = image.bytes[i + 3];
        if (alpha == 0 || alpha == 255) continue;
        for (size_t c = i; c < i + 3; ++c) image.bytes[c] = std::min(255, image.bytes[c] * 255 / alpha);
    }
}

/// The picture as it is, from 0xAARRGGBB into red, green, blue and alpha bytes.
Image imageOf(const spans::Pixels& pixels) {
    Image image(pixels.width, pixels.height);
    for (int y = 0; y < pixels.height; ++y) {
        const uint32_t* in = pixels.row(y);
        uint8_t* out = image.at(0, y);
        for (int x = 0; x < pixels.width; ++x, out += 4) {
            const uint32_t pixel = in[x];
            out[0] = static_cast<uint8_t>(pixel >> 16);
            out[1] = static_cast<uint8_t>(pixel >> 8);
            out[2] = static_cast<uint8_t>(pixel);
            out[3] = static_cast<uint8_t>(pixel >> 24);
        }
    }
    return image;
}

/// Window pixels that are 0xXXRRGGBB, which software draws into as they are.
bool drawsInto(const SDL_Surface& surface) {
    return surface.format->format == SDL_PIXELFORMAT_ARGB8888 || surface.format->format == SDL_PIXELFORMAT_RGB888;
}

}  // namespace

Color mixColors(Color from, Color to, float fraction) {
    const auto mix = [t = std::clamp(fraction, 0.f, 1.f)](int a, int b) {
        return static_cast<uint8_t>(nearest(a + (b - a) * t));
    };
    return {mix(from.r, to.r), mix(from.g, to.g), mix(from.b, to.b), mix(from.a, to.a)};
}

Canvas::Canvas(std::shared_ptr<SDL_Renderer> renderer) : renderer_(std::move(renderer)), id_(nextId()) {
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(renderer_.get(), &info);
    software_ = (info.flags & SDL_RENDERER_SOFTWARE) != 0;
    if (software_) window_ = SDL_RenderGetWindow(renderer_.get());
    link_->canvas = this;
}

Canvas::Canvas(int width, int height)
    : id_(nextId()),
      software_(true),
      picture_(static_cast<size_t>(width) * height),
      pictureWidth_(width),
      pictureHeight_(height) {
    link_->canvas = this;
}

Canvas::~Canvas() {
    // Its textures may outlive it; what it had yet to draw goes with it.
    link_->canvas = nullptr;
}

std::unique_ptr<Canvas> Canvas::createOffscreen() {
    return createOffscreen(1, 1);
}

std::unique_ptr<Canvas> Canvas::createOffscreen(int width, int height) {
    return std::unique_ptr<Canvas>(new Canvas(std::max(width, 1), std::max(height, 1)));
}

std::unique_ptr<Canvas> Canvas::createOffscreenThroughSdl(int width, int height) {
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormat(0, std::max(width, 1), std::max(height, 1), 32, SDL_PIXELFORMAT_ARGB8888);
    if (!surface) sdl::fail("cannot make a picture to draw into");
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    if (!renderer) {
        SDL_FreeSurface(surface);
        sdl::fail("cannot draw into a picture");
    }
    std::shared_ptr<SDL_Renderer> owned(renderer, [surface](SDL_Renderer* drawing) {
        SDL_DestroyRenderer(drawing);
        SDL_FreeSurface(surface);
    });
    auto canvas = std::make_unique<Canvas>(std::move(owned));
    // Drawn as a driver draws, by the renderer, not by the spans of a canvas in software.
    canvas->software_ = false;
    canvas->window_ = nullptr;
    return canvas;
}

std::unique_ptr<CanvasTexture> Canvas::createTexture(int width, int height) {
    if (software_) return std::make_unique<CanvasTexture>(width, height, link_);
    auto texture = std::make_unique<CanvasTexture>(
        renderer_, SDL_CreateTexture(renderer_.get(), sdl::TEXTURE_FORMAT, SDL_TEXTUREACCESS_STATIC, width, height),
        width, height, link_);
    SDL_SetTextureScaleMode(texture->texture_, SDL_ScaleModeLinear);
    return texture;
}

std::unique_ptr<CanvasTexture> Canvas::createGrowingTexture(int width, int height, int tallest) {
    if (!software_) return createTexture(width, height);
    return std::make_unique<CanvasTexture>(width, height, link_, tallest);
}

std::unique_ptr<CanvasTexture> Canvas::createGrowingAlphaTexture(int width, int height, int tallest) {
    if (!software_) return createTexture(width, height);
    return std::make_unique<CanvasTexture>(width, height, link_, tallest, true);
}

std::unique_ptr<CanvasTexture> Canvas::resized(std::unique_ptr<CanvasTexture> texture, int width, int height) {
    if (texture->resizeInPlace(width, height)) return texture;
    return createTexture(*texture, width, height);
}

std::unique_ptr<CanvasTexture> Canvas::createTextureOfPastes(int width, int height) {
    if (!software_) return createTexture(width, height);
    return std::make_unique<CanvasTexture>(std::make_unique<spans::Slots>(width, height), link_);
}

std::unique_ptr<CanvasTexture> Canvas::createTexture(const CanvasTexture& from, int width, int height) {
    if (from.slots_) {
        ++link_->pastes;
        return std::make_unique<CanvasTexture>(std::make_unique<spans::Slots>(*from.slots_, width, height), link_);
    }
    if (software_) {
        auto texture = std::make_unique<CanvasTexture>(width, height, link_, 0, from.alphas_);
        const spans::Pixels in = from.pixels(), out = texture->pixels();
        const int columns = std::min(in.width, out.width);
        // The blocks wholly within the copy keep what they hold; the rest stay unknown.
        const spans::Coverage inBlocks = from.coverage();
        const spans::Coverage outBlocks = texture->coverage();
        const int blocks =
            std::min(columns == out.width ? outBlocks.stride : columns / spans::Coverage::BLOCK, inBlocks.stride);
        for (int y = 0; y < std::min(in.height, out.height); ++y) {
            if (in.alphas) {
                std::copy_n(in.alphaAt(0, y), columns, out.alphaAt(0, y));
            } else {
                std::copy_n(in.row(y), columns, out.row(y));
            }
            std::copy_n(inBlocks.row(y), blocks, outBlocks.row(y));
        }
        ++link_->pastes;
        return texture;
    }
    SDL_Renderer* renderer = renderer_.get();
    if (!SDL_RenderTargetSupported(renderer)) return nullptr;
    SDL_Texture* native = SDL_CreateTexture(renderer, sdl::TEXTURE_FORMAT, SDL_TEXTUREACCESS_TARGET, width, height);
    if (!native) return nullptr;
    auto texture = std::make_unique<CanvasTexture>(renderer_, native, width, height, link_);
    SDL_SetTextureScaleMode(native, SDL_ScaleModeLinear);
    // The canvas may be drawing into a capture: it goes back to drawing where it was, as it was.
    SDL_Texture* target = SDL_GetRenderTarget(renderer);
    // SDL keeps the viewport and the clip in pixels but gives and takes them at the scale: read and set at a scale
    // of 1, or a capture drawn small gets back a viewport of the window's size, and reading it back overruns.
    float scaleX = 1, scaleY = 1;
    SDL_RenderGetScale(renderer, &scaleX, &scaleY);
    SDL_RenderSetScale(renderer, 1, 1);
    SDL_Rect clip{}, viewport{};
    const bool clipped = SDL_RenderIsClipEnabled(renderer);
    SDL_RenderGetClipRect(renderer, &clip);
    SDL_RenderGetViewport(renderer, &viewport);

    bool copied = SDL_SetRenderTarget(renderer, native) == 0;
    if (copied) {
        SDL_RenderSetClipRect(renderer, nullptr);
        SDL_SetTextureBlendMode(from.texture_, SDL_BLENDMODE_NONE);
        SDL_SetTextureColorMod(from.texture_, 255, 255, 255);
        SDL_SetTextureAlphaMod(from.texture_, 255);
        const SDL_Rect whole{0, 0, std::min(from.width_, width), std::min(from.height_, height)};
        copied = SDL_RenderCopy(renderer, from.texture_, &whole, &whole) == 0;
    }
    SDL_SetRenderTarget(renderer, target);
    SDL_RenderSetViewport(renderer, &viewport);
    SDL_RenderSetClipRect(renderer, clipped ? &clip : nullptr);
    SDL_RenderSetScale(renderer, scaleX, scaleY);
    ++link_->pastes;
    if (!copied) return nullptr;
    return texture;
}

std::unique_ptr<CanvasTexture> Canvas::createTexture(const Image& image) {
    auto texture = createTexture(image.width, image.height);
    texture->paste(image, 0, 0);
    return texture;
}

std::unique_ptr<CanvasTexture> Canvas::createTexture(SoftwarePicture picture) {
    if (!software_ || picture.empty()) return nullptr;
    return std::make_unique<CanvasTexture>(std::move(picture), link_);
}

void Canvas::clear(Color color) {
    if (software_) {
        clip_.reset();
        const spans::Pixels into = target();
        return recordFill(into, {0, 0, into.width, into.height}, rawPixel(color));
    }
    SDL_RenderSetClipRect(renderer_.get(), nullptr);
    SDL_SetRenderDrawColor(renderer_.get(), color.r, color.g, color.b, color.a);
    SDL_RenderClear(renderer_.get());
}

void Canvas::fill(const PixelRect& region, Color color) {
    if (software_) {
        clip_ = region;
        const spans::Pixels into = target();
        return recordFill(into, clipInTarget(into), rawPixel(color));
    }
    const SDL_Rect rect{region.x, region.y, region.width, region.height};
    SDL_RenderSetClipRect(renderer_.get(), &rect);
    SDL_SetRenderDrawBlendMode(renderer_.get(), SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_.get(), color.r, color.g, color.b, color.a);
    SDL_RenderFillRect(renderer_.get(), &rect);
}

void Canvas::setClip(const PixelRect& clip) {
    if (software_) {
        clip_ = clip;
        return;
    }
    const SDL_Rect rect{clip.x, clip.y, clip.width, clip.height};
    SDL_RenderSetClipRect(renderer_.get(), &rect);
}

void Canvas::draw(std::span<const Quad> quads, CanvasTexture* texture, bool additive) {
    if (quads.empty()) return;
    if (software_) return recordDraw(target(), quads, texture, additive);
    const SDL_BlendMode blend = additive ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND;
    SDL_Texture* native = texture ? texture->texture_ : nullptr;
    if (native) {
        SDL_SetTextureBlendMode(native, blend);
    } else {
        SDL_SetRenderDrawBlendMode(renderer_.get(), blend);
    }
    drawTriangles(quads, native, 0, static_cast<int>(quads.size()) * 6);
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

/// Where a quad that is an upright rectangle is copied from and to, in whole pixels.
struct Copy {
    SDL_Rect from, to;
};

/// The quad's corners from one whose edge to the next is level, if it is an upright rectangle in the picture and on
/// the target, shaded from top to bottom if at all. A quad cut to the screen may begin at any corner, and its cut
/// corners, worked out apart, may miss each other by the last bits of a float.
std::optional<Quad> upright(const Quad& quad, int textureWidth, int textureHeight) {
    // Of a pixel, or of a texel.
    constexpr float SLACK = 1.f / 256;
    const auto same = [](float a, float b, float scale) { return std::abs(a - b) * scale <= SLACK; };
    const auto width = static_cast<float>(textureWidth), height = static_cast<float>(textureHeight);
    for (size_t first = 0; first < quad.size(); ++first) {
        const auto corner = [&](size_t i) -> const Vertex& { return quad[(first + i) % quad.size()]; };
        const Vertex &a = corner(0), &b = corner(1), &c = corner(2), &d = corner(3);
        if (!same(a.y, b.y, 1) || !same(b.x, c.x, 1) || !same(c.y, d.y, 1) || !same(d.x, a.x, 1)) continue;
        if (!same(a.v, b.v, height) || !same(b.u, c.u, width) || !same(c.v, d.v, height) || !same(d.u, a.u, width))
            continue;
        if (first > 0 && (a.color != b.color || c.color != d.color)) continue;
        return Quad{a, b, c, d};
    }
    return std::nullopt;
}

/// Of an upright quad.
Copy copyOf(const Quad& quad, int textureWidth, int textureHeight) {
    const auto& [a, b, c, d] = quad;
    const auto width = static_cast<float>(textureWidth), height = static_cast<float>(textureHeight);
    SDL_Rect from = between(a.u * width, a.v * height, c.u * width, c.v * height);
    from.w = std::max(from.w, 1);
    from.h = std::max(from.h, 1);
    return Copy{from, between(a.x, a.y, c.x, c.y)};
}

PixelRect pixelRect(const SDL_Rect& rect) {
    return {rect.x, rect.y, rect.w, rect.h};
}

}  // namespace

namespace {

/// Whether every corner of an upright quad of one colour reads the same point of the picture, and the pixel there is
/// opaque white: the quad is then its colour, as a graphics driver samples it, and is filled.
bool readsOneWhitePoint(const Quad& quad, const spans::Pixels& source) {
    constexpr uint32_t WHITE = 0xFFFFFFFF;
    const auto& [a, b, c, d] = quad;
    if (a.u != c.u || a.v != c.v || a.color != b.color || a.color != c.color || a.color != d.color) return false;
    const int x = spans::floorOf(a.u * static_cast<float>(source.width));
    const int y = spans::floorOf(a.v * static_cast<float>(source.height));
    const PixelRect kept = source.kept();
    if (x < kept.x || x >= kept.x + kept.width || y < kept.y || y >= kept.y + kept.height) return false;
    return source.alphas ? *source.alphaAt(x, y) == 255 : *source.at(x, y) == WHITE;
}

/// A quad in software, with our own spans.
void drawQuad(const spans::Pixels& into, const Quad& quad, const spans::Paint& paint, const spans::Pixels* source,
              const spans::Coverage& coverage) {
    const int width = source ? source->width : 1, height = source ? source->height : 1;
    const auto level = upright(quad, width, height);
    if (!level) {
        // Corners in order round the shape: two triangles, or one where the last corner repeats.
        const auto& [a, b, c, d] = quad;
        spans::triangle(into, paint, source, a, b, c);
        spans::triangle(into, paint, source, a, c, d);
        return;
    }
    // By name rather than a structured binding of the optional's value, over which clang-tidy 16's optional check
    // crashes.
    const Quad& corners = *level;
    const Vertex &a = corners[0], &c = corners[2], &d = corners[3];
    const Copy rectangle = copyOf(corners, width, height);
    const PixelRect to = pixelRect(rectangle.to);
    if (!source || readsOneWhitePoint(corners, *source)) return spans::fillRectangle(into, paint, to, a.color);
    // The colours of a picture's corners change from its top to its bottom, if at all.
    const bool downwards = d.y <= a.y;
    spans::copy(into, paint, *source,
                {.from = intersection(pixelRect(rectangle.from), {0, 0, source->width, source->height}),
                 .to = to,
                 .flipX = (c.x - a.x) * (c.u - a.u) < 0,
                 .flipY = (c.y - a.y) * (c.v - a.v) < 0,
                 .top = a.color == d.color || downwards ? d.color : a.color,
                 .bottom = a.color == d.color || downwards ? a.color : d.color},
                coverage);
}

/// The whole pixels that a quad may touch, one more on each side. Inlined: the search for covers asks it of each quad
/// alone, whose corners are then four known ones, not a loop.
[[gnu::always_inline]] inline PixelRect boundsOf(std::span<const Quad> quads) {
    float left = quads.front()[0].x, right = left, top = quads.front()[0].y, bottom = top;
    for (const Quad& quad : quads) {
        for (const Vertex& corner : quad) {
            left = std::min(left, corner.x);
            right = std::max(right, corner.x);
            top = std::min(top, corner.y);
            bottom = std::max(bottom, corner.y);
        }
    }
    const auto within = [](float value) { return std::isnan(value) ? 0 : std::clamp(value, -1e6f, 1e6f); };
    const int x0 = spans::floorOf(within(left)) - 1, y0 = spans::floorOf(within(top)) - 1;
    return {x0, y0, spans::ceilOf(within(right)) + 1 - x0, spans::ceilOf(within(bottom)) + 1 - y0};
}

/// A shape that covers fewer pixels is not looked at as hiding what lies under it: it would save little.
constexpr int64_t LEAST_OCCLUDER_AREA = 64 * 64;
/// What hides other shapes is looked for where the shapes given reach over this many times the target's area.
constexpr int64_t LEAST_OVERDRAWN_TARGETS = 2;
/// The pieces that the part of a shape left to draw may be cut into, round what hides the rest.
constexpr size_t MOST_VISIBLE_PIECES = 8;

/// The order of drawing: a fill recorded when the quads before `first` were comes after them and before the next.
size_t fillOrder(size_t first) {
    return 2 * first;
}

size_t quadOrder(size_t index) {
    return 2 * index + 1;
}

/// Whether `from` of a picture in software holds only opaque pixels: its whole blocks as their coverage tells, the
/// pixels of the blocks that it cuts one by one. `firstWhole` and `endWhole` are columns, where the blocks that it
/// holds whole begin and end; the blocks count from the coverage's `left`.
bool isOpaque(const spans::Pixels& source, const spans::Coverage& coverage, const PixelRect& from) {
    constexpr int BLOCK = spans::Coverage::BLOCK;
    constexpr uint32_t OPAQUE_PIXEL = 0xFF000000;
    const int left = coverage.left, right = from.x + from.width;
    const int firstWhole = left + (from.x - left + BLOCK - 1) / BLOCK * BLOCK;
    const int endWhole = std::max(left + (right - left) / BLOCK * BLOCK, firstWhole);
    // A row's whole blocks are read eight at a time: a map's slice is tested in every frame, row by row.
    const int wholeBlocks = (endWhole - firstWhole) / BLOCK;
    for (int y = from.y; y < from.y + from.height; ++y) {
        if (wholeBlocks > 0) {
            const uint8_t* const blocks = coverage.at(firstWhole, y);
            if (blocks[0] != spans::Coverage::OPAQUE || spans::endOfAlike(blocks, 0, wholeBlocks) < wholeBlocks) {
                return false;
            }
        }
        const auto opaque = [&](int first, int end) {
            if (source.alphas) {
                return std::all_of(source.alphaAt(first, y), source.alphaAt(end, y),
                                   [](uint8_t alpha) { return alpha == 255; });
            }
            return std::all_of(source.at(first, y), source.at(first, y) + (end - first),
                               [](uint32_t pixel) { return pixel >= OPAQUE_PIXEL; });
        };
        if (firstWhole >= endWhole ? !opaque(from.x, right) : !opaque(from.x, firstWhole) || !opaque(endWhole, right)) {
            return false;
        }
    }
    return true;
}

/// The pixels of `from` that a copy onto `to`, mirrored as told, may read for the pixels of `area` within `to`: at
/// its own size those that go there, scaled those round them as well.
PixelRect sampledFor(const PixelRect& area, const PixelRect& to, const PixelRect& from, bool flipX, bool flipY) {
    const auto span = [](int first, int count, int toFirst, int toCount, int fromFirst, int fromCount, bool flipped) {
        int low = first - toFirst, high = first + count - toFirst;  // within `to`, [low, high)
        if (flipped) std::tie(low, high) = std::pair(toCount - high, toCount - low);
        if (toCount == fromCount) return std::pair(fromFirst + low, high - low);
        const auto scaled = [&](int at) { return static_cast<int64_t>(at) * fromCount / toCount; };
        const int start = std::max(static_cast<int>(scaled(low)) - 1, 0);
        const int end = std::min(static_cast<int>(scaled(high)) + 2, fromCount);
        return std::pair(fromFirst + start, end - start);
    };
    const auto [x, width] = span(area.x, area.width, to.x, to.width, from.x, from.width, flipX);
    const auto [y, height] = span(area.y, area.height, to.y, to.height, from.y, from.height, flipY);
    return intersection({x, y, width, height}, from);
}

/// A part of the target that a shape drawn later sets to pixels of its own, whatever lay under it.
struct Occluder {
    PixelRect area;
    size_t order;  // of that shape, in the order of drawing
};

/// The large shapes that hide what lies under them, in the order of drawing. A fill sets its pixels as they are; a
/// quad hides what lies under it where it is an upright rectangle of opaque pixels, tinted without fading and
/// blended over: each of its pixels is then the picture's, whatever lay under it.
template <class Command>
std::vector<Occluder> occludersOf(const std::vector<Command>& commands, const std::vector<Quad>& quads) {
    std::vector<Occluder> occluders;
    const auto add = [&](const PixelRect& area, size_t order) {
        if (areaOf(area) >= LEAST_OCCLUDER_AREA) occluders.push_back({area, order});
    };
    for (const Command& command : commands) {
        if (areaOf(command.bounds) < LEAST_OCCLUDER_AREA || command.additive) continue;
        if (command.isFill) {
            add(command.clip, fillOrder(command.first));
            continue;
        }
        if (command.textured && !command.coverage.blocks) continue;
        const int width = command.textured ? command.source.width : 1;
        const int height = command.textured ? command.source.height : 1;
        for (size_t index = command.first; index < command.first + command.count; ++index) {
            const Quad& quad = quads[index];
            if (std::ranges::any_of(quad, [](const Vertex& corner) { return corner.color.a != 255; })) continue;
            // Its rectangle's corners round to within half a pixel of its own: a quad whose corners lie too close
            // together is left before its rectangle is worked out, as most of a crowd's are. Passing over a cover
            // only draws what it would have hidden.
            const auto [left, right] = std::minmax({quad[0].x, quad[1].x, quad[2].x, quad[3].x});
            const auto [top, bottom] = std::minmax({quad[0].y, quad[1].y, quad[2].y, quad[3].y});
            if ((double{right} - left + 1) * (double{bottom} - top + 1) < LEAST_OCCLUDER_AREA) continue;
            const auto level = upright(quad, width, height);
            if (!level) continue;
            const Copy rectangle = copyOf(*level, width, height);
            const PixelRect area = intersection(pixelRect(rectangle.to), command.clip);
            if (areaOf(area) < LEAST_OCCLUDER_AREA) continue;
            if (command.textured) {
                const PixelRect from = intersection(pixelRect(rectangle.from), {0, 0, width, height});
                if (areaOf(from) == 0) continue;
                const Vertex &a = (*level)[0], &c = (*level)[2];
                const PixelRect read = sampledFor(area, pixelRect(rectangle.to), from, (c.x - a.x) * (c.u - a.u) < 0,
                                                  (c.y - a.y) * (c.v - a.v) < 0);
                if (!isOpaque(command.source, command.coverage, read)) continue;
            }
            add(area, quadOrder(index));
        }
    }
    return occluders;
}

/// The parts of `rect` that no occluder drawn after `order` hides, into `pieces`; a part is left whole where cutting
/// it further would make too many.
void visiblePieces(const std::vector<Occluder>& occluders, const PixelRect& rect, size_t order,
                   std::vector<PixelRect>& pieces) {
    pieces.assign(1, rect);
    const auto later = std::ranges::upper_bound(occluders, order, {}, &Occluder::order);
    for (auto occluder = later; occluder != occluders.end() && !pieces.empty(); ++occluder) {
        const PixelRect& hidden = occluder->area;
        for (size_t i = 0; i < pieces.size();) {
            const PixelRect piece = pieces[i];
            const PixelRect both = intersection(piece, hidden);
            if (areaOf(both) == 0) {
                ++i;
                continue;
            }
            // What is left of the piece: the rows above and below the hidden part, then its sides.
            std::array<PixelRect, 4> parts;
            size_t count = 0;
            const int pieceBottom = piece.y + piece.height, bothBottom = both.y + both.height;
            const int pieceRight = piece.x + piece.width, bothRight = both.x + both.width;
            if (both.y > piece.y) parts[count++] = {piece.x, piece.y, piece.width, both.y - piece.y};
            if (bothBottom < pieceBottom) parts[count++] = {piece.x, bothBottom, piece.width, pieceBottom - bothBottom};
            if (both.x > piece.x) parts[count++] = {piece.x, both.y, both.x - piece.x, both.height};
            if (bothRight < pieceRight) parts[count++] = {bothRight, both.y, pieceRight - bothRight, both.height};
            if (pieces.size() - 1 + count > MOST_VISIBLE_PIECES) {
                ++i;
                continue;
            }
            // The parts lie outside the hidden part, so the loop passes over them.
            pieces[i] = pieces.back();
            pieces.pop_back();
            pieces.insert(pieces.end(), parts.begin(), parts.begin() + static_cast<ptrdiff_t>(count));
        }
    }
}

/// Leaves out of what waits to be drawn what a later shape hides: a shape hidden in part is drawn only in what
/// is left of it, each piece as a command of its own whose clip is that piece. A pixel's worth does not depend on
/// where a clip cuts its shape, so the picture is the same to the byte.
/// `left` is room for the commands that are left, which it gives to `commands` and takes theirs: kept from frame to
/// frame, so that a crowd's commands, which pass the size from which the allocator maps a block apart, are not mapped
/// again and faulted in page by page in every frame.
template <class Command>
void leaveOutWhatIsHidden(std::vector<Command>& commands, const std::vector<Quad>& quads, const PixelRect& target,
                          std::vector<Command>& left) {
    // Where what is drawn lies over each other little, as in a frame that draws only what changed, cutting every
    // shape round what hides it costs more than it saves; only the fills are looked at there: each region drawn
    // again is filled first, and the map's opaque slices over it mostly hide all of its fill.
    int64_t reach = 0;
    for (const Command& command : commands) reach += areaOf(command.bounds);
    const bool onlyFills = reach < LEAST_OVERDRAWN_TARGETS * areaOf(target);
    if (onlyFills && std::ranges::none_of(commands, &Command::isFill)) return;
    const std::vector<Occluder> occluders = occludersOf(commands, quads);
    if (occluders.empty()) return;
    left.clear();
    left.reserve(commands.size());
    std::vector<PixelRect> pieces;
    const auto eachPiece = [&](const PixelRect& rect, size_t order, const auto& add) {
        if (occluders.back().order <= order) return false;
        visiblePieces(occluders, rect, order, pieces);
        if (pieces.size() == 1 && pieces.front() == rect) return false;
        for (const PixelRect& piece : pieces) {
            if (areaOf(piece) > 0) add(piece);
        }
        return true;
    };
    for (const Command& command : commands) {
        if (command.isFill) {
            const bool split = eachPiece(command.clip, fillOrder(command.first), [&](const PixelRect& piece) {
                Command& part = left.emplace_back(command);
                part.clip = part.bounds = piece;
            });
            if (!split) left.push_back(command);
            continue;
        }
        if (onlyFills) {
            left.push_back(command);
            continue;
        }
        // The quads that are drawn whole stay together in runs under the command's own clip.
        Command run = command;
        run.count = 0;
        const auto endRun = [&](size_t next) {
            if (run.count > 0) left.push_back(run);
            run.first = next;
            run.count = 0;
        };
        for (size_t index = command.first; index < command.first + command.count; ++index) {
            const PixelRect reach = intersection(command.clip, boundsOf(std::span(&quads[index], 1)));
            std::vector<Command> parts;
            const bool split = eachPiece(reach, quadOrder(index), [&](const PixelRect& piece) {
                Command& part = parts.emplace_back(command);
                part.clip = part.bounds = piece;
                part.first = index;
                part.count = 1;
            });
            if (!split) {
                ++run.count;
                continue;
            }
            endRun(index + 1);
            left.insert(left.end(), parts.begin(), parts.end());
        }
        endRun(0);
    }
    commands.swap(left);
}

}  // namespace

void Canvas::recordFill(const spans::Pixels& into, const PixelRect& region, uint32_t pixel) {
    if (into.data != pendingTarget_.data) finishDrawing();
    pendingTarget_ = into;
    const PixelRect inside = intersection(region, {0, 0, into.width, into.height});
    if (areaOf(inside) == 0) return;
    commands_.push_back({.clip = inside, .bounds = inside, .pixel = pixel, .isFill = true, .first = quads_.size()});
}

void Canvas::recordDraw(const spans::Pixels& into, std::span<const Quad> quads, const CanvasTexture* texture,
                        bool additive) {
    if (into.data != pendingTarget_.data) finishDrawing();
    pendingTarget_ = into;
    const PixelRect clip = clipInTarget(into);
    if (areaOf(clip) == 0) return;
    const size_t first = quads_.size();
    for (const Quad& given : quads) {
        Quad& quad = quads_.emplace_back(given);
        if (scale_ == 1) continue;
        for (Vertex& corner : quad) {
            corner.x *= scale_;
            corner.y *= scale_;
        }
    }
    const PixelRect bounds = intersection(clip, boundsOf(std::span(quads_).subspan(first)));
    if (areaOf(bounds) == 0) return quads_.resize(first);
    Command command{.clip = clip, .bounds = bounds, .additive = additive, .first = first, .count = quads.size()};
    // No picture is written into the texture before what is recorded here is drawn: each paste finishes it first.
    if (texture) command.pictures = texture->pictures_;
    if (texture && texture->slots_) return recordDrawOfPastes(command, *texture->slots_);
    if (texture) {
        command.textured = true;
        command.source = texture->pixels();
        command.coverage = texture->coverage();
    }
    commands_.push_back(command);
}

void Canvas::recordDrawOfPastes(Command command, const spans::Slots& slots) {
    const auto width = static_cast<float>(slots.getWidth()), height = static_cast<float>(slots.getHeight());
    // Every texel that a copy of a quad or its triangles may read: a copy those from the nearest edges of the corners'
    // texels (at least one), a triangle those in which the corners' texels lie.
    const auto reachOf = [&](const Quad& quad) {
        const auto span = [](float low, float high, float side) {
            const auto texel = [side](float at) { return std::isnan(at) ? 0.f : std::clamp(at * side, -1e6f, 1e6f); };
            const int first = spans::floorOf(texel(low));
            const int last = std::max(spans::floorOf(texel(high)), nearest(texel(low)));
            return std::pair(first, last + 1 - first);
        };
        const auto [left, right] = std::minmax({quad[0].u, quad[1].u, quad[2].u, quad[3].u});
        const auto [top, bottom] = std::minmax({quad[0].v, quad[1].v, quad[2].v, quad[3].v});
        const auto [x, columns] = span(left, right, width);
        const auto [y, rows] = span(top, bottom, height);
        return PixelRect{x, y, columns, rows};
    };
    // Quads one after the other from the same paste stay in one command.
    const auto add = [&](size_t first, size_t end, const spans::Slots::Source& source) {
        Command run = command;
        run.bounds = intersection(command.clip, boundsOf(std::span(quads_).subspan(first, end - first)));
        run.first = first;
        run.count = end - first;
        run.textured = true;
        run.source = source.pixels;
        run.coverage = source.coverage;
        if (areaOf(run.bounds) > 0) commands_.push_back(run);
    };
    const size_t end = command.first + command.count;
    size_t first = command.first;
    spans::Slots::Source source = slots.sourceFor(reachOf(quads_[first]));
    for (size_t index = first + 1; index < end; ++index) {
        const spans::Slots::Source next = slots.sourceFor(reachOf(quads_[index]));
        if (next.pixels.data == source.pixels.data) continue;
        add(first, index, source);
        first = index;
        source = next;
    }
    add(first, end, source);
}

void Canvas::finishDrawing() {
    if (commands_.empty()) return;
    const spans::Pixels& into = pendingTarget_;
    leaveOutWhatIsHidden(commands_, quads_, {0, 0, into.width, into.height}, visibleCommands_);
    // The work of each row, to cut the bands where each holds an even share.
    int64_t work = 0;
    rowWork_.assign(static_cast<size_t>(into.height) + 1, 0);
    for (const Command& command : commands_) {
        const int64_t perRow = command.bounds.width * (command.isFill ? 1 : DRAWN_PIXEL_WORK);
        rowWork_[static_cast<size_t>(command.bounds.y)] += perRow;
        rowWork_[static_cast<size_t>(command.bounds.y + command.bounds.height)] -= perRow;
        work += perRow * command.bounds.height;
    }
    const int most = bands_ > 0 ? bands_ : 2 * bands::threadCount();
    const int count = bands_ > 0 || work >= LEAST_PIXELS_IN_BANDS * DRAWN_PIXEL_WORK ? most : 1;
    std::vector<int> edges{0};
    int64_t sum = 0, running = 0;
    for (int y = 0; y < into.height && std::ssize(edges) < count; ++y) {
        running += rowWork_[static_cast<size_t>(y)];
        sum += running;
        if (sum * count >= work * std::ssize(edges) && y + 1 > edges.back()) edges.push_back(y + 1);
    }
    if (edges.back() < into.height) edges.push_back(into.height);
    bands::forEach(static_cast<int>(edges.size()) - 1, [&](int band) {
        replay({0, edges[static_cast<size_t>(band)], into.width,
                edges[static_cast<size_t>(band) + 1] - edges[static_cast<size_t>(band)]});
    });
    commands_.clear();
    quads_.clear();
}

namespace {

/// What a command that copies from a picture kept in memory of its own, as a figure's frame is, reads and writes
/// first in a band, near enough to ask for it ahead: worked out from its first quad's corners, its clip and the band,
/// not from the copy's own rectangle. Nothing is read or written by it but the row's place among the runs.
struct AskedAhead {
    const uint32_t* firstRowRuns = nullptr;  // where the first source row's place among the runs is kept
    const uint32_t* pixels = nullptr;        // the first pixel of that row that the picture keeps
    const uint32_t* target = nullptr;        // the first pixel of the target that the command may write
    int width = 0;                           // the pixels asked for of each row
    int rows = 0;                            // the rows asked for of both, at most two
    ptrdiff_t stride = 0;                    // of the source
};

/// Of a `Canvas::Command`, which lies out of reach of the code outside the canvas.
template <class Command>
AskedAhead aheadOf(const Command& command, const Quad& quad, const spans::Pixels& into, const PixelRect& band) {
    const spans::Pixels& source = command.source;
    if (!command.textured || source.held.width <= 0 || !command.coverage.rowRuns) return {};
    const PixelRect reach = intersection(intersection(command.bounds, command.clip), band);
    if (isEmpty(reach)) return {};
    const float highest = std::min({quad[0].y, quad[1].y, quad[2].y, quad[3].y});
    const float upper = std::min({quad[0].v, quad[1].v, quad[2].v, quad[3].v});
    if (!(highest > -1e6f && highest < 1e6f && upper > -1e3f && upper < 1e3f)) return {};
    const int line =
        std::clamp(spans::floorOf(upper * static_cast<float>(source.height)) + (reach.y - spans::floorOf(highest)),
                   source.held.y, source.held.y + source.held.height - 1);
    return {.firstRowRuns = command.coverage.rowRuns + (line - command.coverage.top),
            .pixels = source.at(source.held.x, line),
            .target = into.row(reach.y) + reach.x,
            .width = std::min(source.held.width, reach.width),
            .rows = std::min({2, reach.height, source.held.y + source.held.height - line}),
            .stride = source.stride};
}

}  // namespace

void Canvas::replay(const PixelRect& band) const {
    const spans::Pixels& into = pendingTarget_;
    const auto top = static_cast<float>(band.y) - 1, bottom = static_cast<float>(band.y + band.height) + 1;
    const spans::Vectors vectors = spans::vectorsInUse();
    // A figure's frame lies in memory of its own, far from the one drawn before it, and its copy would wait for its
    // runs, its pixels and the target's rows one after the other. So while a command is drawn the next one's first
    // rows of pixels, of the target and of its runs are asked for, and where its runs begin, which tells where they
    // lie, was asked for while the command before was drawn.
    const auto ask = [&](size_t index) {
        if (index >= commands_.size()) return AskedAhead{};
        const Command& command = commands_[index];
        if (command.isFill || command.count == 0) return AskedAhead{};
        const AskedAhead asked = aheadOf(command, quads_[command.first], into, band);
        if (asked.firstRowRuns) __builtin_prefetch(asked.firstRowRuns);
        return asked;
    };
    // Of the command after the one drawn, whose place among its runs was asked for one command before.
    AskedAhead ahead = ask(1);
    for (size_t index = 0; index < commands_.size(); ++index) {
        const Command& command = commands_[index];
        if (ahead.pixels) {
            constexpr int LINE = 16;
            for (int row = 0; row < ahead.rows; ++row) {
                const uint32_t* const pixels = ahead.pixels + row * ahead.stride;
                for (int x = 0; x < ahead.width; x += LINE) __builtin_prefetch(pixels + x);
                const uint32_t* const target = ahead.target + row * into.stride;
                __builtin_prefetch(target, 1);
                __builtin_prefetch(target + ahead.width - 1, 1);
            }
            __builtin_prefetch(commands_[index + 1].coverage.runs + ahead.firstRowRuns[0]);
        }
        ahead = ask(index + 2);
        const PixelRect clip = intersection(command.clip, band);
        if (areaOf(intersection(command.bounds, band)) == 0) continue;
        if (command.isFill) {
            spans::fill(into, clip, command.pixel);
            continue;
        }
        const spans::Paint paint{
            .clip = clip, .additive = command.additive, .vectors = vectors, .pictures = command.pictures};
        for (const Quad& quad : std::span(quads_).subspan(command.first, command.count)) {
            const auto [highest, lowest] = std::minmax({quad[0].y, quad[1].y, quad[2].y, quad[3].y});
            if (lowest < top || highest > bottom) continue;
            drawQuad(into, quad, paint, command.textured ? &command.source : nullptr, command.coverage);
        }
    }
}

spans::Pixels Canvas::target() {
    return capturing_ ? *capturing_ : screen();
}

spans::Pixels Canvas::screen() {
    if (!window_) return {picture_.data(), pictureWidth_, pictureHeight_, pictureWidth_};
    SDL_Surface* surface = SDL_GetWindowSurface(window_);
    if (!surface) return {};
    convertsForWindow_ = !drawsInto(*surface);
    if (!convertsForWindow_) {
        return {static_cast<uint32_t*>(surface->pixels), surface->w, surface->h, surface->pitch / 4};
    }
    if (pictureWidth_ != surface->w || pictureHeight_ != surface->h) {
        pictureWidth_ = surface->w;
        pictureHeight_ = surface->h;
        picture_.assign(static_cast<size_t>(pictureWidth_) * pictureHeight_, 0);
    }
    return {picture_.data(), pictureWidth_, pictureHeight_, pictureWidth_};
}

PixelRect Canvas::clipInTarget(const spans::Pixels& into) const {
    const PixelRect whole{0, 0, into.width, into.height};
    if (!clip_) return whole;
    const auto scaled = [this](int pixels, float (*round)(float)) {
        return static_cast<int>(round(std::clamp(static_cast<float>(pixels) * scale_, -1e6f, 1e6f)));
    };
    const int left = scaled(clip_->x, std::floor), top = scaled(clip_->y, std::floor);
    const int right = scaled(clip_->x + clip_->width, std::ceil), bottom = scaled(clip_->y + clip_->height, std::ceil);
    return intersection({left, top, right - left, bottom - top}, whole);
}

void Canvas::present() {
    if (!software_) return SDL_RenderPresent(renderer_.get());
    finishDrawing();
    const spans::Pixels shown = screen();
    const PixelRect whole{0, 0, shown.width, shown.height};
    showRegions({&whole, 1});
}

void Canvas::present(std::span<const PixelRect> regions) {
    if (!software_) return SDL_RenderPresent(renderer_.get());
    finishDrawing();
    showRegions(regions);
}

void Canvas::showRegions(std::span<const PixelRect> regions) {
    if (!window_) return;
    SDL_Surface* surface = SDL_GetWindowSurface(window_);
    if (!surface) return;
    std::vector<SDL_Rect> rects;
    for (const PixelRect& region : regions) {
        const PixelRect inside = intersection(region, {0, 0, surface->w, surface->h});
        if (inside.width == 0 || inside.height == 0) continue;
        rects.push_back({inside.x, inside.y, inside.width, inside.height});
        if (!convertsForWindow_ || pictureWidth_ != surface->w || pictureHeight_ != surface->h) continue;
        const uint32_t* from = picture_.data() + static_cast<size_t>(inside.y) * pictureWidth_ + inside.x;
        auto* to = static_cast<uint8_t*>(surface->pixels) + static_cast<ptrdiff_t>(inside.y) * surface->pitch +
                   inside.x * surface->format->BytesPerPixel;
        SDL_ConvertPixels(inside.width, inside.height, SDL_PIXELFORMAT_ARGB8888, from, pictureWidth_ * 4,
                          surface->format->format, to, surface->pitch);
    }
    if (!rects.empty()) SDL_UpdateWindowSurfaceRects(window_, rects.data(), static_cast<int>(rects.size()));
}

Image Canvas::readPixels() {
    if (software_) {
        finishDrawing();
        return imageOf(screen());
    }
    int width = 0, height = 0;
    SDL_GetRendererOutputSize(renderer_.get(), &width, &height);
    Image image(width, height);
    SDL_RenderSetClipRect(renderer_.get(), nullptr);
    const SDL_Rect whole{0, 0, width, height};
    if (SDL_RenderReadPixels(renderer_.get(), &whole, SDL_PIXELFORMAT_RGBA32, image.bytes.data(), width * 4) != 0) {
        sdl::fail("cannot read what was drawn");
    }
    return image;
}

Image Canvas::capture(int width, int height, const std::function<void()>& paint, float scale) {
    if (software_) {
        finishDrawing();
        std::vector<uint32_t> pixels(static_cast<size_t>(width) * height, 0);
        // The canvas goes back to drawing where it was, as it was, also when `paint` throws; what `paint` left
        // undrawn goes with its picture.
        struct Restore {
            Canvas& canvas;
            std::optional<spans::Pixels> capturing;
            std::optional<PixelRect> clip;
            float scale;
            ~Restore() {
                canvas.commands_.clear();
                canvas.quads_.clear();
                canvas.capturing_ = capturing;
                canvas.clip_ = clip;
                canvas.scale_ = scale;
            }
        } restore{*this, capturing_, clip_, scale_};
        capturing_ = spans::Pixels{pixels.data(), width, height, width};
        clip_.reset();
        scale_ = scale;
        paint();
        finishDrawing();
        Image image = imageOf(*capturing_);
        unpremultiply(image);
        return image;
    }
    SDL_Renderer* renderer = renderer_.get();
    const CanvasTexture target(
        renderer_, SDL_CreateTexture(renderer, sdl::TEXTURE_FORMAT, SDL_TEXTUREACCESS_TARGET, width, height), width,
        height);
    // Destroying the target puts the screen back, also when `paint` throws.
    if (SDL_SetRenderTarget(renderer, target.texture_) != 0) sdl::fail("cannot draw into a texture");
    SDL_RenderSetScale(renderer, scale, scale);
    paint();
    SDL_RenderSetScale(renderer, 1, 1);
    Image image(width, height);
    SDL_RenderSetClipRect(renderer, nullptr);
    // Never more than the picture holds, whatever the viewport.
    const SDL_Rect whole{0, 0, width, height};
    if (SDL_RenderReadPixels(renderer, &whole, SDL_PIXELFORMAT_RGBA32, image.bytes.data(), width * 4) != 0) {
        sdl::fail("cannot read what was drawn");
    }
    unpremultiply(image);
    return image;
}
