#pragma once

#include <functional>
#include <vector>

#include "ui/layout/Placement.h"
#include "ui/text/HtmlUtil.h"
#include "ui/text/Labels.h"

namespace markup {
struct Document;
struct Piece;
}  // namespace markup

struct HtmlLabelOptions {
    float width = 0;  ///< at which lines wrap; 0 fits the text
    int fontSize = ui::FONT_SIZE;
    Color color = ui::color::def1;
    TextAlign align = TextAlign::Left;
    float lineGap = 2;
    bool outline = false;
    /// Gets the target as written, "event:" included.
    std::function<void(const std::string& target)> onLink;
};

/// What a tapped link hands on: its target as written, "event:" included, and where the tap began, in the world, for
/// what opens beside it.
using LinkTapped = std::function<void(const std::string& target, Vec2 where)>;

/// Rich text, as high as it needs and anchored at its centre. See `HtmlUtil` for writing the markup.
class HtmlLabel : public Node, public TextWidget {
public:
    /// The part of a link that lies on one line.
    struct LinkArea {
        std::string target;
        std::string text;
        Rect box;
    };

    explicit HtmlLabel(Markup markup = {}, HtmlLabelOptions options = {});

    void setString(Markup markup);
    const Markup& getString() const { return markup_; }
    std::string getText() const override { return plainText_; }
    int getLineCount() const { return lineCount_; }
    /// The height of the first lines that fit whole within `height`, measured from the top; 0 if none does.
    float wholeLinesWithin(float height) const;
    /// Of the widest line, which may be less than the box.
    float getTextWidth() const { return textWidth_; }

    HtmlLabel& onLink(std::function<void(const std::string& target)> handler);
    HtmlLabel& onLinkAt(LinkTapped handler);
    const std::vector<LinkArea>& getLinkAreas() const { return links_; }

    void applyPlacement(const Placement& placement, Size size, TextAlign align) override;
    /// Only links count.
    bool hitTest(Vec2 world) const override { return linkAt(world) != nullptr; }

private:
    void rebuild();
    void addPiece(const markup::Document& document, const markup::Piece& piece);
    void addGradient(const markup::Document& document, const markup::Piece& piece, TextStyle style);
    void addEmoticon(const markup::Document& document, const markup::Piece& piece);
    const LinkArea* linkAt(Vec2 world) const;

    Markup markup_;
    HtmlLabelOptions options_;
    std::string plainText_;
    std::vector<LinkArea> links_;
    Handle<Node> pieces_;
    bool hasEmoticonAtlas_ = false;
    int lineCount_ = 0;
    std::vector<float> lineEnds_;
    float textWidth_ = 0;
};

namespace ui {
std::unique_ptr<HtmlLabel> newHtmlLabel(Markup markup = {}, HtmlLabelOptions options = {});
}
