#pragma once

#include "engine/Node.h"

/// Shows its children only inside its box, or inside a circle or polygon. What is hidden takes no touches.
class ClippingNode : public Node {
public:
    explicit ClippingNode(Size size = {}) : Node(size) {}
    static std::unique_ptr<ClippingNode> create(Size size);
    /// The box is the square round the circle.
    static std::unique_ptr<ClippingNode> createCircle(float radius);

    void setCircle(Vec2 center, float radius);
    /// Its sides must not cross.
    void setPolygon(const std::vector<Vec2>& corners);

protected:
    void drawTree(Painter& painter) override;
    bool clipsAt(Vec2 local) const override;

private:
    bool shaped_ = false;
    std::vector<std::vector<Vec2>> pieces_;  // convex
};
