/*
 * Builds the recycle page as an outer layer of tabs and one inner page for each tab. An inner page
 * sorts its own copy of the kind's rows by what the bag holds, settles the selection, then refills
 * the list and the detail area. The selected item type is what the list, the detail area and both
 * buttons share. Bag changes and recycle replies pass through a short timer before the list is
 * sorted again, while the tab badges are renewed without delay.
 */
#include "features/forge/heirloom/HeirloomRecycleView.h"

#include <algorithm>

#include "base/Text.h"
#include "config/derived/EquipmentLines.h"
#include "features/forge/heirloom/HeirloomController.h"
#include "features/forge/heirloom/HeirloomEvents.h"
#include "features/forge/heirloom/HeirloomModel.h"
#include "game/items/BagModel.h"
#include "game/items/ItemEvents.h"
#include "game/util/Names.h"
#include "game/widgets/goods/GoodsItem.h"
#include "game/widgets/goods/RewardStrip.h"
#include "tables/cfg_equip_heirloom_recycle_type.h"
#include "tables/itemVO.h"
#include "ui/basics/Nodes.h"
#include "ui/controls/ButtonKind.h"
#include "ui/controls/Buttons.h"
#include "ui/notices/Tips.h"
#include "ui/tabs/TabHost.h"
#include "ui/text/Labels.h"

namespace {

constexpr double HEIRLOOM_RECYCLE_VIEW_REFRESH_DELAY = 0.1;
constexpr float YIELD_ICON_SCALE = 0.4f;
constexpr int FIRST_KINDS = 2;

// Only the first reward of a row is shown; a row without rewards gives a default item.
config::Item yieldOf(const HeirloomRecycleSubview::Row& row) {
    const auto rewards = row.resolve_reward();
    return rewards.empty() ? config::Item{} : rewards.front();
}

}  // namespace

HeirloomRecycleview::HeirloomRecycleview(const OpenCloseRequest& request)
    : selectIndex_(optionsOf<EventType::OPEN_CLOSE_HEIRLOOM_VIEW>(request).tindex) {}

void HeirloomRecycleview::build() {
    std::vector<Tab> tabs;
    for (const auto row : gameconfig::cfg_equip_heirloom_recycle_type()) {
        if (std::ssize(tabs) == FIRST_KINDS) break;
        const int64_t kind = row.kind_id();
        // Both lambdas copy the kind because they run after this loop has ended.
        tabs.push_back({.label = std::string(row.name()),
                        .page = [kind] { return std::make_unique<HeirloomRecycleSubview>(kind); },
                        .badge = [kind] { return HeirloomModel::getInstance().isNoticeRecycleType(kind); }});
    }
    tabs_ = &ui::placeTabs(*this, std::move(tabs), {.index = selectIndex_, .badgeText = "N"});
    // The badges follow the bag at once.
    listen<EventType::BAG_GOODS_CHANGE>([this] { tabs_->refreshBadges(); });
}

HeirloomRecycleSubview::HeirloomRecycleSubview(int64_t kindId) {
    // The rows are copied because updateTable reorders them and the shared table has to keep its
    // order. An unknown kind leaves the list empty and the selection at 0.
    if (const auto* rows = gameconfig::cfg_equip_heirloom_recycleByKind().find(kindId)) configs_ = *rows;
}

void HeirloomRecycleSubview::build() {
    place("recycleOne", ui::newGreen1Button("分 解", [this] { recycle(false); })).kind(ButtonKind::Changes);
    place("recycleAll", ui::newYellow1Button("一键分解", [this] { recycle(true); })).kind(ButtonKind::Changes);
    list_ = &place("list", ui::newList<Row>({.cell = "HeirloomRecycleSubview.entry", .columns = 2, .gap = 4},
                                            [this](TableCell& cell, const Row& row) { fillEntry(cell, row); }));
    // The sort order does not depend on the selection, so a tap needs no updateTable and the rows
    // keep their places.
    list_->onSelect([this](const Row& row) {
        selectTypeId_ = row.type_id();
        list_->flushView();
        updateContent();
    });
    updateTable();
    listenAny({EventType::HEIRLOOM_RECYCLE_SUCC, EventType::BAG_GOODS_CHANGE}, [this] { requestUpdate(); });
}

void HeirloomRecycleSubview::updateTable() {
    // Held pieces come before the others, and within each group the lower uid leads. The
    // comparison reads the bag, so the order is only as fresh as the last call.
    std::stable_sort(configs_.begin(), configs_.end(), [](const Row& a, const Row& b) {
        const bool heldA = heldInBag(a.type_id()) > 0, heldB = heldInBag(b.type_id()) > 0;
        if (heldA != heldB) return heldA;
        return a.uid() < b.uid();
    });
    // The selection stays while the bag still holds that piece and otherwise moves to the front
    // row. After the sort that row is a held piece if there is one; with nothing held it is simply
    // the first, so the detail area still has something to show.
    if (!configs_.empty() && (selectTypeId_ == 0 || heldInBag(selectTypeId_) == 0))
        selectTypeId_ = configs_.front().type_id();
    list_->show(configs_);
    // The list's own highlight is the frame: it follows the selection wherever the sort has moved it.
    const auto selected = std::ranges::find(configs_, selectTypeId_, &Row::type_id);
    // The list counts its items from 1: a match at offset 3 is passed as 4, and 0 is passed when
    // nothing matches.
    list_->setItemSelected(selected == configs_.end() ? 0 : static_cast<int>(selected - configs_.begin()) + 1);
    updateContent();
}

void HeirloomRecycleSubview::fillEntry(TableCell& cell, const Row& row) const {
    const int64_t count = heldInBag(row.type_id());
    const bool has = count > 0;
    const config::Item yield = yieldOf(row);
    cell.place("icon", ui::newGoodsIcon(config::Item{row.type_id(), 1})).setGrey(!has);
    const auto item = gameconfig::itemVO().find(row.type_id());
    const std::string name = item ? std::string(item->name()) : "";
    // A piece takes its item colour only while the bag holds it. One missing from the item table
    // gets an empty name in grey.
    const Color nameColor =
        has && item ? ui::goodsColor(GameUtil::getIndexByItemColor(item->color())) : ui::color::grey;
    cell.setText("name", name, nameColor);
    cell.setText("yieldCaption", "分解获得: ", has ? ui::color::white : ui::color::grey);
    // The icon is given a count of 1 because the amount is written as a text of its own.
    cell.place("yieldIcon", ui::newGoodsIcon(config::Item{yield.typeid_, 1}, YIELD_ICON_SCALE));
    cell.setText("yield", text::number(yield.num), has ? ui::color::green : ui::color::grey);
    cell.setText("countCaption", "数量: ", has ? ui::color::white : ui::color::grey);
    cell.setText("count", text::number(count), has ? ui::color::green : ui::color::grey);
    cell.setShown({"selected"}, row.type_id() == selectTypeId_);
}

void HeirloomRecycleSubview::updateContent() {
    // The selection is still 0 when the kind has no rows.
    if (selectTypeId_ == 0) return;
    place("selected", ui::newGoodsIcon(config::Item{selectTypeId_, 1}));
    const auto found = std::find_if(configs_.begin(), configs_.end(),
                                    [this](const Row& row) { return row.type_id() == selectTypeId_; });
    if (found == configs_.end()) return;
    const config::Item yield = yieldOf(*found);
    auto& icon = place("yieldSelected", ui::newGoodsIcon(config::Item{yield.typeid_, yield.num, yield.bind}));
    icon.setItemNum(yield.num);
}

// Gathers the goods ids of the selected type in bag order. With goods 6, 7 and 8 of that type, one
// press of the single button sends [6] and the other button sends [6, 7, 8]. With no match a tip
// is shown and no request is made.
void HeirloomRecycleSubview::recycle(bool all) {
    std::vector<int64_t> ids;
    for (const GoodsPtr& goods : BagModel::getInstance().getAllBagGoodsByBagPosition()) {
        if (!goods || goods->id() <= 0 || goods->typeId() != selectTypeId_) continue;
        ids.push_back(goods->id());
        if (!all) break;
    }
    if (ids.empty()) return ui::showTip("材料不足");
    HeirloomController::m_equip_heirloom_recycle_tos(ids);
}

// A burst of events shares one refresh. The first starts the timer, the rest return while it runs,
// and updateTable then reads the bag as it stands when the timer fires.
void HeirloomRecycleSubview::requestUpdate() {
    if (refresh_.running()) return;
    refresh_ = after(HEIRLOOM_RECYCLE_VIEW_REFRESH_DELAY, &HeirloomRecycleSubview::updateTable);
}
