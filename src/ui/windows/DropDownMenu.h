#pragma once

#include "ui/text/Markup.h"
#include "ui/windows/NoThroughLayer.h"

class TableCell;

struct DropDownMenuOptions {
    enum class Style {
        Buttons = 1,  ///< a column of yellow buttons; `names` may be pictures
        List,         ///< up to eight lines at a time, with separators
        Custom,       ///< sizes and pictures as in `options`
        Plain,        ///< lines on `options.bgPath`
    };
    struct Looks {
        Size itemsize, visiblesize;
        std::string bgPath, lightPath, itemBgPath;
    };

    Style style = Style::List;
    std::vector<std::string> names;
    /// Entries that are rich text of the game's own tables, drawn in their colours, in place of `names`. Never a
    /// player's words: those stay plain `names`.
    std::vector<Markup> titles;
    /// What the listener hears for each entry, in place of its number from 1.
    std::vector<int64_t> tags;
    std::function<void(int64_t tag)> listener;
    Looks options;
    Color lblColor{210, 240, 222};
};

/// A list to pick one entry from. It closes on a pick and on a touch beside it.
class DropDownMenu : public NoThroughLayer {
public:
    explicit DropDownMenu(DropDownMenuOptions options);

protected:
    void build() override;

private:
    void applyStyle();
    void addButtons();
    void addList();
    void updateItem(TableCell& cell, int index);
    std::unique_ptr<TableCell> createItem() const;
    void pick(int index);
    int count() const { return static_cast<int>(rich() ? menu_.titles.size() : menu_.names.size()); }
    bool rich() const { return !menu_.titles.empty(); }

    DropDownMenuOptions menu_;
};

namespace ui {
/// Opens a menu above the panels, its top left corner at a point of the screen or as near as it fits within the
/// screen. It is drawn at the panels' scale, which shrinks them on a narrow screen.
DropDownMenu& showDropDownMenu(Vec2 topLeft, DropDownMenuOptions options);
/// The same, growing upwards: its bottom left corner at a point of the screen, as for a button near the bottom.
DropDownMenu& showDropDownMenuAbove(Vec2 bottomLeft, DropDownMenuOptions options);
/// A menu that hangs from what opened it, its rows under the opener's left end (above it where the screen has no
/// room below), at the scale at which the opener's panel, the main screen or a dialog on top is drawn.
DropDownMenu& showDropDownMenuUnder(const Node& opener, DropDownMenuOptions options);
/// The same, growing upwards from the opener's top, for an opener at the foot of its panel.
DropDownMenu& showDropDownMenuAbove(const Node& opener, DropDownMenuOptions options);
/// Moves an open menu, its top left corner to a point of the screen or as near as it fits within the screen.
void moveDropDownMenu(DropDownMenu& menu, Vec2 topLeft);
}  // namespace ui
