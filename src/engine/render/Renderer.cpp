#include "engine/render/Renderer.h"

#include <algorithm>
#include <functional>
#include <stdexcept>
#include <utility>

#include "engine/GreyParts.h"
#include "engine/Stage.h"
#include "engine/TexturePage.h"
#include "engine/render/DrawListLayout.h"
#include "engine/render/Painter.h"

namespace {

// From 4:3 to 21:9; a window of another shape gets black bars.
constexpr float NARROWEST = 960;
constexpr float WIDEST = 1680;
/// Regions that cover more of the screen than this are drawn as one screen, which costs less than many cuts.
constexpr double MOST_REDRAWN_SHARE = 0.6;
/// Regions drawn again under a top that cover at most this share of the screen have the top drawn over them too, in
/// one piece, rather than round them (see draw).
constexpr double MOST_REDRAWN_UNDER_A_WHOLE_TOP = 0.05;
/// Past this share of the squares changed, as on entering a map, what differs in them is not looked for: the regions
/// round it would nearly always pass the share above, and the screen is drawn whole.
constexpr double MOST_CHANGED_SQUARES = 0.9;

/// The rectangles that tile what `regions` leave of a screen of that size.
std::vector<PixelRect> outside(const std::vector<PixelRect>& regions, int width, int height) {
    std::vector<int> xs{0, width}, ys{0, height};
    for (const PixelRect& region : regions) {
        xs.insert(xs.end(), {std::clamp(region.x, 0, width), std::clamp(region.x + region.width, 0, width)});
        ys.insert(ys.end(), {std::clamp(region.y, 0, height), std::clamp(region.y + region.height, 0, height)});
    }
    for (auto* edges : {&xs, &ys}) {
        std::ranges::sort(*edges);
        edges->erase(std::unique(edges->begin(), edges->end()), edges->end());
    }
    // Between the edges of all regions, a cell lies in a region wholly or not at all.
    const auto covered = [&](int x, int y) {
        return std::ranges::any_of(regions, [&](const PixelRect& region) {
            return x >= region.x && x < region.x + region.width && y >= region.y && y < region.y + region.height;
        });
    };
    std::vector<PixelRect> pieces;
    for (size_t row = 0; row + 1 < ys.size(); ++row) {
        for (size_t column = 0; column + 1 < xs.size(); ++column) {
            if (covered(xs[column], ys[row])) continue;
            const size_t first = column;
            while (column + 2 < xs.size() && !covered(xs[column + 1], ys[row])) ++column;
            const PixelRect piece{xs[first], ys[row], xs[column + 1] - xs[first], ys[row + 1] - ys[row]};
            // The same run in the row above grows down to take it in.
            const auto above = std::ranges::find_if(pieces, [&](const PixelRect& each) {
                return each.x == piece.x && each.width == piece.width && each.y + each.height == piece.y;
            });
            if (above != pieces.end()) {
                above->height += piece.height;
            } else {
                pieces.push_back(piece);
            }
        }
    }
    return pieces;
}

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
    // A glyph page let go may lie where a new one is made: what is on screen is not compared with what is painted now.
    if (glyphs_.trim()) invalidate();
    // A picture that comes in is drawn where it lies in a frame drawn whole: its quads were there before.
    collected_.decodeInBackground(Stage::getInstance().decodesInBackground() ? std::function([this] { invalidate(); })
                                                                             : nullptr);
    paintUntilPagesHold([&] {
        collected_.reset(width_, height_);
        top_.clear();
        Painter painter(*this, collected_, view_);
        painter.gatherTop(top_);
        painter.clipTo(Rect({}, root.getContentSize()), [&] { painter.paint(root); });
        keptQuads_ = painter.getKeptQuadCount();
    });
    collected_.filled();
    return collected_;
}

void Renderer::paintUntilPagesHold(const std::function<void()>& paint) {
    // Painted again, the pictures are already on their pages, which therefore do not grow.
    for (uint64_t growths = TexturePage::getGrowthCount();;) {
        paint();
        if (std::exchange(growths, TexturePage::getGrowthCount()) == growths) return;
    }
}

Renderer::Counts Renderer::countsNow() {
    return {Stage::getInstance().getChangeCount(), getCanvas().getPasteCount(), TexturePage::getGrowthCount(),
            GreyParts::getChangeCount()};
}

bool Renderer::isStill() {
    // A picture left out while it is decoded comes in without a change of any node.
    return shownUnder_ == countsNow() && getLeftOutCount() == 0;
}

bool Renderer::draw(Node& root) {
    if (isStill()) {
#ifndef NDEBUG
        // Where a setter forgot to tell of its change, the frame painted would differ from the one on screen.
        // Unless the frame's glyphs began a new generation, which has the next frame drawn whole.
        if (!collect(root).looksLike(shown_) && isStill())
            throw std::logic_error("a frame in which nothing changed is not the frame on screen");
#endif
        return false;
    }
    // Counted before painting, which must change nothing, and the pastes after drawing, which uploads.
    const uint64_t changes = Stage::getInstance().getChangeCount();
    const bool same = collect(root).looksLike(shown_);
    const auto seen = [&] {
        shownUnder_ =
            Counts{changes, getCanvas().getPasteCount(), TexturePage::getGrowthCount(), GreyParts::getChangeCount()};
    };
    if (same) {
        seen();
        return false;
    }
    std::swap(collected_, shown_);
    drawnShare_ = 1;
    Drawn& drawn = lastDrawnFrame();
    drawn = {.regions = 1, .share = 1};
    if (!screen_) {
        shown_.rasterise(getCanvas(), BACKGROUND);
        drawn.pastes = getCanvas().getPasteCount();
        seen();
        return true;
    }
    shown_.upload(*screen_);
    if (const auto redrawn = regionsToRedraw()) {
        drawn.regions = static_cast<int>(redrawn->regions.size());
        drawn.share = drawnShare_;
        // The top lies over the whole screen: over what the screen shows where nothing under it changed, and where
        // something did, with all the rest in the regions drawn again.
        if (redrawn->top) {
            // Cut round regions that cover little, the top's quads would be drawn in many pieces, each copy with its
            // own setting up, for less than it spares: there it is drawn over the regions too, which their fills
            // then cover.
            if (drawnShare_ <= MOST_REDRAWN_UNDER_A_WHOLE_TOP) {
                shown_.submit(*redrawn->top, *screen_, {0, 0, width_, height_});
                drawn.topShare = 1;
            } else {
                double area = 0;
                for (const PixelRect& piece : outside(redrawn->regions, width_, height_)) {
                    shown_.submit(*redrawn->top, *screen_, piece);
                    area += static_cast<double>(piece.width) * piece.height;
                }
                drawn.topShare = area / (static_cast<double>(width_) * height_);
            }
        }
        for (const PixelRect& region : redrawn->regions) {
            screen_->fill(region, BACKGROUND);
            shown_.submit(*screen_, region);
        }
        if (redrawn->top) {
            screen_->present();
        } else {
            screen_->present(redrawn->regions);
        }
    } else {
        screen_->clear(BACKGROUND);
        shown_.submit(*screen_);
        screen_->present();
    }
    overwritesShown_ = TexturePage::getOverwriteCount();
    drawn.pastes = getCanvas().getPasteCount();
    seen();
    return true;
}

std::optional<Renderer::Redrawn> Renderer::regionsToRedraw() {
    if (!screen_->keepsPicture() || TexturePage::getOverwriteCount() != overwritesShown_) return {};
    if (auto regions = within(shown_.changedRegions(collected_, MOST_CHANGED_SQUARES))) return Redrawn{*regions};
    // A dim laid over the screen changes all of it. Where the frame is the one on screen with the top added over
    // it, the top alone is drawn there, over the picture that the screen keeps; the parts where something under the
    // top changed are drawn again whole. A picture left out of the frame while it is decoded may be in the top.
    if (top_.empty() || shown_.getLeftOutCount() > 0 || collected_.getWidth() != width_ ||
        collected_.getHeight() != height_)
        return {};
    // The frame before is not wanted after this one: it becomes the one on screen with this frame's top over it. The
    // lists are of one size, so the top's run of it is the frame's too, and draws the top by itself.
    std::unique_ptr<DrawList::Run> top = collected_.runOf(top_);
    collected_.add(*top);
    auto regions = within(shown_.changedRegions(collected_, MOST_CHANGED_SQUARES));
    if (!regions) return {};
    return Redrawn{*regions, std::move(top)};
}

std::optional<std::vector<PixelRect>> Renderer::within(std::optional<std::vector<PixelRect>> regions) {
    if (!regions) return {};
    double area = 0;
    for (const PixelRect& region : *regions) area += static_cast<double>(region.width) * region.height;
    const double share = area / (static_cast<double>(width_) * height_);
    lastDrawnFrame().changedShare = share;
    if (share > MOST_REDRAWN_SHARE) return {};
    drawnShare_ = share;
    return regions;
}

Renderer::Drawn& Renderer::lastDrawnFrame() {
    static Drawn drawn;
    return drawn;
}

const Renderer::Drawn& Renderer::lastDrawn() {
    return lastDrawnFrame();
}

Image Renderer::screenshot(Node& root) {
    return collect(root).rasterise(getCanvas(), BACKGROUND);
}

std::vector<Texture*> Renderer::findUndecoded(Node& node, const Node* parent) {
    if (!parent) parent = node.getParent();
    DrawList list;
    paintUntilPagesHold([&] {
        list.reset(width_, height_);
        Painter painter(*this, list, view_);
        painter.setSurveying(true);
        painter.transformed(parent ? parent->getWorldTransform() : Transform{}, [&] { painter.paint(node); });
    });
    return list.findUndecoded(getCanvas());
}

void Renderer::upload(Texture& texture) {
    texture.uploadDecoded(getCanvas());
}

Image Renderer::renderNode(Node& node) {
    const PixelRect box = toPixels({{}, node.getContentSize()});
    DrawList list;
    paintUntilPagesHold([&] {
        list.reset(std::clamp(box.width, 1, Image::MAX_SIDE), std::clamp(box.height, 1, Image::MAX_SIDE));
        Painter(*this, list, {.d = -1, .ty = static_cast<float>(list.getHeight())}).paintInPlace(node);
    });
    return list.rasterise(getCanvas(), {0, 0, 0, 0});
}
