/*
 * Shows one New Year sub-activity at a time, chosen from a menu of eight. A choice in the menu
 * reaches updateContentInfo, which turns the place into a type through MENU, builds the content
 * anew and restarts the countdown. The wish, recharge ranking and login contents also ask the
 * server for their state as they are built, and the update methods fill the answer in. Those
 * methods check typeShown() first, so an answer that comes after the player has moved to another
 * sub-activity changes nothing.
 */
#include "features/festival/newYear/NewYearActivityView.h"

#include <algorithm>

#include "base/Containers.h"
#include "base/Text.h"
#include "config/InstanceMaps.h"
#include "config/derived/Festivals.h"
#include "config/derived/Shops.h"
#include "features/festival/newYear/NewYearActivityModel.h"
#include "features/inventory/shop/ShopController.h"
#include "game/animation/Effects.h"
#include "game/items/BagModel.h"
#include "game/items/ShopEvents.h"
#include "game/scene/SceneModule.h"
#include "game/widgets/goods/RewardStrip.h"
#include "proto/yuan_dan.send.h"
#include "runtime/state/GameGlobal.h"
#include "runtime/util/Dates.h"
#include "runtime/util/Durations.h"
#include "tables/monsterVO.h"
#include "tables/yuan_dan_chong_zhi_pai_hang_reward.h"
#include "tables/yuan_dan_deng_lu_kv.h"
#include "tables/yuan_dan_xu_yuan_kv.h"
#include "ui/controls/Buttons.h"
#include "ui/controls/ProgressBar.h"
#include "ui/lists/TableView.h"
#include "ui/text/HtmlLabel.h"
#include "ui/text/Labels.h"
#include "ui/windows/AlertView.h"
#include "ui/windows/PanelReadsAhead.h"
#include "ui/windows/PanelsAhead.h"

namespace {

using Type = NewYearActivityModel::Type;

constexpr int64_t WISH_COIN = 2000690;
// Ordered by goal: the icon at index goal - 1 stands beside the count goal * 100.
constexpr int64_t WISH_GOALS[] = {2000695, 2000696, 2000697, 2000698};
// The count at which the bar is full, equal to the fourth goal's 4 * 100.
constexpr int64_t WISH_FULL = 400;
constexpr int64_t WISH_COIN_SHOP = 2001110, HOT_SHOP = 1008001, WEAPON_SHOP = 2001111;
constexpr int64_t HOT_ITEM = 2063055, WEAPON = 2510012;
// The server's side of the beast's fight checks for this same monster id and map id.
constexpr int64_t BEAST = 10001001, NEW_YEAR_ACTIVITY_VIEW_BEAST_MAP = NEW_YEAR_BEAST_MAP_ID, BEAST_X = 24,
                  BEAST_Y = 105;
// Order matters: the celebration content takes the first three for row1 and the other four for
// row2.
constexpr int64_t CELEBRATION_ITEMS[] = {2510011, 710002, 710003, 710004, 710005, 710006, 710007};
constexpr const char* TITLE = "元旦活动";
constexpr const char* NOT_OPEN = "未开启";
constexpr const char* NO_TIME_LEFT = "00天00时00分00秒";
/// The sizes of the times' and the rules' texts, as the layout gives them.
constexpr int TIME_FONT = 20, RULE_FONT = 21;

NewYearActivityModel& newYearActivityViewModel() {
    return NewYearActivityModel::getInstance();
}

// Reads the cap from row 1 at each call. Without that row the cap is 0, so a count of 0 already
// reaches it and the next update greys the wish button.
int64_t wishCap() {
    const auto row = gameconfig::yuan_dan_xu_yuan_kv().find(1);
    return row ? row->max_item_num() : 0;
}

// Opens the purchase panel for a row of shop3, or does nothing if the row is missing. The given
// maxNum replaces whatever GoodsBuyOptions::of has set, so a call without it passes 0.
void offer(int64_t shopRow, int64_t maxNum = 0) {
    const auto* row = gameconfig::shop3().find(shopRow);
    if (!row) return;
    GoodsBuyOptions options = GoodsBuyOptions::of(*row);
    options.maxNum = maxNum;
    openPanel<EventType::OPEN_CLOSE_GOODS_BUY_VIEW>(std::move(options));
}

ItemList itemsOf(std::initializer_list<int64_t> ids) {
    ItemList items;
    for (const int64_t id : ids) items.push_back({id, 1});
    return items;
}

// Places count from 1. A missing index or 0 gives 1, and 12 gives 8, so MENU[place - 1] stays
// inside the array. The constructor and textsAhead both use it and so agree on the first page.
int firstPlace(const OpenCloseRequest& request) {
    return std::clamp(request.index.value_or(1), 1, 8);
}

// A type without a rule gives empty markup, so updateContentInfo still replaces the rule of the
// sub-activity shown before.
Markup ruleOf(int type) {
    const auto rule = gameconfig::yuan_dan_listByType().find(type);
    return rule ? HtmlUtil::fromDesign(rule->rule()) : Markup{};
}

}  // namespace

NewYearActivityView::NewYearActivityView(const OpenCloseRequest& request)
    : BasePanel({.style = 1}), defaultIndex_(firstPlace(request)) {}

std::unique_ptr<Node> NewYearActivityView::textsAhead(const OpenCloseRequest& request) {
    auto parts = Node::create();
    parts->addChild(ui::newTitleAside(TITLE));
    for (const char* text : {"活动时间：剩余时间：活动规则：", NOT_OPEN, NO_TIME_LEFT})
        parts->addChild(ui::newLabel(text, TIME_FONT));
    // MENU turns the place into a type before the lookup: place 1 needs the rule of type 7, not of
    // type 1.
    parts->addChild(ui::newHtmlLabel(HtmlUtil::font(ruleOf(MENU[firstPlace(request) - 1]), "#ffffff", RULE_FONT)));
    return parts;
}

void NewYearActivityView::build() {
    setTitleTxt(TITLE);
    // Both texts say closed until showTime finds a running record.
    setText("time", NOT_OPEN);
    setText("timeLeft", NO_TIME_LEFT);
    auto& menu = place("menuList",
                       ui::newList<int>({.cell = "NewYearActivityView.menu", .gap = 4, .defaultIndex = defaultIndex_},
                                        [](TableCell& cell, const int& type) {
                                            // The picture goes by type, not by place: the first
                                            // cell shows menu7.png.
                                            cell.setPicture("name", fmt::format("#newyear/menu{}.png", type));
                                        }));
    menu.show(std::vector<int>(std::begin(MENU), std::end(MENU)));
    // build() draws no sub-activity itself; a place reported by the list gets its content through
    // this handler.
    menu.setSelectItemHandler([this](int place) { updateContentInfo(place); });
    // Stands in until the first choice, when updateContentInfo puts the real content under the
    // same name.
    content_ = place("content", ui::newNode({700, 330}));
}

void NewYearActivityView::onCloseClickedHandler() {
    closePanel(EventType::OPEN_CLOSE_NEWYEAR_ACTIVITY_VIEW);
}

// Place 2 gives type 1 and place 5 gives type 8. Before the first choice curselectindex_ is 0 and
// so is the result, a value that MENU does not contain.
int NewYearActivityView::typeShown() const {
    return curselectindex_ >= 1 && curselectindex_ <= 8 ? MENU[curselectindex_ - 1] : 0;
}

void NewYearActivityView::updateContentInfo(int place) {
    // Choosing the shown place again must not rebuild the content, as that would bring back the
    // starting values and send the request once more.
    if (place == curselectindex_ || place < 1 || place > 8) return;
    // Recorded for typeShown(), by which the update methods decide whether an answer belongs to
    // this page.
    curselectindex_ = place;
    const int type = MENU[place - 1];
    content_ = this->place("content", contentOf(type));
    setHtml("rule", ruleOf(type));
    showTime(type);
}

void NewYearActivityView::showTime(int type) {
    // The countdown still belongs to the sub-activity just left. If it ran on, its onSecond would
    // overwrite timeLeft of the new one, even of one that is not open.
    remaining_.stop();
    const auto* record = newYearActivityViewModel().getNewYearActivityTimeByType(type);
    if (!record || !NewYearActivityModel::isRunning(*record)) {
        setText("time", NOT_OPEN);
        setText("timeLeft", NO_TIME_LEFT);
        return;
    }
    setText("time", GameUtil::getFormatDate(record->start_time()) + "-" + GameUtil::getFormatDate(record->end_time()));
    // When the time runs out, both texts return to the closed state without a new choice in the
    // menu; the content below stays as it is.
    remaining_.until(record->end_time(),
                     {.onSecond = [this](int64_t left) { setText("timeLeft", GameUtil::getFormatTimes(left)); },
                      .onEnd =
                          [this] {
                              setText("time", NOT_OPEN);
                              setText("timeLeft", NO_TIME_LEFT);
                          }});
}

// Builds new content for the type and leaves placing it to the caller. Callbacks that capture this
// read the panel's fields when clicked or redrawn, not when built, so they see what later answers
// have stored.
std::unique_ptr<Node> NewYearActivityView::contentOf(int type) {
    switch (type) {
        case Type::WISH: {
            auto view = ui::newView("NewYearActivityView.wish");
            auto& bar = view->place("bar", ui::newProgress());
            bar.setPercentage(0);
            for (int goal = 1; goal <= 4; ++goal) {
                view->place(fmt::format("goal{}", goal), ui::newGoodsIcon({WISH_GOALS[goal - 1], 0}, 0.8f));
                view->setText(fmt::format("goalCount{}", goal), text::number(goal * 100), ui::color::green);
            }
            // The 0 stands until updateNewYearWishContent brings today's count.
            view->setText("wished", fmt::format("今日许愿：0/{}", wishCap()));
            view->place("wish", ui::newYellow1Button("许 愿", [this] {
                            // The dialog offers no more than the bag holds and no more than
                            // today's remaining wishes: 12 coins with 5 wishes left open it with
                            // 5.
                            const int64_t coins =
                                std::min(BagModel::getInstance().getAllGoodsBy410(WISH_COIN), can_wish_num_);
                            if (coins > 0)
                                openPanel(EventType::OPEN_CLOSE_USE_XUYUAN_ITEM_VIEW, {.data = coins});
                            else
                                ui::showTip("您没有许愿币，无法进行许愿！");
                        }));
            view->place("buyCoin", ui::newTextButton("购买许愿币", [] { offer(WISH_COIN_SHOP); }));
            send::m_yuan_dan_xu_yuan_info_tos();
            return view;
        }
        case Type::TREASURE: {
            auto view = ui::newView("NewYearActivityView.treasure");
            view->place("item", ui::newGoodsIcon({HOT_ITEM, 1}));
            view->place("buy", ui::newGreen1Button("购 买", [] {
                            // Looked up here as well as in offer(), because the row's totalNum is
                            // passed on as maxNum.
                            const auto* row = gameconfig::shop3().find(HOT_SHOP);
                            if (row) offer(HOT_SHOP, row->totalNum());
                        }));
            return view;
        }
        case Type::BEAST: {
            auto view = ui::newView("NewYearActivityView.beast");
            // A monster missing from the table leaves the name and the drops unset, while the
            // button to its map is still placed.
            if (const auto beast = gameconfig::monsterVO().find(BEAST)) {
                view->setText("name", beast->displayName());
                ItemList drops;
                // The amount 0 is not seen, as the strip is made with showNum = false.
                for (const int64_t id : beast->DropShowId()) drops.push_back({id, 0});
                view->place("drops",
                            std::make_unique<RewardPreview>(Size{300, 84}, RewardStripOptions{.showNum = false}))
                    .show(drops);
            }
            view->place("go", ui::newGreen1Button("前 往", [] {
                            SceneModule::startChangeMap(NEW_YEAR_ACTIVITY_VIEW_BEAST_MAP, BEAST_X, BEAST_Y);
                            closePanel(EventType::OPEN_CLOSE_NEWYEAR_ACTIVITY_VIEW);
                        }));
            return view;
        }
        case Type::RECHARGE_RANK: {
            auto view = ui::newView("NewYearActivityView.ranking");
            view->setText("paid", "充值钻石：0");
            // The list has as many rows as the reward table, however few players are ranked. A
            // row's rank is the key both into that table and into recharge_ranking_list_.
            view->place("list",
                        ui::newSimpleTableview(
                            {.cell = "NewYearActivityView.rankRow",
                             .gap = 2,
                             .count = static_cast<int>(gameconfig::yuan_dan_chong_zhi_pai_hang_reward().allcount()),
                             .updateCell = [this](TableCell& row, int rank) {
                                 row.setText("rank", text::number(rank));
                                 const auto reward = gameconfig::yuan_dan_chong_zhi_pai_hang_reward().find(rank);
                                 // show() runs at each update of the cell. A rank without a reward
                                 // passes an empty list, so the cell does not keep the rewards of
                                 // a rank it showed earlier.
                                 row.placeOnce("rewards",
                                               [] {
                                                   return std::make_unique<RewardPreview>(
                                                       Size{300, 70}, RewardStripOptions{.scale = 0.8f});
                                               })
                                     .show(reward ? reward->reward() : ItemList{});
                                 // Null if no answer has come yet or the last one had no entry for
                                 // this rank; the name then reads 无.
                                 const auto* entry = findIn(recharge_ranking_list_, rank);
                                 // Names are other players' words: plain text.
                                 row.setText("name", entry && !entry->role_name().empty() ? entry->role_name()
                                                                                          : std::string("无"));
                             }}));
            send::m_yuan_dan_pay_rank_tos();
            return view;
        }
        case Type::RECHARGE_WELFARE: {
            auto view = ui::newView("NewYearActivityView.welfare");
            view->place("recharge",
                        ui::opensPanel(ui::newYellow1Button("前往充值"), EventType::OPEN_CLOSE_RECHARGE_VIEW));
            return view;
        }
        case Type::CELEBRATION: {
            auto view = ui::newView("NewYearActivityView.celebration");
            view->place("row1",
                        ui::newRewardStrip(itemsOf({CELEBRATION_ITEMS[0], CELEBRATION_ITEMS[1], CELEBRATION_ITEMS[2]}),
                                           {.gap = 30}));
            view->place("row2", ui::newRewardStrip(itemsOf({CELEBRATION_ITEMS[3], CELEBRATION_ITEMS[4],
                                                            CELEBRATION_ITEMS[5], CELEBRATION_ITEMS[6]}),
                                                   {.gap = 30}));
            return view;
        }
        case Type::LOGIN: {
            auto view = ui::newView("NewYearActivityView.login");
            // Without row 1 the strip is empty, and the rest of the page is still built.
            const auto reward = gameconfig::yuan_dan_deng_lu_kv().find(1);
            view->place("rewards",
                        ui::newRewardStrip(reward ? reward->reward() : ItemList{}, {.gap = 20, .columns = 5}));
            // A click only sends the request; whether the button is grey is decided by
            // updateNewYearLoginRewardContent.
            view->place("claim", ui::newGreen1Button("领 取", send::m_yuan_dan_denglu_fetch_tos));
            send::m_yuan_dan_denglu_info_tos();
            return view;
        }
        case Type::WEAPON_SALE: {
            auto view = ui::newView("NewYearActivityView.sale");
            AnimationManager::showEffect("shengdantree", view->place("tree", ui::newNode()));
            view->place("weapon", ui::newGoodsIcon({WEAPON, 1}));
            view->place("buy", ui::newYellow1Button("购 买", [] {
                            const auto* row = gameconfig::shop3().find(WEAPON_SHOP);
                            if (!row) return;
                            // The price and name in the question come from the row at the time of
                            // the click. The callback holds copies of the two ids, so it needs
                            // neither the row pointer nor the panel, and each confirmation buys
                            // one piece.
                            ui::confirm(
                                HtmlUtil::format("是否消耗{}钻石购买{}", row->price(), row->goodName()),
                                [shop = row->shopId(), goods = row->goodsId()] {
                                    ShopController::buyGoodsHandler(shop, goods, 1);
                                },
                                "deleteGoods");
                        }));
            return view;
        }
        // Keeps the result non-null for a type without a case.
        default: return ui::newNode();
    }
}

void NewYearActivityView::updateNewYearWishContent(int64_t num, int64_t total_num) {
    if (typeShown() != Type::WISH || !content_) return;
    // The cast relies on the guard above: content of this type comes from the WISH case, which
    // builds it with ui::newView.
    auto& view = static_cast<BaseLayer&>(*content_);
    my_wish_num_ = num;
    // With a cap of 50 and 20 wishes made, 30 remain; the wish button reads this at its next
    // click.
    can_wish_num_ = wishCap() - num;
    view.setText("wished", fmt::format("今日许愿：{}/{}", num, wishCap()));
    // The cast to double keeps the fraction: a total of 250 gives 62.5, where integer division
    // would give 0. Totals above 400 stay at 100.
    view.get<ProgressBar>("bar").setPercentage(
        std::clamp(static_cast<double>(total_num) / WISH_FULL * 100, 0.0, 100.0));
    if (num >= wishCap()) view.get<UIButton>("wish").setGrey(true);
}

void NewYearActivityView::updateNewYearRechargeRankContent(const moxproto::m_yuan_dan_pay_rank_toc& ranking) {
    if (typeShown() != Type::RECHARGE_RANK || !content_) return;
    // Cleared first, so that a rank absent from the new answer does not keep its former holder.
    // Entries are keyed by their index, so their order in the message does not matter, and for a
    // repeated index the last one stays.
    recharge_ranking_list_.clear();
    for (const auto& entry : ranking.list()) recharge_ranking_list_[entry.index()] = entry;
    auto& view = static_cast<BaseLayer&>(*content_);
    view.setText("paid", fmt::format("充值钻石：{}", ranking.my_pay_gold()));
    // Comes after the map is filled, because updateCell takes the names from it. The count is the
    // reward table's again, so ranks without a holder keep their rows.
    view.get<TableView>("list").flushView(
        static_cast<int>(gameconfig::yuan_dan_chong_zhi_pai_hang_reward().allcount()));
}

void NewYearActivityView::updateNewYearLoginRewardContent(int64_t state) {
    if (typeShown() != Type::LOGIN || !content_) return;
    // State 1 greys the button; any other state makes it active again.
    static_cast<BaseLayer&>(*content_).get<UIButton>("claim").setGrey(state == 1);
}
