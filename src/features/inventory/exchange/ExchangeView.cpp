/*
 * Shows one of two exchange lists in the same window and cells, with the tab deciding the price,
 * the button and the order. Rows are copied from the config table, while claims and limits are
 * looked up in the model whenever a cell is filled, so showing the same rows again is enough to
 * bring them up to date. build puts up no rows itself: they come through the tab bar's onSelect,
 * which leads to changeTab and showList. After that the model's signals drive the refresh.
 */
#include "features/inventory/exchange/ExchangeView.h"

#include <algorithm>

#include "base/Text.h"
#include "features/inventory/exchange/ExchangeShopController.h"
#include "game/widgets/goods/ClaimList.h"
#include "game/widgets/goods/RewardStrip.h"
#include "game/widgets/money/MoneyLabel.h"
#include "proto/exchange_npc.send.h"
#include "ui/controls/ButtonKind.h"
#include "ui/controls/EditBox.h"
#include "ui/tabs/TabBar.h"

namespace {

constexpr int CROSS_HALL_WAR_MERIT_TAB = 2;
/// How much higher the cost stands under a limit line.
constexpr float LIMIT_RAISE = 7;

ExchangeShopModel& exchangeViewModel() {
    return ExchangeShopModel::getInstance();
}

// Gives copies, so that callers may sort and erase without touching the config table; a list
// without rows, which the model reports as null, becomes an empty vector.
std::vector<ExchangeRow> rowsOfList(const char* listKey) {
    std::vector<ExchangeRow> rows;
    if (const auto* list = ExchangeShopModel::getItemListByType(listKey))
        for (const auto& row : *list) rows.push_back(ExchangeRow::of(row));
    return rows;
}

// Uses nothing of the window, so it can go on after closing it.
void getWarMerit() {
    closePanel(EventType::OPEN_CLOSE_EXCHANGE_VIEW);
    openPanel(EventType::OPEN_CLOSE_QUANMINGKUAFU_VIEW, {.index = CROSS_HALL_WAR_MERIT_TAB});
}

// The shift is relative: it suits a node that has just been placed, and a second call would raise
// the same node twice.
void raiseBy(Node& node, float height) {
    node.setPositionY(node.getPositionY() + height);
}

// Any period other than WEEKLY reads as a day: val 2 with three 0 gives "本周还可兑换0次", val 1 with
// three 4 gives "今日还可兑换4次".
std::string limitText(const ExchangeLimit& limit) {
    return (limit.val == ExchangeLimit::WEEKLY ? "本周还可兑换" : "今日还可兑换") + text::number(limit.three) + "次";
}

}  // namespace

// A claim asks for one exchange of the row. Rewards that the merit does not cover keep the same
// caption and still send their request, so the server has the last word.
ExchangeView::ExchangeView(const OpenCloseRequest& request)
    // Other features may ask for tabs that this window does not have: it opens on the first then.
    : tab_(request.index == TAB_ZHANGONG ? TAB_ZHANGONG : TAB_MOJING),
      warMerit_(exchangeViewModel().getScoreByType(ScoreType::ZHANGONG)),
      claims_({.onClaim = [](int64_t id) { send::m_exchange_npc_deal_tos(id, 1); },
               .claimCaption = "领 取",
               .unmetCaption = "领 取",
               .claimedLook = ClaimedLook::GreyButton,
               .unmetClaims = true}) {}

void ExchangeView::build() {
    setTitleTxt("兑换");
    // Must be set before the tab bar is made, whose badge callback reads it.
    rewardWaits_ = exchangeViewModel().hasZhangongReward();
    place("tabs", ui::newTabBar({.labels = {"魔晶", "战功"},
                                 .tabSize = {125, 41},
                                 .defaultSelected = tab_,
                                 .onSelect = [this](int tab) { changeTab(tab); },
                                 .badge = [this](int tab) { return tab == TAB_ZHANGONG && rewardWaits_; },
                                 .badgeText = "N"}));
    place("moneyBar", ui::newMoneyBar({.showGold = true, .style = {.bg = MoneyLabelStyle::DEFAULT_BG}}));
    place("searchBox", ui::newEditBox({.size = {300, 45}, .placeholder = "请输入物品名称"}));
    place("searchBtn", ui::newRed1Button("搜 索", [this] { search(); }));
    setText("merit", text::number(warMerit_), ui::color::green);
    place("getMeritBtn", ui::newRed1Button("获得战功", getWarMerit));
    watch(exchangeViewModel().update_zhangong_exchange_log, &ExchangeView::onClaimsUpdated);
    watch(exchangeViewModel().limit_exchange_update, &ExchangeView::onLimitUpdated);
}

void ExchangeView::changeTab(int tab) {
    // Comes first, because showList and fillEntry choose their branch by tab_.
    tab_ = tab;
    const bool isMojing = tab == TAB_MOJING;
    setShown({"moneyBar", "searchBox", "searchBtn"}, isMojing);
    setShown({"meritCaption", "merit", "getMeritBtn", "note"}, !isMojing);
    showList(rowsOf(tab));
}

std::vector<ExchangeRow> ExchangeView::rowsOf(int tab) const {
    return rowsOfList(tab == TAB_MOJING ? ExchangeList::MOJING : ExchangeList::ZHANGONG);
}

void ExchangeView::showList(std::vector<ExchangeRow> rows, bool isSearchResult) {
    // The old list goes even if no rows follow, so a tab without rows does not keep those of the
    // other.
    removeChildByName("list");
    isSearchResult_ = isSearchResult;
    if (rows.empty()) return;
    if (tab_ == TAB_ZHANGONG && !isSearchResult) sortWarMerit(rows);
    auto& list = place(
        "list", ui::newList<ExchangeRow>({.cell = "ExchangeView.entry", .columns = 3, .gap = 5},
                                         [this](TableCell& cell, const ExchangeRow& row) { fillEntry(cell, row); }));
    list.show(rows);
    list_ = list;
}

ClaimState ExchangeView::claimStateOf(const ExchangeRow& row) const {
    // Tested before the merit, so a claimed reward stays claimed even if its cost is above
    // warMerit_. Otherwise, with 500 merit, a cost of 500 is claimable and 501 is unmet.
    if (exchangeViewModel().getZhangongHasGotExchangeId().contains(row.exchangeId)) return ClaimState::Claimed;
    return warMerit_ < row.cost ? ClaimState::Unmet : ClaimState::Claimable;
}

void ExchangeView::sortWarMerit(std::vector<ExchangeRow>& rows) const {
    ui::sortClaims(
        rows, [this](const ExchangeRow& row) { return claimStateOf(row); }, &ExchangeRow::cost);
}

void ExchangeView::fillEntry(TableCell& cell, const ExchangeRow& row) const {
    // A cell is filled again for other rows: the icon is made once and then only given a new
    // model, so each fill must set everything that differs between rows.
    cell.placeOnce("icon", [] { return ui::newGoodsIcon(config::Item{}); })
        .setModel(GoodsModel::create(row.reward.typeid_, row.reward.num));
    cell.get<GoodsItem>("icon").getModel()->p_goods().bind = row.bind;
    cell.setText("name", row.name, ui::color::white);
    const ExchangeLimit* limit = exchangeViewModel().getLimitData(row.exchangeId);
    // Without a limit the text is set to empty, which clears what an earlier row left in the cell.
    cell.setText("limit", limit ? limitText(*limit) : "", ui::metColor(limit && limit->three > 0));
    const float raise = limit ? LIMIT_RAISE : 0;
    if (tab_ == TAB_MOJING) {
        raiseBy(cell.place("cost", ui::newMoneyLabel(row.moneyType(), row.cost)), raise);
        // The button holds its own copy of the row, since it is tapped long after this reference
        // has ended.
        cell.place("btn",
                   ui::newYellow1Button("兑 换", [row] { openPanel<EventType::OPEN_CLOSE_GOODS_EXCHANGE_VIEW>(row); }))
            .kind(ButtonKind::Buys);
        return;
    }
    raiseBy(cell.place("cost", ui::newLabel("战功：" + text::number(row.cost), ui::FONT_SIZE, ui::color::yellow)),
            raise);
    cell.place("btn", ui::newClaimButton(claimStateOf(row), row.exchangeId, claims_));
}

void ExchangeView::search() {
    const std::string typed = get<EditBox>("searchBox").getString();
    // Tested before trimming: blanks alone pass, become an empty search text and find every row.
    if (typed.empty()) {
        ui::showTip("请输入搜索内容");
        return showList(rowsOf(tab_));
    }
    std::vector<ExchangeRow> rows = rowsOf(tab_);
    if (rows.empty()) return;
    const std::string_view wanted = text::trim(typed);
    std::erase_if(rows, [&](const ExchangeRow& row) { return !text::contains(row.name, wanted); });
    // The list on screen stays as it was when nothing matches.
    if (rows.empty()) return ui::showTip("搜索不到该物品");
    showList(std::move(rows), true);
}

void ExchangeView::onClaimsUpdated() {
    if (tab_ != TAB_ZHANGONG) return;
    // Rows are fetched and sorted anew, so the reward just claimed moves to the end.
    showList(rowsOf(tab_));
    // The badge callback only reads this field, so it has to change before refreshBadges.
    rewardWaits_ = exchangeViewModel().hasZhangongReward();
    get<TabBar>("tabs").refreshBadges();
}

void ExchangeView::onLimitUpdated() {
    if (!list_) return showList(rowsOf(tab_));
    // Takes the rows on show and not the tab's, so that a search result survives the update;
    // showing them again makes fillEntry read the new limits.
    std::vector<ExchangeRow> rows = list_->items();
    if (tab_ == TAB_ZHANGONG && !isSearchResult_) sortWarMerit(rows);
    list_->show(rows);
}
