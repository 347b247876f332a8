/*
 * Builds the contents of the carnival's four activities: a rebate banner, two lists of claimable
 * rewards and a sale grid. The three that show server data work alike: build() watches a change
 * signal of the model and sends the info request, and redraw() reads the model once the signal
 * comes. Clicks only send requests or open a panel; what is shown changes when the model does. The
 * two reward lists share claimOptions, claimRows and showClaims and differ in caption, mark and
 * messages.
 */
#include "features/events/carnival/CarnivalTabs.h"

#include "base/Text.h"
#include "features/events/carnival/CarnivalModel.h"
#include "game/items/ShopEvents.h"
#include "game/util/Numbers.h"
#include "game/widgets/goods/ClaimList.h"
#include "game/widgets/goods/RewardStrip.h"
#include "proto/wonderful.send.h"
#include "runtime/events/Dispatcher.h"
#include "tables/itemVO.h"
#include "ui/basics/Nodes.h"
#include "ui/controls/ButtonKind.h"
#include "ui/controls/Buttons.h"
#include "ui/controls/UIButton.h"
#include "ui/lists/TableView.h"
#include "ui/windows/PanelsAhead.h"

namespace {

constexpr float CARNIVAL_TABS_ROW_WIDTH = 710;
constexpr int CARNIVAL_TABS_SALE_COLUMNS = 3;
constexpr int64_t SHOP_DIAMONDS = 2;

CarnivalModel& carnivalTabsModel() {
    return CarnivalModel::getInstance();
}

// `onClaim` is given the id of the claimed row, which the callers pass on as the id of their fetch
// request. Claimable and unmet rows bear the same caption, so the text alone doesn't tell them
// apart.
ClaimListOptions claimOptions(std::function<void(int64_t)> onClaim) {
    return {.onClaim = std::move(onClaim),
            .claimCaption = "领取奖励",
            .unmetCaption = "领取奖励",
            .guide = true,
            .rowWidth = CARNIVAL_TABS_ROW_WIDTH};
}

/// Claimable rows first, then those below their mark, then the claimed; each by its mark.
template <class Rows, class Threshold>
std::vector<ClaimRow> claimRows(const Rows& rows, const char* caption, Threshold threshold) {
    // Nothing is sorted here: the rows leave in the reply's order, carrying the state and the
    // threshold on which the shown order depends. The mark is used twice, as that number and in
    // the title: 1000 with the caption "累计充值" reads "累计充值1000钻石可领取".
    std::vector<ClaimRow> shown;
    for (const auto& row : rows)
        shown.push_back({.id = row.id(),
                         .title = HtmlUtil::format("{}{}钻石可领取", caption, threshold(row)),
                         .rewards = GameUtil::toItems(row.items()),
                         .state = ClaimCodes{}(row.state()),
                         .threshold = threshold(row)});
    return shown;
}

void showClaims(BaseLayer& view, Handle<ClaimList>& list, const ClaimListOptions& options, std::vector<ClaimRow> rows) {
    // An empty list keeps what is shown.
    if (rows.empty()) return;
    // The list is made at the first answer that has rows and kept from then on. Later calls only
    // replace its rows, so their `options` have no effect.
    if (!list) list = view.place("list", ClaimList::create(options));
    list->show(std::move(rows));
}

// A type that the item table lacks gets an empty name, so the card is still filled.
std::string nameOf(int64_t typeId) {
    const auto item = gameconfig::itemVO().find(typeId);
    return item ? item->name() : "";
}

void fillSale(TableCell& card, const moxproto::p_wonderful_sell& sale) {
    // Never below zero, even if more were bought than the total: 3 bought of 3 gives 0, and so
    // would 4 of 3.
    const int64_t left = std::max<int64_t>(sale.total_num() - sale.buy_num(), 0);
    card.place("icon", ui::newGoodsIcon({sale.type_id(), sale.sale_num(), sale.is_bind() == 1}));
    card.setText("name", nameOf(sale.type_id()));
    card.setText("price", text::number(sale.price()));
    card.setText("limit", fmt::format("限购：{} / {}", left, sale.total_num()));
    // The handler holds copies of the sale and the count left, because the click comes long after
    // this call, when the `sale` reference may be gone.
    auto& buy = card.place("buy", ui::newBlueButton("购买", [sale, left] {
                               // The click buys nothing yet. It hands the dialog the price of one
                               // purchase and the count left as its limit, and the request goes
                               // out only when the dialog calls `buyHandler` with the chosen
                               // count.
                               GoodsBuyOptions options{.data = {.typeId = sale.type_id(),
                                                                .goodName = nameOf(sale.type_id()),
                                                                .currency = SHOP_DIAMONDS,
                                                                .price = sale.price(),
                                                                .discount = 100},
                                                       .isBind = sale.is_bind() == 1,
                                                       .limitNum = left,
                                                       .buyHandler = [typeId = sale.type_id()](int64_t count) {
                                                           send::m_wonderful_sell_buy_tos(typeId, count);
                                                       }};
                               openPanel<EventType::OPEN_CLOSE_GOODS_BUY_VIEW>(options);
                           }));
    buy.kind(ButtonKind::Buys).setGrey(left <= 0);
    buy.enable(left > 0);
}

}  // namespace

void GoldActivity::build() {
    // The picture is chosen by the pay ratio: a ratio of 10 asks for "zsbg_10". If there is no
    // such picture, the banner node is left as it is.
    if (const auto banner = ui::ownPicture("#carnival/", fmt::format("zsbg_{}", GameUtil::getPayRatio())))
        setPicture("banner", *banner);
    place("recharge", ui::opensPanel(ui::newBlueButton("前往充值"), EventType::OPEN_CLOSE_RECHARGE_VIEW));
    // The recharge panel reads the double recharges that this refreshes.
    send::m_wonderful_double_info_tos();
}

void TotalRechargeActivity::build() {
    // The watch is set before the request goes out, so the page is already listening when the
    // answer changes the model.
    watch(carnivalTabsModel().total_recharge_info_change, [this] { redraw(); });
    send::m_wonderful_recharge_info_tos();
}

void TotalRechargeActivity::redraw() {
    showClaims(*this, list_, claimOptions([](int64_t id) { send::m_wonderful_recharge_fetch_tos(id); }),
               claimRows(carnivalTabsModel().getTotalRechargeInfo().list(), "累计充值",
                         [](const auto& row) { return row.need_gold(); }));
}

void DailyRechargeActivity::build() {
    watch(carnivalTabsModel().daily_recharge_info_change, [this] { redraw(); });
    send::m_wonderful_consume_info_tos();
}

// Despite the recharge in its name, this list is about spending: the caption, the mark and both
// requests are those of consumption.
void DailyRechargeActivity::redraw() {
    showClaims(*this, list_, claimOptions([](int64_t id) { send::m_wonderful_consume_fetch_tos(id); }),
               claimRows(carnivalTabsModel().getDailyRechargeInfo().list(), "累计消费",
                         [](const auto& row) { return row.consume(); }));
}

void LimitBuyActivity::build() {
    watch(carnivalTabsModel().limit_buy_info_change, [this] { redraw(); });
    send::m_wonderful_sell_info_tos();
}

void LimitBuyActivity::redraw() {
    const auto& sales = carnivalTabsModel().getLimitBuyInfo().list();
    // As with the reward lists, an empty answer leaves the shown goods in place.
    if (sales.empty()) return;
    // The cells are filled from this copy, which `updateCell` captures, so they don't depend on
    // the model's list, which a later answer may replace.
    std::vector<moxproto::p_wonderful_sell> shown(sales.begin(), sales.end());
    // Each answer builds a new grid, so the previous one has to go first or both would stand in
    // the same place.
    ui::removeSelf(grid_);
    grid_ = place("grid", ui::newSimpleTableview({.cell = "LimitBuyActivity.card",
                                                  .columns = CARNIVAL_TABS_SALE_COLUMNS,
                                                  .count = static_cast<int>(shown.size()),
                                                  .updateCell = [shown](TableCell& card, int index) {
                                                      // Cell indices count from 1 and the vector from 0:
                                                      // index 1 shows `shown[0]`. An index outside the
                                                      // goods leaves its card unfilled.
                                                      if (index >= 1 && index <= std::ssize(shown))
                                                          fillSale(card, shown[index - 1]);
                                                  }}));
}
