/*
 * Turns joints in a figure's own space into flat shapes and paints them in order of depth. limb,
 * sheet and decal project at once but only queue their drawing; paint sorts the queue and empties
 * it. drawFigure wraps a kind's drawing in scale, shadow, flinch and fall.
 */
#include "artgen/figures/Rig.h"

#include <algorithm>
#include <cmath>

#include "artgen/figures/Kinds.h"

namespace artgen {
namespace {

/// How much of a step towards the viewer shows as a step down the screen.
constexpr double TILT = 0.42;

}  // namespace

void shade(Canvas& canvas, Box box, Colour colour) {
    canvas.stroke(colour.dark(0.78), 1.8);
    canvas.fill(Paint::linear(box.at(0.25, 0), box.at(0.75, 1),
                              {{0, colour.light(0.3)}, {0.45, colour}, {1, colour.dark(0.38)}}));
}

Rig::Rig(Canvas& canvas, double yaw) : canvas_(canvas), sin_(std::sin(yaw)), cos_(std::cos(yaw)) {}

double Rig::depthOf(Joint joint) const {
    return joint.ahead * cos_ + joint.right * sin_;
}

// At yaw 0 the figure's right is the viewer's left: {10, 50, 5} lands at (-10, -47.9), with y
// growing downwards.
Point Rig::project(Joint joint) const {
    return {joint.ahead * sin_ - joint.right * cos_, depthOf(joint) * TILT - joint.up};
}

void Rig::limb(Joint from, Joint to, double fromRadius, double toRadius, Colour colour, double bias) {
    const Point a = project(from), b = project(to);
    parts_.push_back(
        {depthOf((from + to) * 0.5) + bias, [=, this] {
             const double length = std::hypot(b.x - a.x, b.y - a.y), along = std::atan2(b.y - a.y, b.x - a.x);
             const double radius = std::max(fromRadius, toRadius);
             // One end's circle holds the other, as in a ball, so the larger is the whole outline.
             // This also keeps the division and acos below within range.
             if (length <= std::abs(fromRadius - toRadius) + 0.01) {
                 canvas_.circle(fromRadius > toRadius ? a : b, radius);
             } else {
                 constexpr int STEPS = 8;
                 // The angle from the axis at which the straight sides touch both circles. Equal
                 // radii give PI / 2, and so two half circles.
                 const double spread = std::acos((fromRadius - toRadius) / length);
                 std::vector<Point> outline;
                 for (int i = 0; i <= STEPS; ++i)
                     outline.push_back(a + polar(along + spread + 2 * (PI - spread) * i / STEPS, fromRadius));
                 for (int i = 0; i <= STEPS; ++i)
                     outline.push_back(b + polar(along - spread + 2 * spread * i / STEPS, toRadius));
                 canvas_.polygon(outline);
             }
             shade(canvas_,
                   Box::around((a + b) * 0.5, std::abs(b.x - a.x) + 2 * radius, std::abs(b.y - a.y) + 2 * radius),
                   colour);
         }});
}

void Rig::sheet(const std::vector<Joint>& corners, Colour colour, double bias) {
    std::vector<Point> points;
    double depth = 0;
    for (Joint corner : corners) {
        points.push_back(project(corner));
        depth += depthOf(corner) / static_cast<double>(corners.size());
    }
    const auto [top, bottom] = std::ranges::minmax(points, {}, &Point::y);
    // One unit wide, which makes the light run almost straight down; the added 1 keeps the height
    // above zero for a level sheet.
    const Box box{top.x, top.y, 1, bottom.y - top.y + 1};
    parts_.push_back({depth + bias, [=, this] { shade(canvas_.polygon(points), box, colour); }});
}

void Rig::decal(Joint at, double bias, std::function<void(Canvas&)> draw) {
    parts_.push_back({depthOf(at) + bias, [this, origin = project(at), draw = std::move(draw)] {
                          const Canvas::Scope scope(canvas_, origin);
                          draw(canvas_);
                      }});
}

void Rig::paint() {
    // Stable, so that parts of equal depth keep the order in which they were added.
    std::ranges::stable_sort(parts_, {}, &Part::depth);
    for (const Part& part : parts_) part.draw();
    parts_.clear();
}

const FigureKind* findFigureKind(std::string_view name) {
    // People come first and win if a creature has the same name; an unknown name gives null.
    for (const auto kinds : {personKinds(), creatureKinds()}) {
        for (const FigureKind& kind : kinds) {
            if (kind.name == name) return &kind;
        }
    }
    return nullptr;
}

void drawFigure(Canvas& canvas, const FigureKind& kind, const Recipe& recipe, Pose pose, double height) {
    const double scale = height / kind.height, fall = pose.of(Move::Dead);
    const Canvas::Scope sized(canvas, {}, 0, {scale, scale});
    // Painted outside the falling scope, so the shadow stays flat on the ground and only widens.
    if (kind.shadow > 0) canvas.ellipse({}, kind.shadow * (1 + fall * 0.4), kind.shadow * 0.4).fill(BLACK.alpha(0.28));
    // What is tall topples over; what is long slumps.
    const bool topples = kind.height > 100 && kind.shadow < 30;
    // Negative turns go to the left. A full topple is about 81 degrees, and the shift by 44 to the
    // right keeps the body near its place.
    const double turn = -0.16 * pose.of(Move::Hurt) - fall * (topples ? 1.42 : 0.12);
    const Canvas::Scope fallen(canvas, Point{topples ? 44.0 : 0, 0} * fall, turn,
                               {1, 1 - fall * (topples ? 0.12 : 0.5)});
    kind.draw(canvas, recipe, pose);
}

}  // namespace artgen
