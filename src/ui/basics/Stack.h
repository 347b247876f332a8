#pragma once

#include "ui/basics/Nodes.h"

struct StackOptions {
    ui::Direction direction = ui::Direction::Vertical;
    float gap = 0;
    /// Where a child stands across the stack: 0 at the left or top, 0.5 in the middle, 1 at the right or bottom.
    float align = 0;
    /// Above 1, a vertical stack is a grid that fills row by row, each cell as large as the largest child.
    int columns = 1;
};

/// Keeps its visible children in a row, a column or a grid, and is as large as they need.
class Stack : public Node {
public:
    explicit Stack(const StackOptions& options = {}) : options_(options) {}

    template <class T>
    T& addItem(std::unique_ptr<T> item) {
        T& added = addChild(std::move(item));
        arrange();
        return added;
    }
    void removeItem(Node& item);
    void clear();
    /// Needed only after hiding, showing or scaling a child; a change of size is noticed.
    void arrange();

protected:
    void onChildResize() override { arrange(); }

private:
    StackOptions options_;
};

namespace ui {

/// `ui::newRow(8, ui::newSpr(icon), ui::newLabel("x3"))`; more can be added later.
template <class... Items>
std::unique_ptr<Stack> newRow(float gap, std::unique_ptr<Items>... items) {
    auto row = Node::make<Stack>(StackOptions{.direction = Direction::Horizontal, .gap = gap, .align = 0.5f});
    (row->addItem(std::move(items)), ...);
    return row;
}

/// Top down and flush left.
template <class... Items>
std::unique_ptr<Stack> newColumn(float gap, std::unique_ptr<Items>... items) {
    auto column = Node::make<Stack>(StackOptions{.gap = gap});
    (column->addItem(std::move(items)), ...);
    return column;
}

/// A grid of nodes that all exist at once. For many, use a list with columns.
std::unique_ptr<Stack> newCustomContainer(int columns, float gap = 0);

}  // namespace ui
