/*
 * Draws what stands inside the thunder window's tabs for login, boss, spending, flash sale and
 * collection. The three reward tabs share one base, which owns the claim list and its redrawing
 * and asks the subclass for its rows; the flash sale and the boss lay out their own nodes. State
 * is read from the one model, and buttons only send requests. A claim or purchase shows when the
 * server's reply changes the model and its signal triggers a redraw.
 */
#include "features/events/thunder/RizAvoTabs.h"

#include "base/Text.h"
#include "config/derived/Festivals.h"
#include "game/animation/Figures.h"
#include "game/widgets/goods/ClaimList.h"
#include "game/widgets/goods/RewardStrip.h"
#include "proto/thunder.send.h"
#include "tables/rizavog_boss.h"
#include "ui/basics/Nodes.h"
#include "ui/controls/ButtonKind.h"
#include "ui/controls/Buttons.h"
#include "ui/lists/TableView.h"
#include "ui/text/StrikeThrough.h"

namespace {

constexpr float RIZ_AVO_TABS_ROW_WIDTH = 710;
constexpr int RIZ_AVO_TABS_SALE_COLUMNS = 4;
constexpr size_t BOSS_DROPS = 8;
constexpr int64_t GREEN_ACT = 2;  ///< the act of the azure dragon, whose set bears its name

RizAvoJiangShiModel& rizAvoTabsModel() {
    return RizAvoJiangShiModel::getInstance();
}

// Any state other than claimable or claimed counts as unmet, so an unexpected value never offers a
// claim.
ClaimState claimStateOf(ThunderRewardState state) {
    switch (state) {
        case THUNDER_REWARD_CLAIMABLE: return ClaimState::Claimable;
        case THUNDER_REWARD_CLAIMED: return ClaimState::Claimed;
        default: return ClaimState::Unmet;
    }
}

/// "3/5": what has been reached, in red below the mark and as the mark itself in green once it is met.
Markup progressOf(int64_t reached, int64_t mark) {
    // Gives just the left-hand number; callers add the slash and the mark. Spending 30000 against
    // a mark of 20000 therefore reads 20000/20000 in green, while 10000 reads 10000/20000 with the
    // first number in red.
    return reached < mark ? HtmlUtil::colored(text::number(reached), ui::color::red)
                          : HtmlUtil::colored(text::number(mark), ui::color::green);
}

// Works for any table row with id() and rewards(). The title comes from the caller, as each list
// words it differently.
template <class Row>
ClaimRow claimRowOf(ThunderListType type, const Row& row, Markup title) {
    return {.id = row.id(),
            .title = std::move(title),
            .rewards = row.rewards(),
            .state = claimStateOf(rizAvoTabsModel().stateOf(type, row.id())),
            .threshold = row.id()};
}

}  // namespace

void RizAvoClaimTab::build() {
    watch(rizAvoTabsModel().thunder_info_change, [this] { redraw(); });
    watch(rizAvoTabsModel().fetch_change, [this](const auto&) { redraw(); });
    // Draws at once from what the model holds; the two signals above cover a new record and an
    // accepted claim.
    redraw();
}

void RizAvoClaimTab::redraw() {
    // The list is made on the first call and kept, so later calls only hand it new rows. The claim
    // handler copies the type and so does not depend on this tab.
    if (!list_)
        list_ = place("list",
                      ClaimList::create({.onClaim = [type = type_](int64_t id) { send::m_thunder_fetch_tos(type, id); },
                                         .claimCaption = "领取奖励",
                                         .unmetCaption = "未达成",
                                         .claimedLook = ClaimedLook::GreyButton,
                                         .rowWidth = RIZ_AVO_TABS_ROW_WIDTH}));
    list_->show(rows());
}

std::vector<ClaimRow> LoginRewardView::rows() const {
    std::vector<ClaimRow> rows;
    for (const auto& row : gameconfig::rizavog_login2()[rizAvoTabsModel().getActId()])
        rows.push_back(claimRowOf(type_, row, HtmlUtil::format("累计登录第{}天", row.id())));
    return rows;
}

std::vector<ClaimRow> LeiJiXiaoFeiView::rows() const {
    // One total serves every row: 10000 spent meets a mark of 10000 and is half of the next row's
    // 20000.
    const int64_t spent = rizAvoTabsModel().getThunderInfo().consume_num;
    std::vector<ClaimRow> rows;
    for (const auto& row : gameconfig::rizavog_consume2()[rizAvoTabsModel().getActId()])
        rows.push_back(claimRowOf(
            type_, row,
            HtmlUtil::format("当日累计消费{}钻石（{}/{}）", row.num(), progressOf(spent, row.num()), row.num())));
    return rows;
}

std::vector<ClaimRow> RizAvoSjcjView::rows() const {
    const int64_t act = rizAvoTabsModel().getActId();
    const int64_t worn = rizAvoTabsModel().getThunderInfo().collect_num;
    // Every act other than 2 takes the thunder set's name.
    const char* set = act == GREEN_ACT ? "青龙装备（" : "雷霆装备（";
    std::vector<ClaimRow> rows;
    for (const auto& row : gameconfig::rizavog_collect2()[act])
        rows.push_back(claimRowOf(
            type_, row, HtmlUtil::format("穿戴{}件{}{}/{})", row.num(), set, progressOf(worn, row.num()), row.num())));
    return rows;
}

void RizAvoFlashSaleView::build() {
    watch(rizAvoTabsModel().thunder_info_change, [this] { redraw(); });
    watch(rizAvoTabsModel().fetch_change, [this](const auto&) { redraw(); });
    redraw();
}

void RizAvoFlashSaleView::redraw() {
    // A vector of this view's own, because the sort below reorders it and the table's order must
    // stay as it is.
    std::vector<gameconfig::rizavog_shopRow> goods = gameconfig::rizavog_shop2()[rizAvoTabsModel().getActId()];
    // The state puts bought goods behind those still on sale; the id is the other sort key.
    ui::sortClaims(
        goods, [](const auto& row) { return rizAvoTabsModel().stateOf(THUNDER_LIST_SHOP, row.id()); },
        &gameconfig::rizavog_shopRow::id);
    // Captures the goods by value, since the grid keeps this function after redraw() has returned.
    // Cells count from 1, so index 1 shows goods[0], and an index outside the list leaves its card
    // untouched.
    const auto fill = [goods](TableCell& card, int index) {
        if (index < 1 || index > std::ssize(goods)) return;
        const auto& row = goods[index - 1];
        // The badge is set only if a picture exists for the discount: a value of 8 looks for z8.
        if (const auto badge = ui::ownPicture("#rizAvogJS/", fmt::format("z{}", row.discount())))
            card.setPicture("discount", *badge);
        card.place("icon", ui::newGoodsIcon({row.item(), row.num(), true}));
        ui::strikeThrough(card.setText("oldPrice", "原价:" + text::number(row.old_price())));
        card.setText("price", "折扣:" + text::number(row.price()));
        const bool bought = rizAvoTabsModel().stateOf(THUNDER_LIST_SHOP, row.id()) == THUNDER_REWARD_CLAIMED;
        // The button copies the id, as `row` is a reference that ends with this call.
        auto& buy = card.place("buy", ui::newGreen1Button(bought ? "已购买" : "购买", [id = row.id()] {
                                   send::m_thunder_fetch_tos(THUNDER_LIST_SHOP, id);
                               }));
        buy.kind(ButtonKind::Buys).setGrey(bought);
    };
    // The grid is rebuilt on each redraw, so the old one has to go before the new one takes its
    // place. On the first call there is none yet.
    ui::removeSelf(grid_);
    grid_ = place("grid", ui::newSimpleTableview({.cell = "RizAvoFlashSaleView.card",
                                                  .columns = RIZ_AVO_TABS_SALE_COLUMNS,
                                                  .count = static_cast<int>(goods.size()),
                                                  .updateCell = fill}));
}

void RizAvoBossView::build() {
    const auto boss = gameconfig::rizavog_boss().find(rizAvoTabsModel().getActId());
    // An act without a boss row shows neither drops nor figure, but still gets the entry button.
    if (boss) {
        const auto drops = boss->item_show();
        // Fills the places item1 to item8 from the front: three drops use item1 to item3, and
        // drops beyond the eighth are not shown.
        for (size_t n = 0; n < std::min(BOSS_DROPS, drops.size()); ++n)
            place(fmt::format("item{}", n + 1), ui::newGoodsIcon({drops[n], 0}));
        ui::creatMonsterAnimation(boss->monster_typeid(), place("figure", ui::newNode()), {0, 0});
    }
    // The hours of the fight stand in the rules; the server accepts or refuses the entry.
    place("enter", ui::newGreen1Button("进入副本", [] { send::m_thunder_enter_tos(); })).kind(ButtonKind::MovesRole);
}
