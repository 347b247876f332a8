/*
 * Draws the artifact grid shared by the panel's tabs. A refresh copies the current tab and its
 * entries out of HorcruxModel, and the table's callbacks then fill, frame and report cells from
 * that copy, so a change in the model shows only after another refresh. Search text, when there is
 * any, replaces the tab's usual list with the matches.
 */
#include "features/artifacts/horcrux/HorcruxGrid.h"

#include "base/Text.h"
#include "game/widgets/goods/GoodsItem.h"
#include "ui/basics/Colors.h"
#include "ui/basics/Nodes.h"

namespace {

HorcruxModel& horcruxGridModel() {
    return HorcruxModel::getInstance();
}

// The album gets as many rows as it needs, rounded up: with 5 columns, 11 entries need (11 + 4) /
// 5 = 3 rows. Other tabs have a fixed number whatever their entries.
int rowsOf(int tab, size_t entries) {
    if (tab != HorcruxModel::HORCRUX_TAB_ALBUM) return HorcruxModel::GRID_ROWS;
    return static_cast<int>((entries + HorcruxModel::GRID_COLUMNS - 1) / HorcruxModel::GRID_COLUMNS);
}

// These entries stand for types, not owned artifacts, so they carry no level or position.
SoulArtifacts albumEntries() {
    SoulArtifacts entries;
    for (const auto& row : horcruxGridModel().getAllHunqiInfo())
        entries.push_back({.typeid_ = row.type_id(), .type = HorcruxModel::kindOf(row.type_id())});
    return entries;
}

}  // namespace

// Looks for the text in the name and description of the level 1 row, whatever level the entry has.
// A type without that row never matches.
bool horcruxMatches(const SoulArtifactRecord& entry, const std::string& text) {
    const auto row = HorcruxModel::getHunqiUpInfo(entry.typeid_, 1);
    return row && (row->name().find(text) != std::string::npos || row->desc().find(text) != std::string::npos);
}

SoulArtifacts horcruxGridEntries(int tab) {
    const std::string& search = horcruxGridModel().getSearchText();
    if (!search.empty()) {
        SoulArtifacts matches;
        for (const auto& entry : horcruxGridModel().getSearchList(tab)) {
            if (horcruxMatches(entry, search)) matches.push_back(entry);
        }
        return matches;
    }
    switch (tab) {
        case HorcruxModel::HORCRUX_TAB_HUNT:
        // The depot is optional in the model; while it has no value the grid is simply empty.
        case HorcruxModel::HORCRUX_TAB_WEAR: return horcruxGridModel().getHunQiDepotInfo().value_or(SoulArtifacts{});
        case HorcruxModel::HORCRUX_TAB_CULTIVATE: return horcruxGridModel().getTotalHunqiInfo();
        case HorcruxModel::HORCRUX_TAB_ALBUM: return albumEntries();
        case HorcruxModel::HORCRUX_TAB_SHARE: return horcruxGridModel().getHorcruxShareData();
        default: return {};
    }
}

GoodsPtr horcruxGoodsOf(const SoulArtifactRecord& entry) {
    GoodsPtr goods = GoodsModel::create(entry.typeid_);
    GoodsRecord& record = goods->p_goods();
    record.reinforce_result = entry.reinforce_result;
    record.loadposition = entry.loadposition;
    goods->setGoodsBindState(entry.bind);
    goods->setHorcruxSharerName(entry.name);
    return goods;
}

HorcruxGrid::HorcruxGrid(Size size, Click onClick) : onClick_(std::move(onClick)) {
    setContentSize(size);
    auto table = ui::newSimpleTableview({.cell = "HorcruxView.cell",
                                         .size = size,
                                         .columns = HorcruxModel::GRID_COLUMNS,
                                         .updateCell = [this](TableCell& cell, int index) { fill(cell, index); },
                                         .highlightCell = [this](TableCell& cell, bool on) { showFrame(cell, on); }});
    // The table also has cells beyond the last entry; nth gives null for those, so a tap there or
    // on an empty record is not reported.
    table->setSelectItemHandler([this](int index) {
        const SoulArtifactRecord* entry = nth(entries_, index);
        if (entry && !entry->empty()) onClick_(*entry, horcruxGoodsOf(*entry));
    });
    table_ = &ui::addChild(*this, std::move(table), {}, anchor::BOTTOM_LEFT);
}

// The entries must be replaced before flushView, since filling a cell reads them. The old
// selection is cleared first and the new one set last, after scrolling to the top; a highlight of
// 0 or less selects nothing.
void HorcruxGrid::refresh(int highlight) {
    tab_ = horcruxGridModel().getTabIdx();
    entries_ = horcruxGridEntries(tab_);
    // The album's size is taken from the whole album, not from the search matches, so a search
    // leaves blank cells and does not shrink the grid.
    const int rows = rowsOf(
        tab_, tab_ == HorcruxModel::HORCRUX_TAB_ALBUM ? horcruxGridModel().getAllHunqiInfo().size() : entries_.size());
    table_->setItemSelected(0);
    table_->flushView(rows * HorcruxModel::GRID_COLUMNS);
    table_->scrollToIndex(1);
    if (highlight > 0) table_->setItemSelected(highlight);
}

void HorcruxGrid::fill(TableCell& cell, int index) const {
    const SoulArtifactRecord* entry = nth(entries_, index);
    cell.setText("worn", "已装备", ui::color::green);
    if (!entry || entry->empty()) {
        cell.place("icon", std::make_unique<GoodsItem>());
        // A cell may have shown an artifact before, so both marks are hidden explicitly.
        cell.setShown({"worn", "selected"}, false);
        return;
    }
    auto& icon = cell.place("icon", std::make_unique<GoodsItem>(horcruxGoodsOf(*entry)));
    icon.forceShowCategory();
    // The node's own grey covers all that the icon draws and outlasts the icon's redraws.
    if (tab_ == HorcruxModel::HORCRUX_TAB_ALBUM && !horcruxGridModel().hasHunQi(entry->typeid_))
        icon.Node::setGrey(true);
    // On the wear tab this effect marks the artifacts chosen for a reset.
    if (tab_ == HorcruxModel::HORCRUX_TAB_WEAR) icon.showSelectEff(horcruxGridModel().isInResetTbl(entry->typeid_));
    // Passing the condition itself hides the label on the other tabs, where the cell might still
    // show it.
    cell.setShown({"worn"},
                  tab_ == HorcruxModel::HORCRUX_TAB_CULTIVATE && horcruxGridModel().hasLoadedHunQi(entry->typeid_));
}

// The hunt and wear tabs never show the frame, nor do blank cells. Switching the highlight off
// hides it on any tab.
void HorcruxGrid::showFrame(TableCell& cell, bool on) const {
    const SoulArtifactRecord* entry = nth(entries_, cell.getIndex());
    const bool framed = on && tab_ != HorcruxModel::HORCRUX_TAB_HUNT && tab_ != HorcruxModel::HORCRUX_TAB_WEAR &&
                        entry && !entry->empty();
    cell.setShown({"selected"}, framed);
}
