#pragma once

#include <cairo.h>

#include <filesystem>
#include <initializer_list>
#include <memory>
#include <numbers>
#include <optional>
#include <string>
#include <vector>

#include "artgen/canvas/Colour.h"

namespace artgen {

inline constexpr double PI = std::numbers::pi;

struct Point {
    double x = 0, y = 0;

    Point operator+(Point other) const { return {x + other.x, y + other.y}; }
    Point operator-(Point other) const { return {x - other.x, y - other.y}; }
    Point operator*(double factor) const { return {x * factor, y * factor}; }
};

Point polar(double angle, double radius);

struct Box {
    double x = 0, y = 0, w = 0, h = 0;

    static Box around(Point centre, double w, double h) { return {centre.x - w / 2, centre.y - h / 2, w, h}; }
    Box inset(double by) const { return inset(by, by); }
    Box inset(double dx, double dy) const { return {x + dx, y + dy, w - 2 * dx, h - 2 * dy}; }
    /// The point at the given fractions of the width and height.
    Point at(double u, double v) const { return {x + w * u, y + h * v}; }
    Point centre() const { return at(0.5, 0.5); }
    double side() const { return w < h ? w : h; }
    Box square() const { return around(centre(), side(), side()); }
};

/// A colour or a gradient.
class Paint {
public:
    struct Stop {
        double at;
        Colour colour;
    };
    using Stops = std::initializer_list<Stop>;

    Paint(Colour colour);  // NOLINT(google-explicit-constructor)
    static Paint linear(Point from, Point to, Stops stops);
    static Paint radial(Point centre, double radius, Stops stops);
    static Paint down(Box box, Stops stops) { return linear(box.at(0, 0), box.at(0, 1), stops); }
    static Paint across(Box box, Stops stops) { return linear(box.at(0, 0), box.at(1, 0), stops); }

private:
    friend class Canvas;
    Paint(cairo_pattern_t* pattern, Stops stops);
    std::shared_ptr<cairo_pattern_t> pattern_;
};

/// What a picture says of itself besides its pixels, for the client to place things on it; its atlas entry carries it.
struct Marks {
    /// How deep a face's frame is at its left and right edges, from the picture's edge to the last pixel of the fine
    /// line inside its rim; 0 where the picture is no face.
    double faceFrame = 0;
    /// Where a speech bubble's tail ends, in the picture's pixels from its top left; none where it has no tail.
    std::optional<Point> tailTip;
};

/// A picture being drawn; y grows downwards. Outline calls add to the current path, `fill` and `stroke` use it, and
/// the next outline call after those starts a new one: `canvas.circle(p, 4).fill(red).stroke(black, 1)`.
class Canvas {
public:
    Canvas(int width, int height);

    int width() const;
    int height() const;
    Box box() const { return {0, 0, static_cast<double>(width()), static_cast<double>(height())}; }

    Canvas& rect(Box box, double radius = 0);
    /// A rectangle with its corners cut off.
    Canvas& chamfer(Box box, double cut);
    Canvas& circle(Point centre, double radius) { return ellipse(centre, radius, radius); }
    Canvas& ellipse(Point centre, double rx, double ry);
    Canvas& arc(Point centre, double radius, double from, double to);
    Canvas& line(const std::vector<Point>& points);
    Canvas& polygon(const std::vector<Point>& points);
    Canvas& curve(Point from, Point control, Point to);
    Canvas& star(Point centre, int points, double outer, double inner, double turn = 0);
    /// Absolute SVG commands M, L, Q, C and Z, and "E x y rx ry" for an ellipse.
    Canvas& path(std::string_view commands);
    /// One line of text, centred.
    Canvas& text(const std::string& text, Point centre, double size);
    double textWidth(const std::string& text, double size);

    Canvas& fill(const Paint& paint);
    Canvas& stroke(const Paint& paint, double width);
    /// Lasts until the innermost `Scope` ends.
    void clip();
    void glow(Point centre, double rx, double ry, Colour colour);
    void draw(const Canvas& other, Point topLeft, double alpha = 1);
    /// Washes what is drawn so far with a paint, keeping its outline.
    void tint(const Paint& paint);
    /// Multiplies the opacity of what is drawn so far by the paint's.
    void fade(const Paint& paint);

    /// Undoes clips and transformations when it ends.
    class Scope {
    public:
        explicit Scope(Canvas& canvas, Point origin = {}, double turn = 0, Point scale = {1, 1});
        Scope(const Scope&) = delete;
        ~Scope() { cairo_restore(context_); }

    private:
        cairo_t* context_;
    };

    /// Premultiplied ARGB.
    const uint32_t* row(int y) const;
    uint32_t* row(int y);
    /// The smallest box that holds all that is drawn; one pixel when nothing is.
    Box inked() const;
    Canvas cropped(Box box) const;
    /// As PNG or JPEG, by the extension.
    void save(const std::filesystem::path& file) const;

    /// Set by the painter, in the picture's own measure.
    Marks marks;

private:
    cairo_t* outline();
    void paintWith(const Paint& paint, cairo_operator_t operation);

    std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)> surface_;
    std::unique_ptr<cairo_t, decltype(&cairo_destroy)> context_;
    bool pathUsed_ = false;
};

}  // namespace artgen
