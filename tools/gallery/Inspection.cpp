#include "gallery/Inspection.h"

#include "base/Utf8.h"
#include "engine/ClippingNode.h"
#include "engine/Stage.h"
#include "gallery/Screen.h"
#include "ui/tabs/TabBar.h"
#include "ui/windows/AlertView.h"
#include "ui/windows/BasePanel.h"
#include "ui/windows/NoThroughLayer.h"

namespace gallery {
namespace {

/// Pictures have transparent rims and letters do not fill their lines, so boxes may meet by this much.
constexpr float SLACK = 5;
constexpr size_t QUOTED_CHARACTERS = 16;

/// A text or a button, as far as it can be seen.
struct Piece {
    Node* node;
    Rect box;
    bool isButton;
};

/// The node itself or the nearest above it that is of one of the kinds.
template <class... Kinds>
const Node* enclosing(const Node& node) {
    const Node* each = &node;
    while (each && !(dynamic_cast<const Kinds*>(each) || ...)) each = each->getParent();
    return each;
}

/// Where the letters are, which for a label of fixed size is less than its box.
Rect inkBox(const Label& label) {
    const TextStyle& style = label.getStyle();
    const auto lines = font::breakLines(utf8::decode(label.getString()), style.fontSize, style.width);
    const Size ink{std::ranges::max(lines, {}, &TextLine::width).width,
                   lines.size() * (font::lineHeight(style.fontSize) + style.lineSpacing) - style.lineSpacing};
    const float left = (label.getWidth() - ink.width) * static_cast<int>(style.align) / 2;
    const float top = label.getHeight() - (label.getHeight() - ink.height) * static_cast<int>(style.verticalAlign) / 2;
    const Rect corner(label.convertToWorldSpace({left, top}), Size());
    return corner.united(Rect(label.convertToWorldSpace({left + ink.width, top - ink.height}), Size()));
}

Rect visiblePart(const Node& node, Rect box) {
    for (Node* above = node.getParent(); above; above = above->getParent()) {
        if (dynamic_cast<ClippingNode*>(above)) box = box.intersection(above->getWorldBox());
    }
    return box;
}

std::vector<Piece> collectPieces(Node& view) {
    std::vector<Piece> pieces;
    screen::walkVisible(view, [&](Node& node) {
        if (node.getOpacity() == 0 || dynamic_cast<RedPoint*>(&node)) return false;
        const auto* label = dynamic_cast<Label*>(&node);
        const bool isButton = dynamic_cast<UIButton*>(&node);
        if (!isButton && !label && !dynamic_cast<DigitLabel*>(&node)) return true;
        const Rect box = visiblePart(node, label ? inkBox(*label) : node.getWorldBox());
        if (!box.empty()) pieces.push_back({&node, box, isButton});
        return true;
    });
    return pieces;
}

std::string describe(const Piece& piece, const Node& view) {
    const auto words = screen::texts(*piece.node);
    const Node* named = piece.node;
    while (named != &view && named->getName().empty()) named = named->getParent();
    const Vec2 corner = view.convertToNodeSpace(piece.box.origin());
    return fmt::format("{} {} \"{}\" ({:.0f},{:.0f} {:.0f}x{:.0f})", piece.isButton ? "button" : "text",
                       named->getName(), words.empty() ? "" : utf8::substr(words.front(), 0, QUOTED_CHARACTERS),
                       corner.x, corner.y, piece.box.width, piece.box.height);
}

const Node* windowOf(const Piece& piece) {
    return enclosingWindow(*piece.node);
}

bool liesOutside(const Piece& piece, const Node& view) {
    if (!Stage::getInstance().getVisibleRect().grown(SLACK).contains(piece.box)) return true;
    // Tabs and close buttons hang on the window's edge.
    if (enclosing<TabBar>(*piece.node) || piece.node->getName() == "closeBtn") return false;
    const Node* window = windowOf(piece);
    const Rect frame = (window ? *window : view).getWorldBox();
    return !frame.empty() && !frame.grown(SLACK).contains(piece.box);
}

bool overlap(const Piece& lower, const Piece& upper) {
    const Rect shared = lower.box.intersection(upper.box);
    if (shared.width <= SLACK || shared.height <= SLACK || windowOf(lower) != windowOf(upper)) return false;
    if (upper.node->isWithin(*lower.node)) return false;
    // A caption need not be its button's child.
    return !(lower.isButton && !upper.isButton && lower.box.grown(SLACK).contains(upper.box));
}

}  // namespace

const Node* enclosingWindow(const Node& node) {
    return enclosing<BasePanel, AlertView, NoThroughLayer>(node);
}

std::vector<std::string> inspectLayout(Node& view) {
    std::vector<std::string> findings;
    const std::vector<Piece> pieces = collectPieces(view);
    for (auto piece = pieces.begin(); piece != pieces.end(); ++piece) {
        if (liesOutside(*piece, view)) findings.push_back(describe(*piece, view) + " lies outside its window");
        for (auto lower = pieces.begin(); lower != piece; ++lower) {
            if (!overlap(*lower, *piece)) continue;
            findings.push_back(describe(*piece, view) + " lies over " + describe(*lower, view));
        }
    }
    return findings;
}

}  // namespace gallery
