#pragma once

#include <functional>

#include "artgen/Recipe.h"
#include "artgen/canvas/Canvas.h"

namespace artgen {

enum class Move { Stand, Walk, Attack, Cast, Hurt, Dead };

/// One picture of a figure. Frames with equal poses share it.
struct Pose {
    Move move = Move::Stand;
    /// Standing, casting, dying: 0 to 1. Walking: the stride, -1 to 1. Attacking: -1 drawn back to 1 struck home.
    double amount = 0;
    /// 0 faces the viewer, PI / 2 the right of the screen.
    double yaw = 0;

    double of(Move wanted) const { return move == wanted ? amount : 0; }
    auto operator<=>(const Pose&) const = default;
};

/// A point of a figure, from the ground between its feet and as the figure itself sees it.
struct Joint {
    double right = 0, up = 0, ahead = 0;

    Joint operator+(Joint other) const { return {right + other.right, up + other.up, ahead + other.ahead}; }
    Joint operator*(double factor) const { return {right * factor, up * factor, ahead * factor}; }
};

/// Builds a figure of solid parts, seen from a little above, and paints them from far to near. One description so
/// serves every direction.
class Rig {
public:
    Rig(Canvas& canvas, double yaw);

    Point project(Joint joint) const;
    /// Greater is nearer to the viewer.
    double depthOf(Joint joint) const;

    /// `bias` brings a part forward among those at a like depth.
    void ball(Joint centre, double radius, Colour colour, double bias = 0) {
        limb(centre, centre, radius, radius, colour, bias);
    }
    void limb(Joint from, Joint to, double fromRadius, double toRadius, Colour colour, double bias = 0);
    void sheet(const std::vector<Joint>& corners, Colour colour, double bias = 0);
    /// Flat drawing, with the joint as its origin.
    void decal(Joint at, double bias, std::function<void(Canvas&)> draw);
    void paint();

private:
    struct Part {
        double depth;
        std::function<void()> draw;
    };

    Canvas& canvas_;
    double sin_, cos_;
    std::vector<Part> parts_;
};

/// Outlines the current path and fills it with light falling from the upper left on the box.
void shade(Canvas& canvas, Box box, Colour colour);

/// Draws round the origin at its natural size.
struct FigureKind {
    std::string_view name;
    double height;
    /// The half width of its shadow; 0 for a layer that has none.
    double shadow;
    void (*draw)(Canvas&, const Recipe&, Pose);
};

const FigureKind* findFigureKind(std::string_view name);
/// With shadow, flinch and fall, `height` pixels tall.
void drawFigure(Canvas& canvas, const FigureKind& kind, const Recipe& recipe, Pose pose, double height);

}  // namespace artgen
