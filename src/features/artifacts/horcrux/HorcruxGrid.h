#pragma once

#include <functional>

#include "features/artifacts/horcrux/HorcruxModel.h"
#include "game/items/GoodsModel.h"
#include "ui/lists/TableView.h"

/// The entries that the grid shows on a tab: the search's matches while a search text is set, else the depot (hunt
/// and wear tabs), every owned artifact (cultivation), every type (album) or the share list.
SoulArtifacts horcruxGridEntries(int tab);
/// Whether the type's name or its level-1 effect contains the text.
bool horcruxMatches(const SoulArtifactRecord& entry, const std::string& text);
/// An item object of the entry's type that carries its level, bound flag and sharer name.
GoodsPtr horcruxGoodsOf(const SoulArtifactRecord& entry);

/// The artifact grid of the soul-artifact panel and the share view: rows of five icons for the model's tab.
class HorcruxGrid : public Node {
public:
    using Click = std::function<void(const SoulArtifactRecord& entry, const GoodsPtr& goods)>;

    HorcruxGrid(Size size, Click onClick);

    /// Draws the model's tab again from the top, with `highlight` (from 1) framed, or none.
    void refresh(int highlight = 0);
    /// Draws the same entries again where they are, for a changed selection.
    void redraw() { table_->flushView(); }
    const SoulArtifacts& entries() const { return entries_; }
    TableView& table() { return *table_; }

private:
    void fill(TableCell& cell, int index) const;
    void showFrame(TableCell& cell, bool on) const;

    SoulArtifacts entries_;
    int tab_ = 1;
    Click onClick_;
    TableView* table_ = nullptr;
};
