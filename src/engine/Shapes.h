#pragma once

#include "engine/Node.h"

/// A box filled with one colour, whose alpha counts.
class ColorLayer : public Node {
public:
    ColorLayer(Color fill, Size size);
    static std::unique_ptr<ColorLayer> create(Color fill, Size size);

    void setFill(Color fill) { setLookField(fill_, fill); }

protected:
    void draw(Painter& painter) override;

private:
    Color fill_;
};

/// Lines, dots and filled shapes, kept until clear().
class DrawNode : public Node {
public:
    static std::unique_ptr<DrawNode> create();

    void drawLine(Vec2 from, Vec2 to, Color color, float width = 1);
    void drawDot(Vec2 center, float radius, Color color);
    void drawRect(const Rect& rect, Color color, float width = 1);  // the outline
    void drawSolidRect(const Rect& rect, Color color);
    void clear() {
        shapes_.clear();
        pictureChanged();
    }

protected:
    void draw(Painter& painter) override;

private:
    struct Shape {
        std::vector<Vec2> corners;  // convex
        Color color;
    };

    std::vector<Shape> shapes_;
};
