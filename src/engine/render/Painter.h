#pragma once

#include <array>
#include <functional>
#include <span>
#include <vector>

#include "base/FunctionRef.h"
#include "engine/Texture.h"
#include "engine/Transform.h"
#include "engine/render/DrawList.h"
#include "engine/render/KeptQuads.h"
#include "engine/render/Maths.h"

class Node;
class Renderer;
struct GlyphStyle;
struct KeptApplied;

/// Walks the tree and gives each node's draw() the means to add quads. All places are in the space of the node being
/// drawn; its tint, opacity, greying and clipping are applied here.
class Painter {
public:
    /// `view` leads from world space to pixels.
    Painter(Renderer& renderer, DrawList& list, const Transform& view);

    void paint(Node& node);
    /// As if it were visible and lay at the origin, unscaled.
    void paintInPlace(Node& node);
    void paintOwnPicture(Node& node);

    /// Stretches the whole frame over `box`. Inlined where pictures are drawn, which every moving picture is.
    void drawFrame(const SpriteFrame& frame, const Rect& box, Color color = {}) {
        drawPart(frame, {{}, frame.size}, box, color);
    }
    /// Stretches `part` of the frame, measured from its bottom-left corner, over `box`.
    void drawPart(const SpriteFrame& frame, const Rect& part, const Rect& box, Color color = {});
    /// `pen` is on the baseline. `shade` gives the colour at a height above it.
    void drawGlyph(char32_t character, const GlyphStyle& style, Vec2 pen, const std::function<Color(float)>& shade);
    /// Fills `box` with what a picture of the whole screen has there.
    void drawScreenCopy(Texture& screen, const Rect& box);
    void fillRect(const Rect& rect, Color color);
    /// The same rectangle drawn from the glyphs' page (`GlyphAtlas::solid`): a fill among texts, under some and over
    /// others, then falls into their batch rather than parting it.
    void fillRectAmongText(const Rect& rect, Color color);
    void fillConvex(std::span<const Vec2> corners, Color color);

    /// What `body` draws shows only inside the rectangle, or inside the convex pieces.
    void clipTo(const Rect& rect, const std::function<void()>& body);
    void clipTo(const std::vector<maths::Polygon>& pieces, const std::function<void()>& body);
    /// Runs `body`, which paints a node's own picture, and keeps what it adds; or, where the painter applies what it
    /// applied then and `content` holds the same bytes, adds that again without running it. `content` holds what
    /// the body reads that `kept.forget()` is not called for. A body that reads the textures' pages or whether the
    /// painter surveys must not be kept; one under a shaped clip, or within another kept body, is painted. A node whose
    /// origin moved since the frame before is painted at once, comparing nothing else.
    void keep(KeptQuads& kept, std::span<const std::byte> content, FunctionRef<void()> body);
    /// Whether keep() would run its body at once, comparing nothing: a body whose content costs something to work out
    /// asks this first. It takes note of where the node is painted, as keep() does.
    /// Inlined where pictures are drawn: a picture that moves in every frame asks it in every frame.
    bool paintsAtOnce(KeptQuads& kept) {
        if (recording_ || !shapes_.empty()) return forget(kept);
        // A node that moved since the frame before is painted and compares nothing more, and lets go of what it kept.
        if (!(state_.transform.tx == kept.x_ && state_.transform.ty == kept.y_)) {
            kept.x_ = state_.transform.tx;
            kept.y_ = state_.transform.ty;
            if (kept.still_) letGo(kept);
            return true;
        }
        return false;
    }
    /// How many quads kept bodies and kept trees added again without painting.
    int getKeptQuadCount() const { return keptQuads_; }
    /// What `body` draws goes through `transform` first.
    void transformed(const Transform& transform, const std::function<void()>& body);
    /// The screen as far as it has been drawn, scaled down to be at most `mostHeight` pixels tall.
    Image captureBehind(int mostHeight);
    /// Whether a page grew or shrank since this painter began: what it painted before then is sampled wrongly, and
    /// the frame is painted again.
    bool pagesChanged() const;
    /// A painter that only finds which pictures a tree shows draws nothing that depends on what lies behind.
    void setSurveying(bool surveying) { surveying_ = surveying; }
    bool isSurveying() const { return surveying_; }
    /// Gathers into `top` what the painting adds from the last fill that covers the whole list on: a dim laid over the
    /// screen and whatever is painted over it (see Renderer::draw).
    void gatherTop(std::vector<DrawList::Piece>& top) { top_ = &top; }

private:
    struct State {
        Transform transform;
        Color tint;
        bool grey = false;
        bool additive = false;
    };

    /// What paintsAtOnce does out of line: `kept` forgets what it holds, and paints at once; it lets go of it.
    static bool forget(KeptQuads& kept);
    static void letGo(KeptQuads& kept);
    void paintWith(Node& node, const Transform& transform);
    /// Paints the node's tree, or adds again what it added when nothing in it, nor what the painter applies, has
    /// changed since; a tree painted unchanged for a second frame keeps what it adds.
    void paintKeptTree(Node& node);
    KeptApplied appliedNow() const;
    /// With assertions, a kept tree is painted anyway and must add what it kept.
    void checkKeptTree(Node& node, const std::vector<DrawList::Piece>& kept);
    Quad place(const Rect& box, Color color) const;
    void mapTexture(Quad& quad, const Texture& texture, const Rect& texels, bool rotated) const;
    Color flatColor(Color color) const;
    bool isNearScreen(std::span<const Vertex> shape) const;
    /// Both inlined where they are called: every picture's quad passes through them to the list.
    [[gnu::always_inline]] void emit(const Quad& quad, Texture* texture, bool grey);
    [[gnu::always_inline]] void add(const Quad& quad, const Material& material);
    void emitClipped(const std::vector<Vertex>& convex, size_t depth, const Material& material);
    /// What was added to the list, for what lies on top.
    void noteAdded(std::span<const DrawList::Piece> pieces);
    bool coversList(const DrawList::Piece& piece) const;

    Renderer& renderer_;
    DrawList& list_;
    float pixelScale_;
    State state_;
    PixelRect clip_;
    /// The list's edges grown by the margin within which a quad is added without being cut to the screen.
    std::array<float, 4> nearScreen_;
    std::vector<std::vector<maths::Polygon>> shapes_;  // in pixels; one entry for each shaped clip
    bool surveying_ = false;
    std::vector<DrawList::Piece>* recording_ = nullptr;      // what a kept body adds
    std::vector<DrawList::Piece>* treeRecording_ = nullptr;  // what a kept tree adds
    std::vector<DrawList::Piece>* top_ = nullptr;            // see gatherTop
    /// Whether trees are kept: not when checking a kept one.
    bool keepsTrees_ = true;
    /// Something in the tree being kept read what lies behind it.
    bool readBehind_ = false;
    int keptQuads_ = 0;
    uint64_t growths_;
};
