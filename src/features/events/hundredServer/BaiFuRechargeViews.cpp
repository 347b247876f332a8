/*
 * Shows three tabs about recharging: tiers by amount, days in a row, and one shop item on offer.
 * The first two turn a reply into claim rows with rowsOf and hand them to showRows, which makes
 * the list when there is first something to show and redraws it afterwards. A claim leaves as
 * REQUEST_BAIFU_REWARD with the row's key, and the row changes when the menu's next state arrives.
 * The offer tab reads the shop table once, in build.
 */
#include "features/events/hundredServer/BaiFuRechargeViews.h"

#include "base/Text.h"
#include "config/derived/Shops.h"
#include "features/events/hundredServer/BaiFuEvents.h"
#include "features/events/hundredServer/BaiFuModel.h"
#include "game/items/ShopEvents.h"
#include "game/role/RoleEvents.h"
#include "game/widgets/goods/ClaimList.h"
#include "game/widgets/goods/GoodsItem.h"
#include "game/widgets/goods/RewardStrip.h"
#include "proto/bf.pb.h"
#include "runtime/Helper.h"
#include "runtime/events/Dispatcher.h"
#include "ui/controls/Buttons.h"
#include "ui/text/MultiLabel.h"

namespace {

constexpr int64_t HOT_SELL_GOODS = 40040001;
constexpr float BAI_FU_RECHARGE_VIEWS_ROW_WIDTH = 710;
/// A row's pieces under the tabs' column headings.
constexpr const char* BAI_FU_RECHARGE_ROW = "BaiFuPage.claimRow";
constexpr Color TARGET_YELLOW{255, 255, 0};

void openRecharge() {
    openPanel(EventType::OPEN_CLOSE_RECHARGE_VIEW);
}

/// The rows of a reply by place: the key, the state and the client row at the same place of their lists.
std::vector<ClaimRow> rowsOf(const moxproto::m_bf_info_toc& reply,
                             const std::function<ClaimRow(int64_t key, const moxproto::p_bf_client&)>& make) {
    // Stands in where the client rows are fewer than the keys. It is static so that the reference
    // handed to make stays valid.
    static const moxproto::p_bf_client NO_ROW;
    std::vector<ClaimRow> rows;
    // The keys decide how many rows there are; a missing state counts as 0 and a missing client
    // row as an empty one.
    for (int i = 0; i < reply.ids_size(); ++i) {
        ClaimRow row = make(reply.ids(i), i < reply.bf_client_size() ? reply.bf_client(i) : NO_ROW);
        // Key and state are set here for both tabs, after make, so make only has to fill the
        // title, the rewards and the threshold.
        row.id = reply.ids(i);
        row.state = ClaimCodes{}(i < reply.status_size() ? reply.status(i) : 0);
        rows.push_back(std::move(row));
    }
    return rows;
}

/// Creates the list at the first reply with rows, and draws every later one.
void showRows(BaseLayer& view, Handle<ClaimList>& list, const ClaimListOptions& options, std::vector<ClaimRow> rows) {
    // An empty reply before the list exists leaves the tab without one, while an empty reply after
    // that clears the rows shown.
    if (!list && rows.empty()) return;
    if (!list) list = view.place("list", ClaimList::create(options));
    list->show(std::move(rows));
}

}  // namespace

void BaiFuJiQingChongZhiView::build() {
    place("title", baifu::getTitleSpr());
    setText("total", "累计充值：0");
}

void BaiFuJiQingChongZhiView::updateData(const moxproto::m_bf_info_toc& reply) {
    if (reply.type() != BaiFuMenuType::PER_DAY_RECHARGE) return;
    setText("total", fmt::format("累计充值：{}钻石", reply.pay_total()));
    auto rows = rowsOf(reply, [](int64_t, const moxproto::p_bf_client& client) {
        // In this menu the client row's type is the tier's price in diamonds: 300 reads as 300钻石
        // and also serves as the row's threshold.
        return ClaimRow{.title = HtmlUtil::format("{}钻石", client.typeid_()),
                        .rewards = GameUtil::toItems(client.bf_reward()),
                        .threshold = client.typeid_()};
    });
    showRows(*this, list_,
             {.onClaim =
                  [](int64_t id) {
                      dispatchEvent<EventType::REQUEST_BAIFU_REWARD>({BaiFuMenuType::PER_DAY_RECHARGE, id});
                  },
              .onGo = [](int64_t) { openRecharge(); },
              .goCaption = "充值",
              .claimCaption = "可领取",
              .claimedLook = ClaimedLook::GreyButton,
              .redPoint = false,
              .rowWidth = BAI_FU_RECHARGE_VIEWS_ROW_WIDTH,
              .rowLayout = BAI_FU_RECHARGE_ROW},
             std::move(rows));
}

void BaiFuKeepPaysView::build() {
    place("title", baifu::getTitleSpr());
    setText("days", "连充天数：0");
    // Four pieces, so that the paid amount (the second) and the target (the fourth) can be changed
    // alone, and the first of them recoloured.
    today_ =
        place("today",
              ui::newMultiLabel(
                  {{"今日充值：", ui::color::white}, {"", ui::color::red}, {"/", TARGET_YELLOW}, {"", TARGET_YELLOW}},
                  {.fontSize = 20}));
    place("recharge", ui::newRed1Button("前往充值", openRecharge));
    // A recharge made meanwhile moves the days and the states.
    listen<EventType::ROLE_GOLD_CHANGED>(
        [] { dispatchEvent<EventType::REQUEST_BAIFU_INFO>({BaiFuMenuType::KEEP_PAYS}); });
}

void BaiFuKeepPaysView::updateData(const moxproto::m_bf_info_toc& reply) {
    if (reply.type() != BaiFuMenuType::KEEP_PAYS) return;
    // The first parameter is the number of days in a row, the second the daily target; either
    // counts as 0 when the reply is too short to hold it.
    const int64_t days = reply.params_size() > 0 ? reply.params(0) : 0;
    const int64_t target = reply.params_size() > 1 ? reply.params(1) : 0;
    setText("days", fmt::format("连充天数：{}", days));
    const bool reached = reply.pay_total() >= target;
    // The figure stops at the target: 600 paid of 1000 shows 600 in red, 1500 shows 1000 in
    // yellow. The colour is decided on the uncapped sum.
    today_->setString(text::number(std::min(reply.pay_total(), target)), 2);
    today_->setTextColor(reached ? TARGET_YELLOW : ui::color::red, 2);
    today_->setString(fmt::format("{}钻石", target), 4);
    auto rows = rowsOf(reply, [](int64_t day, const moxproto::p_bf_client& client) {
        // Here the key is the day itself, so key 3 gives the title 三天 and also the threshold.
        return ClaimRow{.title = HtmlUtil::escape(Helper::getNumText(day) + "天"),
                        .rewards = GameUtil::toItems(client.bf_reward()),
                        .threshold = day};
    });
    showRows(*this, list_,
             {.onClaim =
                  [](int64_t day) {
                      dispatchEvent<EventType::REQUEST_BAIFU_REWARD>({BaiFuMenuType::KEEP_PAYS, day});
                  },
              .claimCaption = "可领取",
              .unmetCaption = "领 取",
              .claimedLook = ClaimedLook::GreyButton,
              .redPoint = false,
              .rowWidth = BAI_FU_RECHARGE_VIEWS_ROW_WIDTH,
              .rowLayout = BAI_FU_RECHARGE_ROW},
             std::move(rows));
}

void BaiFuHotSellView::build() {
    const auto offer = gameconfig::shop3().find(HOT_SELL_GOODS);
    if (!offer) {
        // Without the shop row there is nothing to buy, so neither icon nor button is made.
        setText("name", "暂无热卖商品", ui::color::grey);
        return;
    }
    const config::Item item{offer->typeId(), 1};
    auto& icon = place("icon", ui::newGoodsIcon(item));
    place("name", ui::newGoodsName(*icon.getModel(), 22));
    // The press comes after build has returned, so the button keeps its own copy of the shop row.
    place("buy", ui::newRed1Button("前往购买", [row = *offer] {
              openPanel<EventType::OPEN_CLOSE_GOODS_BUY_VIEW>(GoodsBuyOptions::of(row));
          }));
}
