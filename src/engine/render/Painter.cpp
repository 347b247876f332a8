#include "engine/render/Painter.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <iterator>
#include <ranges>
#include <stdexcept>

#include "engine/GreyParts.h"
#include "engine/Node.h"
#include "engine/TexturePage.h"
#include "engine/render/Filters.h"
#include "engine/render/KeptQuadsStill.h"
#include "engine/render/KeptTrees.h"
#include "engine/render/NodeTransform.h"
#include "engine/render/Renderer.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {

Color multiply(Color a, Color b) {
#if defined(__SSE2__)
    // The four channels side by side, in 16 bits: x * y + 255 is at most 65,280.
    static_assert(sizeof(Color) == sizeof(int));
    const __m128i zero = _mm_setzero_si128();
    const __m128i x = _mm_unpacklo_epi8(_mm_cvtsi32_si128(std::bit_cast<int>(a)), zero);
    const __m128i y = _mm_unpacklo_epi8(_mm_cvtsi32_si128(std::bit_cast<int>(b)), zero);
    const __m128i scaled = _mm_srli_epi16(_mm_add_epi16(_mm_mullo_epi16(x, y), _mm_set1_epi16(255)), 8);
    return std::bit_cast<Color>(_mm_cvtsi128_si32(_mm_packus_epi16(scaled, zero)));
#else
    const auto scale = [](unsigned x, unsigned y) { return static_cast<uint8_t>((x * y + 255) >> 8); };
    return {scale(a.r, b.r), scale(a.g, b.g), scale(a.b, b.b), scale(a.a, b.a)};
#endif
}

Vertex between(const Vertex& from, const Vertex& to, float t) {
    using maths::interpolate;
    return {interpolate(from.x, to.x, t), interpolate(from.y, to.y, t), mixColors(from.color, to.color, t),
            interpolate(from.u, to.u, t), interpolate(from.v, to.v, t)};
}

/// What is left of a convex shape inside a convex window.
std::vector<Vertex> cut(std::vector<Vertex> shape, const maths::Polygon& window) {
    const float area = maths::signedArea(window);
    if (area == 0) return {};
    std::vector<Vertex> kept;
    for (size_t edge = 0; edge < window.size(); ++edge) {
        const auto depth = [&](const Vertex& vertex) {
            return maths::side(window[edge], window[(edge + 1) % window.size()], {vertex.x, vertex.y}) / area;
        };
        kept.clear();
        for (size_t i = 0; i < shape.size(); ++i) {
            const Vertex &from = shape[i], &to = shape[(i + 1) % shape.size()];
            const float fromDepth = depth(from), toDepth = depth(to);
            if (fromDepth >= 0) kept.push_back(from);
            if (fromDepth * toDepth < 0 && std::isfinite(fromDepth - toDepth))
                kept.push_back(between(from, to, fromDepth / (fromDepth - toDepth)));
        }
        shape.swap(kept);
    }
    return shape;
}

/// Whether all of the quad lies to one side of the area.
bool isBeside(const Quad& quad, const PixelRect& area) {
    const auto [left, right] = std::minmax({quad[0].x, quad[1].x, quad[2].x, quad[3].x});
    const auto [top, bottom] = std::minmax({quad[0].y, quad[1].y, quad[2].y, quad[3].y});
    return right <= area.x || left >= area.x + area.width || bottom <= area.y || top >= area.y + area.height;
}

constexpr float TOLERANCE = 0.01f;

/// std::floor, without the call to the library that it takes where the processor has no rounding instruction: within
/// 2^23 a float's whole part converts to an int and back exactly.
float floorOf(float value) {
    constexpr float EXACT = 1 << 23;
    if (!(std::abs(value) < EXACT)) return std::floor(value);
    const auto whole = static_cast<float>(static_cast<int>(value));
    return whole > value ? whole - 1 : whole;
}

float wholePixel(float value) {
    return floorOf(value + 0.5f + TOLERANCE);
}

#if defined(__SSE2__)
/// A vertex's x and y in the two low lanes, and back.
__m128 pointOf(const Vertex& vertex) {
    return _mm_castpd_ps(_mm_load_sd(reinterpret_cast<const double*>(&vertex.x)));
}

void setPoint(Vertex& vertex, __m128 point) {
    _mm_store_sd(reinterpret_cast<double*>(&vertex.x), _mm_castps_pd(point));
}
#endif

/// Moves a picture that is shown at its own size onto whole pixels, which keeps it sharp.
void snap(Quad& quad, const Rect& texels) {
    if (std::abs(std::abs(quad[1].x - quad[0].x) - texels.width) > TOLERANCE) return;
#if defined(__SSE2__)
    // wholePixel of x and y side by side, floorOf's steps in both lanes: the same sums, conversions and comparison.
    const __m128 corner = pointOf(quad[0]);
    const __m128 shifted = _mm_add_ps(_mm_add_ps(corner, _mm_set1_ps(0.5f)), _mm_set1_ps(TOLERANCE));
    const __m128 size = _mm_andnot_ps(_mm_set1_ps(-0.f), shifted);
    __m128 step;
    if ((_mm_movemask_ps(_mm_cmplt_ps(size, _mm_set1_ps(1 << 23))) & 3) == 3) {
        const __m128 whole = _mm_cvtepi32_ps(_mm_cvttps_epi32(shifted));
        step = _mm_sub_ps(_mm_sub_ps(whole, _mm_and_ps(_mm_cmpgt_ps(whole, shifted), _mm_set1_ps(1))), corner);
    } else {
        step = _mm_setr_ps(wholePixel(quad[0].x) - quad[0].x, wholePixel(quad[0].y) - quad[0].y, 0, 0);
    }
    // Each corner's x and y read one by one and written back in one store, the sums those of the lanes: the later
    // reads of a corner's point take it whole from that store. Read as a vector with its colour and texel, written a
    // moment before by narrower stores, a corner would wait for those to reach the cache.
    const float dx = _mm_cvtss_f32(step), dy = _mm_cvtss_f32(_mm_shuffle_ps(step, step, _MM_SHUFFLE(1, 1, 1, 1)));
    for (Vertex& vertex : quad) setPoint(vertex, _mm_setr_ps(vertex.x + dx, vertex.y + dy, 0, 0));
#else
    const float dx = wholePixel(quad[0].x) - quad[0].x, dy = wholePixel(quad[0].y) - quad[0].y;
    for (Vertex& vertex : quad) {
        vertex.x += dx;
        vertex.y += dy;
    }
#endif
}

/// Where a shape may reach before it is cut to the screen (see Painter::isNearScreen).
Rect nearScreen(const DrawList& list) {
    constexpr float MARGIN = 2048;
    return Rect(0, 0, list.getWidth(), list.getHeight()).grown(MARGIN);
}

/// Painter::isNearScreen of a quad, as Rect::contains finds it: each corner's x and y against both edges at once.
/// `near` is nearScreen's x, y, right() and top().
bool liesNearScreen(const Quad& quad, const std::array<float, 4>& near) {
#if defined(__SSE2__)
    const __m128 least = _mm_setr_ps(near[0], near[1], 0, 0), most = _mm_setr_ps(near[2], near[3], 0, 0);
    __m128 inside = _mm_castsi128_ps(_mm_set1_epi32(-1));
    for (const Vertex& vertex : quad) {
        const __m128 corner = pointOf(vertex);
        inside = _mm_and_ps(inside, _mm_and_ps(_mm_cmpge_ps(corner, least), _mm_cmple_ps(corner, most)));
    }
    return (_mm_movemask_ps(inside) & 3) == 3;
#else
    return std::ranges::all_of(quad, [&](const Vertex& vertex) {
        return vertex.x >= near[0] && vertex.x <= near[2] && vertex.y >= near[1] && vertex.y <= near[3];
    });
#endif
}

std::array<float, 4> edgesOf(const Rect& rect) {
    return {rect.x, rect.y, rect.right(), rect.top()};
}

}  // namespace

Painter::Painter(Renderer& renderer, DrawList& list, const Transform& view)
    : renderer_(renderer),
      list_(list),
      pixelScale_(view.a),
      state_{.transform = view},
      clip_{0, 0, list.getWidth(), list.getHeight()},
      nearScreen_(edgesOf(nearScreen(list))),
      growths_(TexturePage::getGrowthCount()) {}

void Painter::paint(Node& node) {
    if (!node.visible_ || node.opacity_ == 0) return;
    paintWith(node, state_.transform * transformOfPlace(node.position_, node.anchor_, node.scale_, node.size_,
                                                        node.rotation_, node.skew_));
}

void Painter::paintInPlace(Node& node) {
    paintWith(node, state_.transform);
}

void Painter::paintWith(Node& node, const Transform& transform) {
    const State outer = state_;
    state_ = {transform, multiply(outer.tint, node.color_.withAlpha(node.opacity_)), outer.grey || node.grey_,
              outer.additive || node.additive_};
    // A picture without children keeps its own quads, if any (see keep). Under a shaped clip the pieces are cut by
    // what lies outside the tree.
    if (!node.children_.empty() && keepsTrees_ && !surveying_ && shapes_.empty() && node.isOnScreen()) {
        paintKeptTree(node);
    } else {
        node.drawTree(*this);
    }
    state_ = outer;
}

void Painter::paintKeptTree(Node& node) {
    KeptQuads& kept = KeptTrees::getInstance().of(node);
    if (!kept.still_) kept.still_ = std::make_unique<KeptQuads::Still>();
    KeptQuads::Still& still = *kept.still_;
    // The pictures pasted over on the canvas: a paste gives a picture a new id, which no node tells of.
    const uint64_t pastes = renderer_.getCanvas().getPasteCount();
    const auto content = std::as_bytes(std::span(&pastes, 1));
    const KeptApplied applied = appliedNow();
    const bool same = still.seen && still.applied == applied && std::ranges::equal(still.content, content);
    if (same && still.kept) {
        // In one step, without reading the squares under each quad; the run is made the first time, and kept with
        // the quads.
        if (!still.run) still.run = list_.runOf(still.added);
        list_.add(*still.run);
        noteAdded(still.added);
        if (treeRecording_) treeRecording_->insert(treeRecording_->end(), still.added.begin(), still.added.end());
        keptQuads_ += static_cast<int>(still.added.size());
#ifndef NDEBUG
        checkKeptTree(node, still.added);
#endif
        return;
    }
    still.kept = false;
    // Within a tree being kept, this one is kept with it.
    if (!same || treeRecording_) {
        still.applied = applied;
        still.content.assign(content.begin(), content.end());
        still.seen = true;
        return node.drawTree(*this);
    }
    still.added.clear();
    still.run.reset();
    treeRecording_ = &still.added;
    readBehind_ = false;
    // A tree that throws keeps nothing.
    const struct Ending {
        Painter& painter;
        ~Ending() { painter.treeRecording_ = nullptr; }
    } ending{*this};
    node.drawTree(*this);
    // What read the screen behind it, and what a page's growth or a paste moved while it was painted, is painted again.
    still.kept = !readBehind_ && renderer_.getCanvas().getPasteCount() == pastes && appliedNow() == applied;
}

KeptApplied Painter::appliedNow() const {
    return {.transform = state_.transform,
            .tint = state_.tint,
            .grey = state_.grey,
            .additive = state_.additive,
            .clip = clip_,
            .width = list_.getWidth(),
            .height = list_.getHeight(),
            .pixelScale = pixelScale_,
            .glyphs = renderer_.getGlyphs().getGeneration(),
            .pageGrowths = TexturePage::getGrowthCount(),
            .greyParts = GreyParts::getChangeCount()};
}

void Painter::checkKeptTree(Node& node, const std::vector<DrawList::Piece>& kept) {
    DrawList scratch;
    scratch.reset(list_.getWidth(), list_.getHeight());
    Painter fresh(renderer_, scratch, state_.transform);
    fresh.pixelScale_ = pixelScale_;
    fresh.state_ = state_;
    fresh.clip_ = clip_;
    fresh.keepsTrees_ = false;
    std::vector<DrawList::Piece> painted;
    fresh.treeRecording_ = &painted;
    node.drawTree(fresh);
    const auto same = [](const DrawList::Piece& a, const DrawList::Piece& b) {
        return std::memcmp(a.quad.data(), b.quad.data(), sizeof(Quad)) == 0 && a.material == b.material &&
               a.digest == b.digest;
    };
    // Where something below changed without telling, or a picture reads what lies outside its tree.
    if (!std::ranges::equal(painted, kept, same)) throw std::logic_error("a kept tree is not what painting it adds");
}

void Painter::paintOwnPicture(Node& node) {
    if (!node.flippedX_ && !node.flippedY_) return node.draw(*this);
    const Transform mirror{.a = node.flippedX_ ? -1.f : 1.f,
                           .d = node.flippedY_ ? -1.f : 1.f,
                           .tx = node.flippedX_ ? node.getWidth() : 0,
                           .ty = node.flippedY_ ? node.getHeight() : 0};
    transformed(mirror, [&] { node.draw(*this); });
}

void Painter::transformed(const Transform& transform, const std::function<void()>& body) {
    const Transform outer = std::exchange(state_.transform, state_.transform * transform);
    body();
    state_.transform = outer;
}

Quad Painter::place(const Rect& box, Color color) const {
    const auto corner = [&](float x, float y) {
        const Vec2 pixel = state_.transform.apply({x, y});
        return Vertex{pixel.x, pixel.y, color, 0, 0};
    };
    return {corner(box.x, box.y), corner(box.right(), box.y), corner(box.right(), box.top()), corner(box.x, box.top())};
}

/// `texels` is the region as it lies in the texture, from its top-left.
void Painter::mapTexture(Quad& quad, const Texture& texture, const Rect& texels, bool rotated) const {
    const Size size = texture.getSize();
    const float left = texels.x / size.width, right = texels.right() / size.width;
    const float top = texels.y / size.height, bottom = texels.top() / size.height;
    // A rotated region's corners lie one step round from the quad's. Chosen corner by corner, not read from a table of
    // them: the table's wider reads would wait for its narrower stores to reach the cache.
    const auto setTexel = [](Vertex& vertex, float u, float v) {
        vertex.u = u;
        vertex.v = v;
    };
    setTexel(quad[0], left, rotated ? top : bottom);
    setTexel(quad[1], rotated ? left : right, bottom);
    setTexel(quad[2], right, rotated ? bottom : top);
    setTexel(quad[3], rotated ? right : left, top);
    if (!rotated && state_.transform.isUpright()) snap(quad, texels);
}

void Painter::drawPart(const SpriteFrame& frame, const Rect& part, const Rect& box, Color color) {
    const Rect stored = frame.trimmedBox();
    const Rect shown = part.intersection(stored);
    if (!frame || shown.empty() || box.empty()) return;
    const float scaleX = box.width / part.width, scaleY = box.height / part.height;
    Quad quad = place({box.x + (shown.x - part.x) * scaleX, box.y + (shown.y - part.y) * scaleY, shown.width * scaleX,
                       shown.height * scaleY},
                      multiply(state_.tint, color));
    // The slices of one picture must meet, and `snap` would move only those that are not stretched.
    if (part.size() != frame.size && state_.transform.isUpright()) {
        for (Vertex& vertex : quad) vertex.x = wholePixel(vertex.x), vertex.y = wholePixel(vertex.y);
    }
    const float fromLeft = shown.x - stored.x, fromBottom = shown.y - stored.y, fromTop = stored.top() - shown.top();
    Rect texels = frame.rotated ? Rect(frame.rect.x + fromBottom, frame.rect.y + fromLeft, shown.height, shown.width)
                                : Rect(frame.rect.x + fromLeft, frame.rect.y + fromTop, shown.width, shown.height);
    Texture* source = frame.texture.get();
    bool grey = state_.grey;
    const auto regionOf = [&frame] {
        const float across = frame.rotated ? frame.rect.height : frame.rect.width;
        const float down = frame.rotated ? frame.rect.width : frame.rect.height;
        const int left = static_cast<int>(std::floor(frame.rect.x)), top = static_cast<int>(std::floor(frame.rect.y));
        return PixelRect{left, top, static_cast<int>(std::ceil(frame.rect.x + across)) - left,
                         static_cast<int>(std::ceil(frame.rect.y + down)) - top};
    };
    if (!grey && source->getPlainParts()) {
        // Copied already in a small picture of the regions that the screen shows, while nothing decodes the whole.
        if (const auto place = source->drawnPlain(regionOf())) {
            texels = {texels.origin() + place->second, texels.size()};
            source = place->first;
        }
    }
    if (grey) {
        const PixelRect region = regionOf();
        source->drawnGrey(region);
        // Greyed already in a small copy of the regions drawn grey: drawn plain from there.
        const GreyParts* parts = source->getGreyParts();
        if (const auto place = parts ? parts->find(region) : std::nullopt) {
            texels = {texels.origin() + place->offset, texels.size()};
            source = place->texture;
            grey = false;
        }
    }
    if (TexturePage* page = grey || !source->maySharePage() ? nullptr : source->getPage()) {
        if (const auto offset = page->offsetOf(*source, frame.rect.origin())) {
            texels = {texels.origin() + *offset, texels.size()};
            source = page;
        }
    }
    mapTexture(quad, *source, texels, frame.rotated);
    emit(quad, source, grey);
}

void Painter::drawGlyph(char32_t character, const GlyphStyle& style, Vec2 pen,
                        const std::function<Color(float)>& shade) {
    const GlyphAtlas::Glyph& glyph = renderer_.getGlyphs().get(character, style, pixelScale_);
    if (!glyph.page) return;
    const Rect box(pen + glyph.offset / pixelScale_, glyph.texels.size() * (1 / pixelScale_));
    Quad quad = place(box, flatColor(shade(box.y - pen.y)));
    quad[2].color = quad[3].color = flatColor(shade(box.top() - pen.y));
    mapTexture(quad, *glyph.page, glyph.texels, false);
    emit(quad, glyph.page, false);
}

void Painter::drawScreenCopy(Texture& screen, const Rect& box) {
    const auto width = static_cast<float>(list_.getWidth()), height = static_cast<float>(list_.getHeight());
    Quad quad = place(box, state_.tint);
    for (Vertex& vertex : quad) {
        vertex.x = std::clamp(vertex.x, 0.f, width);
        vertex.y = std::clamp(vertex.y, 0.f, height);
        vertex.u = vertex.x / width;
        vertex.v = vertex.y / height;
    }
    readBehind_ = true;
    emit(quad, &screen, state_.grey);
}

Color Painter::flatColor(Color color) const {
    color = multiply(state_.tint, color);
    if (state_.grey) color.r = color.g = color.b = brightness(color);
    return color;
}

void Painter::fillRect(const Rect& rect, Color color) {
    if (color.a > 0 && !rect.empty()) emit(place(rect, flatColor(color)), nullptr, false);
}

void Painter::fillRectAmongText(const Rect& rect, Color color) {
    if (color.a == 0 || rect.empty()) return;
    const GlyphAtlas::Glyph& solid = renderer_.getGlyphs().solid();
    Quad quad = place(rect, flatColor(color));
    // Every corner reads the middle of the square: the canvas fills the quad with its colour.
    const Size size = solid.page->getSize();
    for (Vertex& corner : quad) {
        corner.u = solid.texels.center().x / size.width;
        corner.v = solid.texels.center().y / size.height;
    }
    emit(quad, solid.page, false);
}

void Painter::fillConvex(std::span<const Vec2> corners, Color color) {
    std::vector<Vertex> shape;
    for (const Vec2 corner : corners) {
        const Vec2 pixel = state_.transform.apply(corner);
        shape.push_back({pixel.x, pixel.y, flatColor(color), 0, 0});
    }
    emitClipped(shape, 0, {.clip = clip_, .additive = state_.additive});
}

/// Shapes that reach further are cut to the screen: the software renderer stalls or crashes on huge ones.
bool Painter::isNearScreen(std::span<const Vertex> shape) const {
    const Rect near = nearScreen(list_);
    return std::ranges::all_of(shape, [&](const Vertex& vertex) { return near.contains(Vec2(vertex.x, vertex.y)); });
}

void Painter::emit(const Quad& quad, Texture* texture, bool grey) {
    const Material material{texture, texture ? texture->getId() : 0, clip_, grey, state_.additive};
    if (shapes_.empty() && liesNearScreen(quad, nearScreen_)) return add(quad, material);
    if (isBeside(quad, clip_)) return;
    emitClipped({quad.begin(), quad.end()}, 0, material);
}

void Painter::emitClipped(const std::vector<Vertex>& convex, size_t depth, const Material& material) {
    if (convex.size() < 3) return;
    if (depth < shapes_.size()) {
        for (const auto& piece : shapes_[depth]) emitClipped(cut(convex, piece), depth + 1, material);
        return;
    }
    if (!isNearScreen(convex)) {
        const auto onScreen = cut(convex, maths::corners({0, 0, list_.getWidth(), list_.getHeight()}));
        if (isNearScreen(onScreen)) emitClipped(onScreen, depth, material);
        return;
    }
    for (size_t i = 1; i + 1 < convex.size(); i += 2) {
        add({convex[0], convex[i], convex[i + 1], convex[std::min(i + 2, convex.size() - 1)]}, material);
    }
}

void Painter::add(const Quad& quad, const Material& material) {
    const auto digest = list_.add(quad, material);
    if (!digest) return;
    // Until a piece covers the list there is no top, and only a fill can cover it.
    if (top_ && (!top_->empty() || !material.texture)) {
        const DrawList::Piece piece{quad, material, *digest};
        noteAdded(std::span(&piece, 1));
    }
    if (recording_) recording_->push_back({quad, material, *digest});
    if (treeRecording_) treeRecording_->push_back({quad, material, *digest});
}

void Painter::noteAdded(std::span<const DrawList::Piece> pieces) {
    if (!top_) return;
    // Only a plain fill is looked for: a picture over the whole screen, as a map's ground, would make all that is
    // painted over it the top.
    const auto last =
        std::ranges::find_if(pieces | std::views::reverse, [&](const auto& each) { return coversList(each); });
    auto from = pieces.begin();
    if (last != pieces.rend()) {
        from = std::prev(last.base());
        top_->clear();
    } else if (top_->empty()) {
        return;  // no cover yet, so no top
    }
    top_->insert(top_->end(), from, pieces.end());
}

bool Painter::coversList(const DrawList::Piece& piece) const {
    if (piece.material.texture) return false;
    const PixelRect& clip = piece.material.clip;
    if (clip.x > 0 || clip.y > 0 || clip.x + clip.width < list_.getWidth() || clip.y + clip.height < list_.getHeight())
        return false;
    // An upright rectangle: its four corners are those of its bounds, whichever it starts from.
    const Quad& quad = piece.quad;
    const auto [left, right] = std::minmax({quad[0].x, quad[1].x, quad[2].x, quad[3].x});
    const auto [top, bottom] = std::minmax({quad[0].y, quad[1].y, quad[2].y, quad[3].y});
    for (size_t i = 0; i < quad.size(); ++i) {
        const Vertex& corner = quad[i];
        const Vertex& next = quad[(i + 1) % quad.size()];
        if ((corner.x != left && corner.x != right) || (corner.y != top && corner.y != bottom)) return false;
        // Round the rectangle each side is upright, and none is a point.
        if ((corner.x == next.x) == (corner.y == next.y)) return false;
    }
    return left <= 0 && top <= 0 && right >= static_cast<float>(list_.getWidth()) &&
           bottom >= static_cast<float>(list_.getHeight());
}

bool Painter::forget(KeptQuads& kept) {
    kept.forget();
    return true;
}

void Painter::letGo(KeptQuads& kept) {
    kept.still_.reset();
}

void Painter::keep(KeptQuads& kept, std::span<const std::byte> content, FunctionRef<void()> body) {
    if (paintsAtOnce(kept)) return body();
    const KeptApplied applied = appliedNow();
    const bool fresh = !kept.still_;
    if (fresh) kept.still_ = std::make_unique<KeptQuads::Still>();
    KeptQuads::Still& still = *kept.still_;
    const bool same = !fresh && still.seen && still.applied == applied && still.content.size() == content.size() &&
                      (content.empty() || std::memcmp(still.content.data(), content.data(), content.size()) == 0);
    if (same && still.kept) {
        for (const auto& [quad, material, digest] : still.added) list_.add(quad, material, digest);
        noteAdded(still.added);
        if (treeRecording_) treeRecording_->insert(treeRecording_->end(), still.added.begin(), still.added.end());
        keptQuads_ += static_cast<int>(still.added.size());
        return;
    }
    still.kept = false;
    if (!same) {
        still.applied = applied;
        still.content.assign(content.begin(), content.end());
        still.seen = true;
        return body();
    }
    still.added.clear();
    recording_ = &still.added;
    // A body that throws leaves nothing kept.
    const struct Ending {
        Painter& painter;
        ~Ending() { painter.recording_ = nullptr; }
    } ending{*this};
    body();
    still.kept = true;
}

void Painter::clipTo(const Rect& rect, const std::function<void()>& body) {
    if (!state_.transform.isUpright()) return clipTo({maths::corners(rect)}, body);
    const PixelRect outer = clip_;
    clip_ = toPixels(Rect(outer.x, outer.y, outer.width, outer.height).intersection(state_.transform.bounds(rect)));
    if (!rect.empty() && clip_.width > 0 && clip_.height > 0) body();
    clip_ = outer;
}

void Painter::clipTo(const std::vector<maths::Polygon>& pieces, const std::function<void()>& body) {
    for (auto& piece : shapes_.emplace_back(pieces)) {
        for (Vec2& corner : piece) corner = state_.transform.apply(corner);
    }
    body();
    shapes_.pop_back();
}

Image Painter::captureBehind(int mostHeight) {
    readBehind_ = true;
    const float scale =
        std::min(1.f, static_cast<float>(mostHeight) / static_cast<float>(std::max(list_.getHeight(), 1)));
    return list_.rasterise(renderer_.getCanvas(), Renderer::BACKGROUND, scale);
}

bool Painter::pagesChanged() const {
    return TexturePage::getGrowthCount() != growths_;
}
