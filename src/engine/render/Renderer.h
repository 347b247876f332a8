#pragma once

#include <memory>

#include "engine/Transform.h"
#include "engine/render/DrawList.h"
#include "engine/text/GlyphAtlas.h"

class Node;

/// Turns a tree of nodes into pixels, on the window's canvas or, when there is none, in memory.
class Renderer {
public:
    static constexpr Color BACKGROUND{0, 0, 0, 255};

    Renderer();

    void setScreen(Canvas& screen) { screen_ = &screen; }
    /// Fits the world into that many pixels and answers with the visible size.
    Size resize(int width, int height);
    /// From world space to pixels.
    const Transform& getView() const { return view_; }
    /// The next frame is drawn even when it looks like the last.
    void invalidate() { shown_.reset(0, 0); }

    const DrawList& collect(Node& root);
    bool draw(Node& root);
    Image screenshot(Node& root);
    Image renderNode(Node& node);

    Canvas& getCanvas();
    GlyphAtlas& getGlyphs() { return glyphs_; }

private:
    Canvas* screen_ = nullptr;
    std::unique_ptr<Canvas> offscreen_;
    GlyphAtlas glyphs_;
    DrawList collected_;
    DrawList shown_;
    Transform view_;
    int width_ = 0;
    int height_ = 0;
};
