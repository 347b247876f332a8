/*
 * Moves the visible children into place and then takes on the size they fill. arrange picks one of
 * three layouts, each of which measures by bounding boxes, places children through moveCorner and
 * returns the total size. The layouts expect at least one item, as they take one surplus gap off
 * the total.
 */
#include "ui/basics/Stack.h"

namespace {

Size extentOf(const Node& node) {
    return node.getBoundingBox().size();
}

void moveCorner(Node& node, Vec2 bottomLeft) {
    // Shifts by the difference between corners, so the anchor does not matter: a 40x20 node
    // centred at (100, 50) has its corner at (80, 40) and moves to (20, 10) for a corner at (0,
    // 0).
    node.setPosition(node.getPosition() + bottomLeft - node.getBoundingBox().origin());
}

Size largestOf(const std::vector<Node*>& items) {
    Size largest;
    for (const Node* item : items) {
        const Size size = extentOf(*item);
        largest = {std::max(largest.width, size.width), std::max(largest.height, size.height)};
    }
    return largest;
}

Size arrangeRow(const std::vector<Node*>& items, const StackOptions& options) {
    const float height = largestOf(items).height;
    float x = 0;
    for (Node* item : items) {
        const Size size = extentOf(*item);
        // y runs upward, so align is turned round: a child 20 high in a row of 40 stands at 20 for
        // align 0 and at 0 for align 1.
        moveCorner(*item, {x, (height - size.height) * (1 - options.align)});
        x += size.width + options.gap;
    }
    return {x - options.gap, height};
}

Size arrangeColumn(const std::vector<Node*>& items, const StackOptions& options) {
    const float width = largestOf(items).width;
    float y = 0;
    // Backwards, because y grows upward: the last child lies at 0 and the first ends on top.
    for (auto item = items.rbegin(); item != items.rend(); ++item) {
        const Size size = extentOf(**item);
        moveCorner(**item, {(width - size.width) * options.align, y});
        y += size.height + options.gap;
    }
    return {width, y - options.gap};
}

Size arrangeGrid(const std::vector<Node*>& items, const StackOptions& options) {
    const Size cell = largestOf(items);
    const Vec2 step{cell.width + options.gap, cell.height + options.gap};
    const int count = static_cast<int>(items.size());
    const int rows = (count + options.columns - 1) / options.columns;
    for (int i = 0; i < count; ++i) {
        // Five items in 3 columns make 2 rows, and item 4 lands in column 1 at y 0. Each child is
        // then centred in its cell, so align has no part here.
        const Vec2 corner{i % options.columns * step.x, (rows - 1 - i / options.columns) * step.y};
        moveCorner(*items[i], corner + cell.center() - extentOf(*items[i]).center());
    }
    return {std::min(count, options.columns) * step.x - options.gap, rows * step.y - options.gap};
}

}  // namespace

void Stack::removeItem(Node& item) {
    item.removeFromParent();
    arrange();
}

void Stack::clear() {
    removeAllChildren();
    arrange();
}

void Stack::arrange() {
    auto items = getChildren();
    // Filters a copy of the list: hidden children stay children but take no room.
    std::erase_if(items, [](const Node* item) { return !item->isVisible(); });
    if (items.empty()) return setContentSize({});
    if (options_.direction == ui::Direction::Horizontal) return setContentSize(arrangeRow(items, options_));
    setContentSize(options_.columns > 1 ? arrangeGrid(items, options_) : arrangeColumn(items, options_));
}

std::unique_ptr<Stack> ui::newCustomContainer(int columns, float gap) {
    return Node::make<Stack>(StackOptions{.gap = gap, .columns = columns});
}
