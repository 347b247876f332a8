/*
 * Turns markup into child nodes and keeps the facts callers ask for, such as the plain text, line
 * ends and link boxes. Construction, new text and a new placement end in rebuild(), which parses,
 * lays out and replaces all of this together. Touches are matched against links_, so that list has
 * to describe the same layout as the nodes under pieces_.
 */
#include "ui/text/HtmlLabel.h"

#include <algorithm>
#include <cmath>

#include "base/Containers.h"
#include "base/Utf8.h"
#include "config/fixed/ExpressionConfig.h"
#include "ui/basics/Atlases.h"
#include "ui/basics/Nodes.h"
#include "ui/text/RichLayout.h"

namespace {

/// Draws a stretch of a rich text, whose words the `HtmlLabel` reports as a whole.
class PieceLabel : public Label {
public:
    using Label::Label;
    std::string getText() const override { return {}; }
};

// Positions count characters, not bytes, so the stretch is cut out before it is encoded as UTF-8.
std::string textOf(const markup::Document& document, size_t begin, size_t end) {
    return utf8::encode(std::u32string_view(document.characters).substr(begin, end - begin));
}

void addText(Node& parent, std::string text, const TextStyle& style, Vec2 corner) {
    ui::addChild(parent, std::make_unique<PieceLabel>(std::move(text), style), corner, anchor::BOTTOM_LEFT);
}

// A share of 0 gives `from` and 1 gives `to`; a channel going from 100 to 200 at 0.25 becomes 125.
// The subtraction is done in int, so a falling channel works too.
Color mixed(Color from, Color to, float share) {
    const auto mix = [share](uint8_t a, uint8_t b) { return static_cast<uint8_t>(std::lround(a + (b - a) * share)); };
    return {mix(from.r, to.r), mix(from.g, to.g), mix(from.b, to.b)};
}

}  // namespace

HtmlLabel::HtmlLabel(Markup markup, HtmlLabelOptions options)
    : markup_(std::move(markup)), options_(std::move(options)) {
    setAnchorPoint(anchor::CENTER);
    if (options_.onLink) onLink(options_.onLink);
    rebuild();
}

void HtmlLabel::setString(Markup markup) {
    if (markup == markup_) return;
    markup_ = std::move(markup);
    rebuild();
}

HtmlLabel& HtmlLabel::onLink(std::function<void(const std::string&)> handler) {
    // Passed on as null, because the lambda below would count as a handler and then call an empty
    // function, which throws.
    if (!handler) return onLinkAt(nullptr);
    return onLinkAt([handler = std::move(handler)](const std::string& target, Vec2) { handler(target); });
}

HtmlLabel& HtmlLabel::onLinkAt(LinkTapped handler) {
    setTouchHandler({.ended = [this, handler = std::move(handler)](const Touch& touch) {
        // The link is the one under the start of the touch, wherever the finger lifts.
        const LinkArea* link = linkAt(touch.start);
        // A copy, since the handler may replace the text.
        if (link && handler && ui::isTap(touch)) handler(std::string(link->target), touch.start);
    }});
    return *this;
}

void HtmlLabel::applyPlacement(const Placement& placement, Size size, TextAlign align) {
    // A width of 0 keeps the wrapping width from the options.
    if (size.width > 0) options_.width = size.width;
    options_.fontSize = placement.fontSize.value_or(options_.fontSize);
    options_.color = placement.color.value_or(options_.color);
    // A placement can switch the outline on but not off.
    options_.outline |= placement.outline;
    options_.align = align;
    rebuild();
}

void HtmlLabel::rebuild() {
    const auto document = markup::parse(markup_.str(), {.fontSize = options_.fontSize, .color = options_.color});
    // The pieces refer to the document by position, so both are needed until the last piece has
    // been added.
    const auto layout = markup::layOut(document, {options_.width, options_.align, options_.lineGap});
    plainText_ = document.plainText();
    lineCount_ = layout.lineCount;
    lineEnds_ = layout.lineEnds;
    textWidth_ = layout.widestLine;
    links_.clear();
    ui::removeSelf(pieces_);
    pieces_ = add();
    for (const auto& piece : layout.pieces) addPiece(document, piece);
    setContentSize(layout.size);
}

float HtmlLabel::wholeLinesWithin(float height) const {
    // Needs the line ends in ascending order. With ends at 20, 42 and 64, a height of 50 or of
    // exactly 42 gives 42, and 15 gives 0.
    const auto past = std::ranges::upper_bound(lineEnds_, height);
    return past == lineEnds_.begin() ? 0 : *std::prev(past);
}

void HtmlLabel::addPiece(const markup::Document& document, const markup::Piece& piece) {
    if (piece.begin == piece.end) return;
    const markup::Run& run = document.runs[piece.run];
    // Recorded before the emoticon branch returns, so an emoticon inside a link can be tapped as
    // well. A link that is split into several pieces gets an area for each.
    if (run.style.link != markup::NO_LINK) {
        links_.push_back({document.links[run.style.link], textOf(document, piece.begin, piece.end), piece.box});
    }
    if (run.emoticon) return addEmoticon(document, piece);

    const TextStyle style{.fontSize = run.style.fontSize,
                          .color = run.style.color,
                          .outline = options_.outline ? 1 : 0,
                          .outlineColor = ui::color::outline,
                          .bold = run.style.bold,
                          .underline = run.style.underline};
    if (run.style.gradientTo) return addGradient(document, piece, style);
    addText(*pieces_, textOf(document, piece.begin, piece.end), style, piece.box.origin());
}

void HtmlLabel::addGradient(const markup::Document& document, const markup::Piece& piece, TextStyle style) {
    const markup::Run& run = document.runs[piece.run];
    // A run of five characters has four steps, giving shares of 0, 0.25, 0.5, 0.75 and 1. The
    // minimum of 1 avoids dividing by zero for a single character.
    const float steps = std::max<size_t>(1, run.end - run.begin - 1);
    // addPiece comes here only for a run with a gradient.
    const Color toRight = run.style.gradientTo.value_or(run.style.color);
    Vec2 corner = piece.box.origin();
    for (size_t i = piece.begin; i < piece.end; ++i) {
        // Counted from the start of the run, not of the piece, so a gradient that wraps goes on
        // across the lines instead of starting over.
        style.color = mixed(run.style.color, toRight, (i - run.begin) / steps);
        addText(*pieces_, textOf(document, i, i + 1), style, corner);
        corner.x += font::advance(document.characters[i], style.fontSize);
    }
}

void HtmlLabel::addEmoticon(const markup::Document& document, const markup::Piece& piece) {
    // The atlas is requested with the first emoticon and, if that fails, again with the next one.
    // Without it the emoticon is not drawn, though the layout has already given it its box.
    if (!hasEmoticonAtlas_) hasEmoticonAtlas_ = ui::usePlist(*this, Expression::ATLAS);
    if (!hasEmoticonAtlas_) return;
    const Expression& emoticon = *document.runs[piece.run].emoticon;
    std::vector<std::string> frames;
    for (int frame = 1; frame <= emoticon.frames; ++frame) frames.push_back("#" + emoticon.frameName(frame));
    // The emoticon's seconds cover all its frames: 1.2 seconds over 4 frames show each for 0.3.
    auto& face =
        ui::addChild(*pieces_, ui::newAnimation(frames, emoticon.seconds / emoticon.frames), piece.box.center());
    ui::shrinkToFit(face, piece.box.width);
}

// Gives the first area that holds the point, or null. The pointer goes into links_, so it is good
// only until the next rebuild().
const HtmlLabel::LinkArea* HtmlLabel::linkAt(Vec2 world) const {
    const Vec2 point = convertToNodeSpace(world);
    return findIf(links_, [point](const LinkArea& link) { return link.box.contains(point); });
}

std::unique_ptr<HtmlLabel> ui::newHtmlLabel(Markup markup, HtmlLabelOptions options) {
    return Node::make<HtmlLabel>(std::move(markup), std::move(options));
}
