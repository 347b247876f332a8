#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "engine/Transform.h"
#include "engine/render/DrawList.h"
#include "engine/text/GlyphAtlas.h"

class Node;

/// Turns a tree of nodes into pixels, on the window's canvas or, when there is none, in memory.
class Renderer {
public:
    static constexpr Color BACKGROUND{0, 0, 0, 255};

    Renderer();

    void setScreen(Canvas& screen) {
        screen_ = &screen;
        invalidate();
    }
    /// Fits the world into that many pixels and answers with the visible size.
    Size resize(int width, int height);
    /// From world space to pixels.
    const Transform& getView() const { return view_; }
    /// The next frame is drawn even when it looks like the last.
    void invalidate() {
        shown_.reset(0, 0);
        shownUnder_.reset();
    }

    const DrawList& collect(Node& root);
    /// False when the frame looks like the last one: then nothing is drawn. A frame in which nothing has changed since
    /// the last one was collected (no node, picture or page) is not even painted. On a screen that keeps its picture,
    /// only what changed is drawn again; a frame that is the one on screen with a dim over the whole screen and what
    /// lies on it added on top (a panel opened) draws those over the picture, and again whole only where something
    /// under them changed.
    bool draw(Node& root);
    /// Whether nothing has changed since the frame on screen was collected (no node, picture or page), so that the next
    /// draw() would show the same frame; it then paints nothing.
    bool isStill();
    /// How many quads the last frame collected took as kept from the frame before, without painting them.
    int getKeptQuadCount() const { return keptQuads_; }
    /// The share of the screen that the last drawn frame drew again: 1 for all of it. A dim and what lies over it,
    /// drawn by themselves over the picture on screen, do not count (see draw).
    double getDrawnShare() const { return drawnShare_; }
    /// What the last frame drawn did, on whichever renderer drew it: for the benchmarks' record of each frame.
    struct Drawn {
        int regions = 0;          // drawn again, one where the whole screen was
        double share = 0;         // of the screen, drawn again
        double changedShare = 0;  // of the screen, of the regions round what changed; 0 where they were not looked for
        uint64_t pastes = 0;      // the pictures written into its canvas's textures, in all, up to its end
        /// Of the screen, what a dim and what lies over it (a panel opened) were drawn over by themselves, over the
        /// picture that the screen keeps, besides the regions drawn again: all of it where they were drawn over the
        /// regions too, what the regions leave where drawn round them; 0 where the frame had no such top.
        double topShare = 0;
    };
    static const Drawn& lastDrawn();
    Image screenshot(Node& root);
    Image renderNode(Node& node);
    /// The pictures that the first drawing of `node` would decode, placed as it would be drawn under `parent`, or
    /// under its own parent, or else as if the screen were its parent. It need not be on screen; nothing is drawn.
    std::vector<Texture*> findUndecoded(Node& node, const Node* parent = nullptr);
    /// Uploads a decoded picture ahead of its first drawing.
    void upload(Texture& texture);
    /// How many pictures the last frame or screenshot left out while they are decoded on worker threads.
    int getLeftOutCount() const { return std::max(shown_.getLeftOutCount(), collected_.getLeftOutCount()); }

    Canvas& getCanvas();
    GlyphAtlas& getGlyphs() { return glyphs_; }

private:
    /// A picture that joins a page while a frame is painted may make the page grow, which moves where the pictures
    /// painted before it are sampled: then the frame is painted again.
    static void paintUntilPagesHold(const std::function<void()>& paint);
    /// The parts of the screen that must be drawn again for the frame in `shown_`, or with `top` first drawn over the
    /// picture on screen (see draw); nothing when all of it must.
    struct Redrawn {
        std::vector<PixelRect> regions;
        /// The top's pieces as a run of the frame, drawn by themselves over the picture on screen: round the regions,
        /// or over them too where they cover little.
        std::unique_ptr<DrawList::Run> top;
    };
    std::optional<Redrawn> regionsToRedraw();
    std::optional<std::vector<PixelRect>> within(std::optional<std::vector<PixelRect>> regions);
    /// What the frame on screen was collected under: while none of it changes, the next frame would be the same.
    struct Counts {
        uint64_t changes = 0;
        uint64_t pastes = 0;
        uint64_t growths = 0;
        /// Small grey copies that came in or went: a grey region is then drawn from elsewhere.
        uint64_t greyParts = 0;
        bool operator==(const Counts&) const = default;
    };
    Counts countsNow();
    static Drawn& lastDrawnFrame();

    Canvas* screen_ = nullptr;
    std::unique_ptr<Canvas> offscreen_;
    GlyphAtlas glyphs_;
    DrawList collected_;
    DrawList shown_;
    /// What the frame collected last painted from its last dim over the whole screen on.
    std::vector<DrawList::Piece> top_;
    Transform view_;
    int width_ = 0;
    int height_ = 0;
    /// The pages' count of pictures pasted over what a drawn quad may show, when the screen was last drawn: such a
    /// picture may show anywhere. Pastes into room that nothing showed, as the glyphs and small pictures of a panel
    /// that waits for the rest of its pictures, change nothing on the screen.
    uint64_t overwritesShown_ = 0;
    std::optional<Counts> shownUnder_;
    double drawnShare_ = 0;
    int keptQuads_ = 0;
};
