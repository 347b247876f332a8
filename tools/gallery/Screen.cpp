#include "gallery/Screen.h"

#include <fmt/format.h>

#include "base/ClassName.h"
#include "base/Containers.h"
#include "base/Text.h"
#include "engine/Stage.h"
#include "engine/TouchDispatcher.h"

namespace screen {
namespace {

Vec2 centerOf(const Node& node) {
    return node.getWorldBox().center();
}

/// The area of whatever takes a touch on the node, or nothing when the node is out of a finger's reach.
std::optional<float> touchArea(Node& node) {
    if (node.isClippedAt(centerOf(node))) return std::nullopt;
    const auto targets = Stage::getInstance().getTouchTargets(centerOf(node));
    // What lets this touch through, as an unfolded console beside its texts does, is no cover.
    const auto first = std::ranges::find_if(
        targets, [&](const Node* target) { return !TouchDispatcher::letsThrough(*target, centerOf(node)); });
    if (first == targets.end()) return std::numeric_limits<float>::max();
    const Node& front = **first;
    // A caption may lie on a button that is its sibling.
    const bool related = front.isWithin(node) || node.isWithin(front) || front.getParent() == node.getParent();
    if (!related) return std::nullopt;
    return front.getWidth() * front.getHeight();
}

/// What takes a touch at the middle of the node instead, with the nodes that hold it, for a failure's message.
std::string coverOf(const Node& node) {
    const auto targets = Stage::getInstance().getTouchTargets(centerOf(node));
    if (targets.empty() || node.isClippedAt(centerOf(node))) return "";
    std::vector<std::string> holders;
    for (const Node* holder = targets.front(); holder; holder = holder->getParent()) {
        holders.push_back(classNameOf(typeid(*holder)) + (holder->getName().empty() ? "" : " " + holder->getName()));
    }
    return fmt::format(" by {}", text::join(holders, " in "));
}

}  // namespace

void walkVisible(Node& node, const std::function<bool(Node&)>& visit) {
    if (!node.isVisible() || !visit(node)) return;
    for (Node* child : node.getChildren()) walkVisible(*child, visit);
}

std::vector<Node*> findAll(std::string_view textOrName) {
    std::vector<Node*> found;
    walkVisible(Stage::getInstance().getRoot(), [&](Node& node) {
        const bool matches = node.getName() == textOrName || node.getText() == textOrName;
        if (matches) found.push_back(&node);
        return !matches;
    });
    return found;
}

std::vector<std::string> texts(Node& root) {
    std::vector<std::string> found;
    walkVisible(root, [&](Node& node) {
        // The labels below a text, such as the runs of a rich text, would only repeat it.
        if (node.getText().empty()) return true;
        found.push_back(node.getText());
        return false;
    });
    return found;
}

Node* findTappable(std::string_view textOrName, int which) {
    std::vector<std::pair<float, Node*>> reachable;
    for (Node* node : findAll(textOrName)) {
        if (const auto area = touchArea(*node)) reachable.emplace_back(*area, node);
    }
    std::ranges::stable_sort(reachable, {}, &std::pair<float, Node*>::first);
    const auto* chosen = nth(reachable, which);
    return chosen ? chosen->second : nullptr;
}

std::string whyNotTappable(std::string_view textOrName, int which) {
    const auto found = findAll(textOrName);
    const auto* shown = nth(found, which);
    return fmt::format("cannot tap \"{}\": it is {}; the screen shows {}", textOrName,
                       shown ? "covered or scrolled away" + coverOf(**shown) : "not there",
                       text::join(texts(Stage::getInstance().getRoot()), " | "));
}

void tap(Node& node) {
    Stage::getInstance().tap(centerOf(node));
}

bool moveAsidePassingCover(Vec2 point) {
    Stage& stage = Stage::getInstance();
    const Node* cover = TouchDispatcher::reach(stage.getRoot(), point).passingCover;
    if (!cover) return false;
    const Rect visible = stage.getVisibleRect();
    const Vec2 corners[] = {{visible.right() - 1, visible.y + 1},
                            {visible.x + 1, visible.y + 1},
                            {visible.right() - 1, visible.top() - 1},
                            {visible.x + 1, visible.top() - 1}};
    const auto beside = std::ranges::find_if(
        corners, [&](Vec2 corner) { return TouchDispatcher::reach(stage.getRoot(), corner).keeper != cover; });
    if (beside == std::end(corners)) return false;
    stage.tap(*beside);
    return true;
}

}  // namespace screen
