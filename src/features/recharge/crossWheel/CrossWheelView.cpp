/*
 * Runs the panel of a prize wheel whose outcome the server decides. Building it lays out the
 * widgets and asks for the wheel's data and logs, and the replies then fill the named widgets
 * through the update methods. A draw goes out as a request that marks the controller as running.
 * Its result waits in a pending list while the wheel spins, or is handed over at once when the
 * animation is skipped. Finishing the draw delivers the winnings, redraws the log and lets the
 * next draw start; closing the panel mid-spin delivers them too.
 */
#include "features/recharge/crossWheel/CrossWheelView.h"

#include "base/Text.h"
#include "features/inventory/bag/BagHooks.h"
#include "features/inventory/exchange/ExchangeShopModel.h"
#include "features/recharge/crossWheel/CrossWheelController.h"
#include "game/items/GoodsModel.h"
#include "game/role/RoleModel.h"
#include "game/util/Names.h"
#include "game/widgets/goods/GoodsItem.h"
#include "proto/cross_wheel.send.h"
#include "proto/score.send.h"
#include "runtime/events/Dispatcher.h"
#include "runtime/screen/LayerManager.h"
#include "runtime/screen/VisibleRect.h"
#include "tables/itemVO.h"
#include "ui/basics/Nodes.h"
#include "ui/controls/ButtonKind.h"
#include "ui/controls/Buttons.h"
#include "ui/controls/CheckBox.h"
#include "ui/controls/SpinSelector.h"
#include "ui/lists/ScrollView.h"
#include "ui/notices/Tips.h"
#include "ui/tabs/TabBar.h"
#include "ui/text/CountDownLabel.h"
#include "ui/text/HtmlLabel.h"
#include "ui/text/HtmlUtil.h"
#include "ui/text/Labels.h"
#include "ui/text/MultiLabel.h"
#include "ui/windows/PanelsAhead.h"

namespace {

using crossWheel::Entry;
using crossWheel::SLOTS;

/// The picture that stands for a share of the pool.
constexpr int64_t POOL_ITEM = 21000106;
// These values go to the server as the draw's type and also end the names of the buttons and price
// labels, so "draw2" and "price2" belong to the hundred draws.
constexpr int ONE_DRAW = 0, TEN_DRAWS = 1, HUNDRED_DRAWS = 2;
/// The hundred draws are priced at ten times ten.
constexpr int64_t HUNDRED_OF_TEN = 10;
constexpr float SLOT_SCALE = 0.8f, FLIGHT_SCALE = 0.7f, FLIGHT_STAGGER = 0.4f;
/// Where a slot's icon stands in its cell, and how far from the icon's middle its caption stands, below or above.
constexpr Vec2 SLOT_ICON{40, 62};
constexpr float SLOT_CAPTION_DISTANCE = 52;
constexpr float FLIGHT_START_HEIGHT = 185, FLIGHT_BEND = 15;
constexpr float LOG_WIDTH = 430;
// The two amounts are positions of a piece within a MultiLabel, counted from 1: a price is a
// picture and then its number, so the number is piece 2.
constexpr int LOG_FONT = 18, CROSS_WHEEL_VIEW_PRICE_AMOUNT = 2, SCORE_AMOUNT = 2;
constexpr const char* PLACEHOLDER_COUNT = "10";
/// The newest lines that a log shows; the server keeps logs of about fifty.
constexpr size_t LOG_SHOWN_MOST = 100;

CrossWheelController& controller() {
    return CrossWheelController::getInstance();
}

std::string slotName(int slot) {
    return "slot" + std::to_string(slot);
}

// An entry without an item id is a share of the pool and reads as its diamonds. An item missing
// from the table still gets a name, escaped and without a grade colour.
Markup prizeOf(const Entry& entry) {
    if (entry.item_id() == 0) return HtmlUtil::format("{}钻石", entry.gold());
    const auto row = gameconfig::itemVO().find(entry.item_id());
    if (!row) return HtmlUtil::escape(GameUtil::getItemName(entry.item_id()));
    return HtmlUtil::fontOfGrade(row->name(), GameUtil::getIndexByItemColor(row->color()), LOG_FONT);
}

// The winner's server and name are another player's words: they show as they were typed.
Markup logLine(const Entry& entry, bool own) {
    const Markup winner = own ? Markup("你") : HtmlUtil::escape("[" + entry.server_name() + "]" + entry.role_name());
    return HtmlUtil::join({winner, "抽中了", prizeOf(entry)});
}

/// An icon of a won item that flies from the lower middle of the screen to the bag button.
void flyToBag(const Entry& entry, int order) {
    // The bag button's position comes from a hook and may be absent; then no icon flies, which
    // changes nothing about what was won.
    const auto target = callHook(BagHooks::getInstance().funcButtonPosition, "bag");
    if (!target) return;
    auto goods = GoodsModel::create(entry.item_id(), entry.item_num());
    // Over the panels and under the alerts, as the bag's own flights.
    Node& layer = LayerManager::topLayer();
    const Vec2 centre = layer.convertToNodeSpace(VisibleRect::center());
    auto& icon = ui::addChild(
        layer, Node::make<GoodsItem>(goods, GoodsItemOptions{.isShowNum = true, .scale = FLIGHT_SCALE}),
        {centre.x, layer.convertToNodeSpace(VisibleRect::bottom()).y + FLIGHT_START_HEIGHT}, anchor::CENTER);
    icon.setName("wonGoods");
    // The icon crosses the screen above the panels, so it must not take the touches meant for
    // them.
    icon.setTouchEnabled(false);
    icon.setOpacity(0);
    const Vec2 bend{centre.x, centre.y + FLIGHT_BEND};
    // Orders count from 1, so the first icon starts at once and the third waits 0.8 seconds. The
    // icon hangs on the top layer and not on the panel, so it removes itself at the end of its
    // flight.
    icon.runAction(act::sequence(
        act::delay(static_cast<float>(order - 1) * FLIGHT_STAGGER), act::fadeIn(0.5f),
        act::eased(Ease::SineIn, act::bezierTo(1, bend, bend, layer.convertToNodeSpace(*target))), act::removeSelf()));
}

}  // namespace

void CrossWheelView::build() {
    setTitleLabel("#crossWheel/title.png");
    // The replies come later through updateInfo and updateLogs; until then the widgets below show
    // their starting texts.
    send::m_cross_wheel_info_tos();
    send::m_cross_wheel_log_tos();
    auto& pointer = get<Node>("pointer");
    wheel_ = addChild(ui::newSpinSelector(
        {.slots = SLOTS, .pace = SpinPace::steady(0.1, 20), .show = turning(pointer, SLOTS, 22.5f)}));
    wheel_->showAt(1);
    drawSlots();
    place("pool", ui::newMultiLabel({{"0", ui::color::yellow}, {.picture = "#common/gold.png"}}, {.fontSize = 26}));
    // The type is captured by each button and also names its widgets; updateInfo finds the price
    // labels by these same names.
    const std::pair<const char*, int> buttons[] = {
        {"抽 奖", ONE_DRAW}, {"抽十次", TEN_DRAWS}, {"抽一百次", HUNDRED_DRAWS}};
    for (const auto& [caption, type] : buttons) {
        place(fmt::format("draw{}", type), ui::newRed1Button(caption, [this, type] { requestDraw(type); }))
            .kind(ButtonKind::Buys);
        place(fmt::format("price{}", type), ui::newMultiLabel({{.picture = "#common/gold.png"}, {"0"}}));
    }
    // The box starts ticked to agree with skipAnimation_, which starts as true; change both
    // together.
    place("skip", ui::newCheckBoxButton(
                      {.label = "跳过动画", .selected = true, .onChange = [this](bool on) { skipAnimation_ = on; }}));
    place("score", ui::newMultiLabel({{"每次抽奖可获得"}, {"0", ui::color::green}, {"积分"}}));
    place("gold", ui::newMultiLabel({{"拥有"}, {.picture = "#common/gold.png"}, {text::number(myRole().gold())}}));
    place("wheelScore", ui::newMultiLabel({{"积分"}, {"", ui::color::green}}));
    place("time", Node::make<CountDownLabel>(CountDownOptions{.prefix = "活动剩余时间："}));
    place("exchange", ui::opensPanel(ui::newBlueButton("兑 换"), EventType::OPEN_CLOSE_EXCHANGE_VIEW,
                                     {.index = ExchangeList::CSWHEEL_INDEX}));
    place("tabs",
          ui::newTabBar(
              {.labels = {"全服记录", "个人记录"}, .defaultSelected = SELF_LOG_TAB, .onSelect = [this](int tab) {
                   shownLog_ = tab;
                   showLog();
               }}));
    place("log", ui::newScrollview());
}

// Opening tells the server to send the pool's amount, which the local server repeats after each
// successful draw until the close request of onExit.
void CrossWheelView::onEnter() {
    BasePanel::onEnter();
    send::m_cross_wheel_open_tos();
    send::m_role_score_query_tos(ScoreType::CROSSWHEEL);
    // The amount is the third piece of the label, after the word and the picture.
    listen<EventType::ROLE_GOLD_CHANGED>(
        [this] { get<MultiLabel>("gold").setString(text::number(myRole().gold()), 3); });
    ExchangeShopModel::getInstance().update_score.connect(*this, [this](const RoleScore& score) {
        // The signal also carries other kinds of score, which must not overwrite this label.
        if (score.type != ScoreType::CROSSWHEEL) return;
        get<MultiLabel>("wheelScore")
            .setString(text::number(ExchangeShopModel::getInstance().getScoreByType(ScoreType::CROSSWHEEL)),
                       SCORE_AMOUNT);
    });
}

// Leaving in the middle of a spin must not cost the player the sight of the winnings, so the wheel
// stops and whatever is pending is delivered now. The running mark lives in the controller,
// outside this panel, and if left set it would make a reopened panel ignore its draw buttons.
void CrossWheelView::onExit() {
    controller().isrunning = false;
    if (wheel_) wheel_->stop();
    deliver();
    send::m_cross_wheel_close_tos();
    BasePanel::onExit();
}

// Runs first from build, while info_ is still empty, and again from updateInfo once the rewards
// are known.
void CrossWheelView::drawSlots() {
    const Node& wheel = get<Node>("wheelBg");
    for (int slot = 1; slot <= SLOTS; ++slot) {
        auto& cell = place(slotName(slot), ui::newNode({80, 100}));
        // A caption below a slot at the bottom of the ring would cross the ring: there it stands above, inside it.
        const bool atBottom = wheel.getPositionY() - cell.getPositionY() > wheel.getHeight() / 4;
        // Slots count from 1 and rewards from 0. A slot beyond the rewards received keeps an icon
        // without goods and the caption "10".
        const bool known = slot <= info_.rewards_size();
        GoodsPtr goods;
        std::string caption = PLACEHOLDER_COUNT;
        GoodsItemOptions options{.scale = SLOT_SCALE};
        if (known) {
            const auto& reward = info_.rewards(slot - 1);
            // A key of 0 marks a share of the pool, whose value is a percentage: key 0 with value
            // 10 reads "10%", while an item with value 2 reads "2".
            const bool pool = reward.key() == 0;
            goods = GoodsModel::create(
                {.typeid_ = pool ? POOL_ITEM : reward.key(), .num = reward.val(), .bind = reward.val2() != 0});
            // The picture of a pool share is not the prize itself, so it does not react to clicks.
            options.clickEnable = !pool;
            caption = pool ? fmt::format("{}%", reward.val()) : text::number(reward.val());
        }
        ui::addChild(cell, Node::make<GoodsItem>(goods, options), SLOT_ICON);
        // With the icon at height 62, the caption's height is 10 below it or 114 above it, the
        // latter past the cell's own height of 100.
        ui::addChild(cell, ui::newStrokeLabel(caption, 18, ui::color::white),
                     SLOT_ICON + Vec2{0, atBottom ? SLOT_CAPTION_DISTANCE : -SLOT_CAPTION_DISTANCE});
    }
}

// The data is stored before the slots are drawn because drawSlots reads it, and updateLotteryLog
// later needs it to find the slot of a prize.
void CrossWheelView::updateInfo(const moxproto::m_cross_wheel_info_toc& info) {
    info_ = info;
    drawSlots();
    get<MultiLabel>("price0").setString(text::number(info.cost1()), CROSS_WHEEL_VIEW_PRICE_AMOUNT);
    get<MultiLabel>("price1").setString(text::number(info.cost10()), CROSS_WHEEL_VIEW_PRICE_AMOUNT);
    // No separate price for the hundred arrives: a ten-draw price of 900 gives 9000 here, which is
    // also what the local server charges.
    get<MultiLabel>("price2").setString(text::number(info.cost10() * HUNDRED_OF_TEN), CROSS_WHEEL_VIEW_PRICE_AMOUNT);
    get<MultiLabel>("score").setString(text::number(info.score()), SCORE_AMOUNT);
    get<CountDownLabel>("time").startUntil(info.end_time());
}

// Both logs are replaced whole, so lines added locally after a draw give way to the server's list.
void CrossWheelView::updateLogs(const moxproto::m_cross_wheel_log_toc& logs) {
    selfLog_.assign(logs.self_log().begin(), logs.self_log().end());
    allLog_.assign(logs.all_log().begin(), logs.all_log().end());
    showLog();
}

void CrossWheelView::updatePool(int64_t money) {
    get<MultiLabel>("pool").setString(text::number(money), 1);
}

void CrossWheelView::showLog() {
    // The tabs are created before the log, so the lookup allows for a list that does not exist
    // yet.
    auto* scroll = find<ScrollView>("log");
    if (!scroll) return;
    const bool own = shownLog_ == SELF_LOG_TAB;
    auto column = ui::newColumn(4);
    const auto& log = own ? selfLog_ : allLog_;
    // The newest lines are at the end: with 130 entries the first 30 are passed over and entries
    // 30 to 129 are shown. Scrolling to the bottom then brings the latest into view.
    const size_t first = log.size() > LOG_SHOWN_MOST ? log.size() - LOG_SHOWN_MOST : 0;
    for (size_t i = first; i < log.size(); ++i)
        column->addItem(ui::newHtmlLabel(logLine(log[i], own), {.width = LOG_WIDTH, .fontSize = LOG_FONT}));
    scroll->setContent(std::move(column));
    scroll->scrollToBottom();
}

void CrossWheelView::requestDraw(int type) {
    // One draw at a time: the mark is set before the request leaves, so further taps do nothing
    // until it is cleared.
    if (controller().isrunning) return;
    controller().isrunning = true;
    send::m_cross_wheel_lottery_tos(type);
}

void CrossWheelView::updateLotteryLog(const crossWheel::Entries& drawn) {
    // However many prizes were drawn, the wheel can stop at only one slot, so one entry is picked
    // to decide where.
    const Entry& pick = crossWheel::showcase(drawn);
    const int target = crossWheel::targetSlot(info_, pick);
    crossWheel::appendSelfLog(selfLog_, drawn);
    // This must be set before either branch, since both end in finishDraw, and onExit may also
    // need it during a spin.
    pending_ = drawn;
    if (skipAnimation_ || !wheel_) {
        if (wheel_) wheel_->showAt(target);
        return finishDraw();
    }
    wheel_->spinTo(target, guard([this] { finishDraw(); }));
}

// The mark is cleared last, once the winnings are handed over and the log is redrawn.
void CrossWheelView::finishDraw() {
    deliver();
    showLog();
    controller().isrunning = false;
}

void CrossWheelView::deliver() {
    const auto winnings = crossWheel::winningsOf(pending_);
    // Emptying the list right after reading it is what makes a second call, from onExit after a
    // finished draw, deliver nothing.
    pending_.clear();
    int order = 0;
    for (const Entry& item : winnings.items) flyToBag(item, ++order);
    // Diamonds do not fly to the bag; their total appears in a single tip.
    if (winnings.gold > 0) ui::showTip(HtmlUtil::format("恭喜你获得{}钻石", winnings.gold));
}
