/*
 * Wraps a cairo image surface and its context in chainable calls that outline, paint and measure a
 * picture. Outline calls gather in cairo's current path; painting keeps that path, and `pathUsed_`
 * tells the next outline to drop it, so one shape can be filled and then stroked. `Scope` brackets
 * transformations, clips and paint settings. Pixels are also read directly, to find the drawn part
 * of a picture and crop to it.
 */
#include "artgen/canvas/Canvas.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <stdexcept>
#include <utility>

namespace artgen {
namespace {

constexpr const char* FONT = "WenQuanYi Micro Hei";
// As a share of the font size: text of size 20 has its baseline 7 below the centre.
constexpr double BASELINE_BELOW_MIDDLE = 0.35;

// Eats the text from the front. It holds only a view, so the text must outlive it.
class PathReader {
public:
    explicit PathReader(std::string_view text) : rest_(text) {}

    /// The next command letter, the one before when numbers follow at once, or 0 at the end.
    char command() {
        skipBlanks();
        if (rest_.empty()) return 0;
        if (std::isupper(rest_[0])) {
            command_ = rest_[0];
            rest_.remove_prefix(1);
        } else if (command_ == 'M' || command_ == 'Z') {
            command_ = 'L';
        }
        return command_;
    }
    // Braces fix the order of evaluation, so x is read before y.
    Point point() { return {number(), number()}; }

private:
    // When only blanks are left the search gives npos, and the minimum then takes the whole rest.
    void skipBlanks() { rest_.remove_prefix(std::min(rest_.find_first_not_of(' '), rest_.size())); }
    double number() {
        skipBlanks();
        double value = 0;
        // The fixed format takes no exponent, so an E after a number remains a command.
        auto [end, error] = std::from_chars(rest_.begin(), rest_.end(), value, std::chars_format::fixed);
        if (error != std::errc()) throw std::runtime_error("bad path at: " + std::string(rest_));
        rest_ = {end, rest_.end()};
        return value;
    }

    std::string_view rest_;
    char command_ = 'M';
};

// Cairo knows only cubic curves. The same curve results from two controls, each two thirds of the
// way from an end to the quadratic one: from 0 0 by 30 60 to 60 0 they are 20 40 and 40 40. Needs
// a current point.
void quadraticTo(cairo_t* context, Point control, Point to) {
    Point from;
    cairo_get_current_point(context, &from.x, &from.y);
    const Point a = from + (control - from) * (2.0 / 3), b = to + (control - to) * (2.0 / 3);
    cairo_curve_to(context, a.x, a.y, b.x, b.y, to.x, to.y);
}

}  // namespace

Point polar(double angle, double radius) {
    return {std::cos(angle) * radius, std::sin(angle) * radius};
}

Paint::Paint(Colour c) : Paint(cairo_pattern_create_rgba(c.r, c.g, c.b, c.a), {}) {}

// Takes over the pattern; copies of a paint share it and the last one destroys it.
Paint::Paint(cairo_pattern_t* pattern, Stops stops) : pattern_(pattern, cairo_pattern_destroy) {
    for (const auto& [at, c] : stops) cairo_pattern_add_color_stop_rgba(pattern, at, c.r, c.g, c.b, c.a);
}

Paint Paint::linear(Point from, Point to, Stops stops) {
    return {cairo_pattern_create_linear(from.x, from.y, to.x, to.y), stops};
}

Paint Paint::radial(Point centre, double radius, Stops stops) {
    return {cairo_pattern_create_radial(centre.x, centre.y, 0, centre.x, centre.y, radius), stops};
}

Canvas::Canvas(int width, int height)
    : surface_(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height), cairo_surface_destroy),
      context_(cairo_create(surface_.get()), cairo_destroy) {
    // Cairo does not throw but keeps an error in the context, so a failed surface has to be
    // noticed here.
    if (width < 1 || height < 1 || cairo_status(context_.get()) != CAIRO_STATUS_SUCCESS) {
        throw std::runtime_error("impossible picture size");
    }
    cairo_set_line_join(context_.get(), CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_cap(context_.get(), CAIRO_LINE_CAP_ROUND);
    cairo_set_tolerance(context_.get(), 0.2);
    cairo_select_font_face(context_.get(), FONT, CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
}

int Canvas::width() const {
    return cairo_image_surface_get_width(surface_.get());
}
int Canvas::height() const {
    return cairo_image_surface_get_height(surface_.get());
}

// Every outline begins here. The new sub-path keeps an arc from being joined to the end of the
// shape before it.
cairo_t* Canvas::outline() {
    if (std::exchange(pathUsed_, false)) cairo_new_path(context_.get());
    cairo_new_sub_path(context_.get());
    return context_.get();
}

Canvas& Canvas::rect(Box box, double radius) {
    cairo_t* context = outline();
    // At most half the shorter side: 50 on a box of 100 by 20 becomes 10 and gives round ends.
    radius = std::min(radius, box.side() / 2);
    if (radius <= 0) {
        cairo_rectangle(context, box.x, box.y, box.w, box.h);
        return *this;
    }
    const Box centres = box.inset(radius);
    double angle = 0;
    // Clockwise from the bottom right, as angles grow clockwise when y points down. Cairo joins
    // each arc to the last with a straight line, which makes the sides.
    for (Point centre : {centres.at(1, 1), centres.at(0, 1), centres.at(0, 0), centres.at(1, 0)}) {
        cairo_arc(context, centre.x, centre.y, radius, angle, angle + PI / 2);
        angle += PI / 2;
    }
    cairo_close_path(context);
    return *this;
}

Canvas& Canvas::chamfer(Box box, double cut) {
    // `wide` keeps the full width and `tall` the full height; their corners are the eight points
    // of the outline.
    const Box wide = box.inset(0, cut), tall = box.inset(cut, 0);
    return polygon({tall.at(0, 0), tall.at(1, 0), wide.at(1, 0), wide.at(1, 1), tall.at(1, 1), tall.at(0, 1),
                    wide.at(0, 1), wide.at(0, 0)});
}

Canvas& Canvas::ellipse(Point centre, double rx, double ry) {
    cairo_t* context = outline();
    if (rx <= 0 || ry <= 0) return *this;
    // A unit circle, stretched. The scope ends before any stroke, so the line keeps an even width.
    Scope scope(*this, centre, 0, {rx, ry});
    cairo_arc(context, 0, 0, 1, 0, 2 * PI);
    cairo_close_path(context);
    return *this;
}

Canvas& Canvas::arc(Point centre, double radius, double from, double to) {
    cairo_arc(outline(), centre.x, centre.y, radius, from, to);
    return *this;
}

Canvas& Canvas::line(const std::vector<Point>& points) {
    cairo_t* context = outline();
    // With no current point, the first of these only moves there.
    for (Point point : points) cairo_line_to(context, point.x, point.y);
    return *this;
}

Canvas& Canvas::polygon(const std::vector<Point>& points) {
    line(points);
    cairo_close_path(context_.get());
    return *this;
}

Canvas& Canvas::curve(Point from, Point control, Point to) {
    cairo_move_to(outline(), from.x, from.y);
    quadraticTo(context_.get(), control, to);
    return *this;
}

Canvas& Canvas::star(Point centre, int points, double outer, double inner, double turn) {
    std::vector<Point> corners;
    for (int i = 0; i < points * 2; ++i) {
        // Tips and notches alternate, the first tip pointing up: five points make ten corners, 36
        // degrees apart.
        corners.push_back(centre + polar(turn - PI / 2 + i * PI / points, i % 2 ? inner : outer));
    }
    return polygon(corners);
}

Canvas& Canvas::path(std::string_view commands) {
    cairo_t* context = outline();
    PathReader reader(commands);
    while (const char command = reader.command()) {
        if (command == 'Z') {
            cairo_close_path(context);
            continue;
        }
        // M and L take one point, Q and E two, the rest three, so further points are read only
        // once the letter is known.
        const Point a = reader.point();
        if (command == 'M') {
            cairo_move_to(context, a.x, a.y);
        } else if (command == 'L') {
            cairo_line_to(context, a.x, a.y);
        } else if (const Point b = reader.point(); command == 'Q') {
            quadraticTo(context, a, b);
        } else if (command == 'E') {
            // Joins the current path rather than starting a new one, since nothing has been
            // painted since `outline` above.
            ellipse(a, b.x, b.y);
        } else {
            const Point c = reader.point();
            cairo_curve_to(context, a.x, a.y, b.x, b.y, c.x, c.y);
        }
    }
    return *this;
}

double Canvas::textWidth(const std::string& text, double size) {
    cairo_text_extents_t extents;
    cairo_set_font_size(context_.get(), size);
    cairo_text_extents(context_.get(), text.c_str(), &extents);
    // The advance, not the width of the ink, so spaces at the ends count.
    return extents.x_advance;
}

Canvas& Canvas::text(const std::string& text, Point centre, double size) {
    // Glyphs are outlined at one large size and scaled: no hinting distorts them and one font serves all sizes.
    // They are outlined on a surface without bounds: on the picture's own, cairo drops the glyphs that start more
    // than ten font sizes beyond its edges, the first words of a long caption at that size.
    constexpr double MASTER = 128;
    const std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)> boundless(
        cairo_recording_surface_create(CAIRO_CONTENT_ALPHA, nullptr), cairo_surface_destroy);
    const std::unique_ptr<cairo_t, decltype(&cairo_destroy)> outliner(cairo_create(boundless.get()), cairo_destroy);
    cairo_set_font_face(outliner.get(), cairo_get_font_face(context_.get()));
    cairo_set_font_size(outliner.get(), MASTER);
    // Puts the middle of the text at 0 0, so that the scaling below happens about its centre.
    cairo_move_to(outliner.get(), -textWidth(text, MASTER) / 2, MASTER * BASELINE_BELOW_MIDDLE);
    cairo_text_path(outliner.get(), text.c_str());
    cairo_path_t* glyphs = cairo_copy_path(outliner.get());
    cairo_t* context = outline();
    {
        // Size 32 scales by a quarter. The copied points pass through this transformation as they
        // are appended.
        Scope scope(*this, centre, 0, {size / MASTER, size / MASTER});
        cairo_append_path(context, glyphs);
    }
    cairo_path_destroy(glyphs);
    return *this;
}

Canvas& Canvas::fill(const Paint& paint) {
    cairo_set_source(context_.get(), paint.pattern_.get());
    cairo_fill_preserve(context_.get());
    pathUsed_ = true;
    return *this;
}

// The line lies half on either side of the path, and an enclosing `Scope` scales its width.
Canvas& Canvas::stroke(const Paint& paint, double width) {
    cairo_set_source(context_.get(), paint.pattern_.get());
    cairo_set_line_width(context_.get(), width);
    cairo_stroke_preserve(context_.get());
    pathUsed_ = true;
    return *this;
}

// Can only narrow a clip that is already in force.
void Canvas::clip() {
    cairo_clip_preserve(context_.get());
    pathUsed_ = true;
}

void Canvas::glow(Point centre, double rx, double ry, Colour colour) {
    // The gradient is stretched along with the circle, which makes the glow elliptical.
    Scope scope(*this, centre, 0, {rx, ry});
    circle({}, 1).fill(Paint::radial({}, 1,
                                     {{0, colour},
                                      {0.35, colour.alpha(colour.a * 0.65)},
                                      {0.7, colour.alpha(colour.a * 0.18)},
                                      {1, colour.alpha(0)}}));
}

void Canvas::draw(const Canvas& other, Point topLeft, double alpha) {
    // Restores the paint source afterwards. Painting ignores the current path but keeps to the
    // clip.
    Scope scope(*this);
    cairo_set_source_surface(context_.get(), other.surface_.get(), topLeft.x, topLeft.y);
    cairo_paint_with_alpha(context_.get(), alpha);
}

void Canvas::paintWith(const Paint& paint, cairo_operator_t operation) {
    // The operator belongs to the saved state, so later drawing is back to the one before.
    Scope scope(*this);
    cairo_set_operator(context_.get(), operation);
    cairo_set_source(context_.get(), paint.pattern_.get());
    cairo_paint(context_.get());
}

void Canvas::tint(const Paint& paint) {
    paintWith(paint, CAIRO_OPERATOR_ATOP);
}
void Canvas::fade(const Paint& paint) {
    paintWith(paint, CAIRO_OPERATOR_DEST_IN);
}

// Points are scaled first, then turned, then moved to `origin`. A negative factor mirrors. Scopes
// must end in the reverse order of their start.
Canvas::Scope::Scope(Canvas& canvas, Point origin, double turn, Point scale) : context_(canvas.context_.get()) {
    // A scale of zero would put the context into an error state for good.
    const auto usable = [](double factor) { return std::abs(factor) < 1e-3 ? 1e-3 : factor; };
    cairo_save(context_);
    cairo_translate(context_, origin.x, origin.y);
    if (turn != 0) cairo_rotate(context_, turn);
    cairo_scale(context_, usable(scale.x), usable(scale.y));
}

uint32_t* Canvas::row(int y) {
    // Cairo takes short cuts with a surface that it believes to be empty.
    cairo_surface_mark_dirty(surface_.get());
    // The const cast selects the other overload; without it this would call itself.
    return const_cast<uint32_t*>(std::as_const(*this).row(y));
}

const uint32_t* Canvas::row(int y) const {
    unsigned char* pixels = cairo_image_surface_get_data(surface_.get());
    // The stride counts bytes and may exceed four per pixel of width, so the step is made on the
    // byte pointer.
    return reinterpret_cast<uint32_t*>(pixels +
                                       static_cast<ptrdiff_t>(y) * cairo_image_surface_get_stride(surface_.get()));
}

// `right` and `bottom` lie one past the last ink: columns 3 to 7 give x = 3 and w = 5.
Box Canvas::inked() const {
    const int w = width(), h = height();
    int left = w, right = 0, top = h, bottom = 0;
    for (int y = 0; y < h; ++y) {
        const uint32_t* pixels = row(y);
        int first = 0, last = w;
        while (first < w && !pixels[first]) ++first;
        // Skipping empty rows also guarantees that the scan from the right meets a pixel and
        // stops.
        if (first == w) continue;
        while (!pixels[last - 1]) --last;
        left = std::min(left, first), right = std::max(right, last);
        top = std::min(top, y), bottom = y + 1;
    }
    // Any ink makes `right` at least 1, so 0 means an empty picture.
    if (right == 0) return {0, 0, 1, 1};
    return {1.0 * left, 1.0 * top, 1.0 * (right - left), 1.0 * (bottom - top)};
}

// Expects whole numbers, as `inked` gives them: pixels are then copied without blurring. `marks`
// are not carried over.
Canvas Canvas::cropped(Box box) const {
    Canvas part(static_cast<int>(box.w), static_cast<int>(box.h));
    part.draw(*this, {-box.x, -box.y});
    return part;
}

}  // namespace artgen
