/*
 * Lists one row for each god-stone series and sends the exchange for the row's stone. The entries
 * come from the model when the panel is built and again after each successful deal, and the cells
 * are drawn from that stored list. A press goes through the checks on worn stones, and from level
 * 2 through a question, before the deal is sent.
 */
#include "features/forge/godStone/GodStoneExchangePanel.h"

#include "base/Text.h"
#include "config/InstanceMaps.h"
#include "features/inventory/exchange/ExchangeEvents.h"
#include "game/items/WornModel.h"
#include "game/role/RoleModel.h"
#include "game/widgets/goods/GoodsItem.h"
#include "proto/exchange_npc.send.h"
#include "tables/flyRaiseVO.h"
#include "tables/mapServerVO.h"
#include "tables/npcExchange.h"
#include "ui/basics/Colors.h"
#include "ui/controls/ButtonKind.h"
#include "ui/notices/NotifyOnScreen.h"
#include "ui/windows/AlertView.h"

namespace {

GodStoneModel& godStoneExchangePanelModel() {
    return GodStoneModel::getInstance();
}

// The last digit of a god stone's type is its level: 810007 is level 7.
int64_t levelOf(int64_t typeId) {
    return typeId % 10;
}

}  // namespace

bool GodStoneExchangePanel::isOpenOrToast() {
    const auto map = gameconfig::mapServerVO().find(GOD_STONE_MAP_ID);
    // Without a map row the tier is 0, which a grade of 0 or more meets.
    const int64_t tier = map ? map->enter_reincarnation() : 0;
    if (myRole().attr().grade() >= tier) return true;
    const auto row = gameconfig::flyRaiseVO().find(tier);
    // A tier without a name in the realm table is shown as its number.
    NotifyOnScreen::add(HtmlUtil::format("境界不足!达到{}境界才可以进入", row ? row->name() : text::number(tier)));
    return false;
}

void GodStoneExchangePanel::build() {
    setTitleTxt("神石兑换");
    entries_ = godStoneExchangePanelModel().getStoneMax();
    list_ = &place("list", ui::newSimpleTableview({
                               .cell = "GodStoneExchangePanel.row",
                               .gap = 6,
                               .count = static_cast<int>(entries_.size()),
                               .updateCell = [this](TableCell& cell, int index) { updateItem(cell, index); },
                           }));
    listen<EventType::EXCHANGE_NPC_DEAL_SUCCESS>([this](const auto&) {
        // The entries are replaced before the list is redrawn, because the cells read them by
        // index.
        entries_ = godStoneExchangePanelModel().getStoneMax();
        list_->flushView(std::ssize(entries_));
    });
}

void GodStoneExchangePanel::updateItem(TableCell& cell, int index) {
    // Cells count from 1, the entries from 0.
    const GodStoneSeriesEntry& entry = entries_.at(index - 1);
    const GoodsPtr& stone = entry.goodsModel;
    cell.placeOnce("icon", [] { return Node::make<GoodsItem>(nullptr, GoodsItemOptions{.clickEnable = true}); })
        .setModel(stone);
    cell.setText("name", stone->hasConfig() ? stone->itemConfig().name() : "",
                 ui::goodsColor(stone->itemConfig().color()));
    const GodStoneCost cost = GodStoneModel::getCost(stone->typeId(), entry.isMax);
    const bool enough = cost.held >= cost.need;
    std::vector<LabelPart> need{
        {"需要: "}, {text::number(cost.need), enough ? ui::color::green : ui::color::red}, {cost.currency}};
    // From level 2 on, the stone one level below is part of the price: the row for 810007 adds a
    // plus sign and the name of 810006.
    if (levelOf(stone->typeId()) > 1 && !entry.isMax) {
        const auto lower = gameconfig::itemVO().find(stone->typeId() - 1);
        need.push_back({"+" + (lower ? lower->name() : std::string())});
    }
    cell.place("need", ui::newMultiLabel(std::move(need)));
    cell.place("stock", ui::newMultiLabel({{"储量: "}, {text::number(cost.held), ui::color::white}, {cost.currency}}));
    auto& button = cell.placeOnce("exchange", [] { return ui::newGreen1Button("兑换"); });
    // The handler keeps its own copy of the entry. A reference would point into a list that the
    // next successful deal replaces.
    button.onClick([entry] { exchange(entry); }).kind(ButtonKind::Buys);
    button.setGrey(!enough);
    button.enable(enough);
    // Hidden both at the top and where the exchange table gives no price; a price that the role
    // cannot pay leaves the button visible but grey and disabled.
    button.setVisible(cost.need != 0 && !entry.isMax);
    cell.setText("top", entry.isMax ? "宝石已达到最高等级" : "", ui::color::green);
}

void GodStoneExchangePanel::exchange(const GodStoneSeriesEntry& entry) {
    const int64_t dealId = entry.goodsModel->typeId();
    const auto row = gameconfig::npcExchange().find(dealId);
    // The deal's reward tells which wear position to check; without a row the offered stone serves
    // instead.
    const GoodsPtr reward = row ? GoodsModel::create(row->reward1().typeid_, 1) : entry.goodsModel;
    // One worn stone blocks its whole series: with 4 worn and 6 in the bag the entry is not marked
    // as worn, yet the second test still finds the 4 and refuses.
    if (entry.isEquiped || WornModel::getInstance().getEquipModelOnSameLoadposition(*reward))
        return ui::showTip("神石只有在背包，才能兑换");
    const auto deal = [dealId] { send::m_exchange_npc_deal_tos(dealId, 1); };
    // A first stone replaces nothing and is sent at once; a higher one uses up the stone before
    // it, so the role is asked first.
    if (levelOf(dealId) > 1)
        return void(ui::confirm("进行兑换将把当前的神石替换为下一阶段的神石？", deal, "stoneExchange"));
    deal();
}

void RewardItem::build() {
    place("icon", Node::make<GoodsItem>(nullptr, GoodsItemOptions{.clickEnable = true}));
}

void RewardItem::updateCell(int index) {
    // An index outside the list leaves the icon as it was.
    if (index >= 1 && index <= std::ssize(*items_)) get<GoodsItem>("icon").setModel(items_->at(index - 1));
}
