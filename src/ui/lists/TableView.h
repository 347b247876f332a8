#pragma once

#include <map>
#include <optional>

#include "ui/lists/ScrollView.h"
#include "ui/windows/BaseLayer.h"

/// One entry of a list. It is reused for other entries, so whoever fills it sets everything that can differ.
class TableCell : public BaseLayer {
public:
    using BaseLayer::BaseLayer;

    /// The entry that it shows, from 1.
    int getIndex() const { return index_; }

protected:
    virtual void updateCell(int /*index*/) {}
    /// Shows or hides the element named "selected", if there is one.
    virtual void setCellHighlight(bool on);
    /// Whether a tap at this point of the cell selects it.
    virtual bool isCellValid(Vec2 /*point*/) { return true; }

private:
    friend class TableView;
    int index_ = 0;
};

struct TableViewOptions {
    /// The layout of a plain cell, such as "BagView.row", which also gives its size.
    std::string cell;
    ui::Direction direction = ui::Direction::Vertical;
    Size size;        ///< usually left to the layout file
    Size cellSize;    ///< empty: the size of the first cell made
    int columns = 1;  ///< cells side by side across the direction of scrolling
    float gap = 0;
    int count = 0;
    int defaultIndex = 0;  ///< selected and reported once, as soon as the list is on screen with entries; 0 for none
    bool scrollBar = false;
    std::string emptyText;  ///< shown while there are no entries
    std::function<std::unique_ptr<TableCell>()> createCell;
    std::function<void(TableCell& cell, int index)> updateCell;
    std::function<void(TableCell& cell, bool on)> highlightCell;
    std::function<void(int index)> onSelect;
};

/// A list or grid that has cells only for the entries in view. Entries count from 1.
class TableView : public ScrollView {
public:
    explicit TableView(TableViewOptions options);

    /// Refills the cells, for a new count if one is given. Offset and selection stay where they can.
    void flushView();
    void flushView(int64_t count);
    int getItemCount() const { return options_.count; }
    /// Null for an entry that is out of view.
    TableCell* getCellByIndex(int index) const;

    /// Hears each tap on an entry, also on the selected one.
    TableView& setSelectItemHandler(std::function<void(int index)> handler);
    /// Highlights, scrolls into view and reports, as for a tap.
    void select(int index);
    /// Only highlights; 0 for none.
    void setItemSelected(int index);
    int getSelectedIndex() const { return selected_; }
    /// The point of the screen where the selected entry was tapped; none when it was selected otherwise.
    std::optional<Vec2> tappedAt() const { return tappedAt_; }

    /// Brings the entry to the start of the view, as far as the list scrolls.
    void scrollToIndex(int index, bool animated = false);
    int getVisibleItemMinIndex() const;

protected:
    void onEnter() override { reportDefault(); }
    void onResize() override;
    void onScroll() override { showVisibleCells(); }
    /// The length that `lines` rows or columns take.
    virtual float contentLength(int lines) const;
    /// From the start of one line to the start of the next.
    float lineStep() const { return lengthOf(options_.cellSize) + options_.gap; }
    float gap() const { return options_.gap; }

private:
    void fitContainer();
    void showVisibleCells();
    void showCell(int index);
    TableCell& newCell();
    void recycle(TableCell& cell);
    void highlight(int index);
    Vec2 cornerOf(int index) const;
    /// Where the line of the cell at `index` (from 1) starts: the line's number is a whole one.
    float lineStart(int index) const {
        const int line = (index - 1) / options_.columns;
        return static_cast<float>(line) * lineStep();
    }
    void selectAt(Vec2 world);
    void selectFrom(int index, std::optional<Vec2> tap);
    void reportDefault();

    TableViewOptions options_;
    std::map<int, TableCell*> shown_;
    std::vector<TableCell*> spare_;
    Label& emptyLabel_;
    int selected_ = 0;
    std::optional<Vec2> tappedAt_;
    bool defaultDue_;
    bool filling_ = true;
};

/// A list that keeps its own copy of what it shows.
template <class Item>
class ListView : public TableView {
public:
    using Fill = std::function<void(TableCell& cell, const Item& item)>;

    ListView(TableViewOptions options, Fill fill) : TableView(filledBy(this, std::move(options), std::move(fill))) {}

    /// Takes any range of items: a vector, a message's repeated field, a table.
    template <class Range>
    void show(const Range& items) {
        // A copy first, as `items` may be what is shown now.
        std::vector<Item> copy(std::begin(items), std::end(items));
        items_ = std::move(copy);
        flushView(std::ssize(items_));
    }
    const std::vector<Item>& items() const { return items_; }
    const Item* selectedItem() const { return nth(items_, getSelectedIndex()); }

    ListView& onSelect(std::function<void(const Item& item)> handler) {
        setSelectItemHandler([this, handler = std::move(handler)](int index) { handler(Item(items_.at(index - 1))); });
        return *this;
    }

private:
    static TableViewOptions filledBy(ListView* list, TableViewOptions options, Fill fill) {
        options.count = 0;
        options.updateCell = [list, fill = std::move(fill)](TableCell& cell, int index) {
            fill(cell, list->items_.at(index - 1));
        };
        return options;
    }

    std::vector<Item> items_;
};

namespace ui {

/// A list by index.
std::unique_ptr<TableView> newSimpleTableview(TableViewOptions options);

/// The same over a class of cells, each constructed from `args`.
template <class CellClass, class... Args>
std::unique_ptr<TableView> newTableview(TableViewOptions options, Args... args) {
    options.createCell = [args...] { return std::make_unique<CellClass>(args...); };
    return newSimpleTableview(std::move(options));
}

/// A list of items: `newList<Gift>({.cell = "GiftView.row"}, fillRow)`, then `show(gifts)`.
template <class Item>
std::unique_ptr<ListView<Item>> newList(TableViewOptions options, typename ListView<Item>::Fill fill) {
    return Node::make<ListView<Item>>(std::move(options), std::move(fill));
}

}  // namespace ui
