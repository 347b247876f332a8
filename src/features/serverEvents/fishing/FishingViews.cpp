/*
 * Shows the pond's panel, the list of records and the view of a catch from what FishingModel
 * holds. A tapped cast is checked here and sent through the controller; what follows comes back as
 * signals of the model, which put the line into the water, take it out or start the gauge. The
 * gauge then runs on its own timer until taps fill it or it drains empty, and only that outcome is
 * sent. The list of rewards and the days left are drawn once per opening, at the first state that
 * comes.
 */
#include "features/serverEvents/fishing/FishingViews.h"

#include <fmt/format.h>

#include "base/Text.h"
#include "features/serverEvents/fishing/FishingController.h"
#include "features/serverEvents/fishing/FishingEvents.h"
#include "game/animation/Effects.h"
#include "game/role/RoleModel.h"
#include "game/widgets/goods/RewardStrip.h"
#include "runtime/state/GameGlobal.h"
#include "runtime/util/Dates.h"
#include "tables/hefuFishEtc.h"
#include "tables/hefuFishTimesReward.h"
#include "tables/itemVO.h"
#include "ui/basics/Nodes.h"
#include "ui/controls/Buttons.h"
#include "ui/controls/ProgressBar.h"
#include "ui/controls/UIButton.h"
#include "ui/lists/TableView.h"
#include "ui/notices/GuideTip.h"
#include "ui/tabs/TabBar.h"
#include "ui/text/Labels.h"

namespace {

constexpr int64_t HELP_TEXT = 141;
/// The light and the fish rise with the gauge.
constexpr float RISE_PER_PERCENT = 2.95f;
constexpr int CATCH_COLUMNS = 4;
/// The reel hint's bubble stands up and to the left of the reel button; this far to the right it leaves the diamond
/// of the ten casts' price in sight.
constexpr Vec2 REEL_GUIDE_BUBBLE_OFFSET{48, 0};
constexpr uint8_t RECORDS_SHADE = 150, CATCH_SHADE = 220;

FishingModel& fishingViewsModel() {
    return FishingModel::getInstance();
}

struct CastButton {
    const char* name;
    const char* caption;
    int kind;
    // A pointer to the getter of the price's column, so that one constant table can name a
    // different column for each button.
    std::vector<int64_t> (gameconfig::hefuFishEtcRow::*price)() const;
};
constexpr CastButton CAST_BUTTONS[] = {
    {"cast1", "钓鱼1次", FishingModel::ONE_CAST, &gameconfig::hefuFishEtcRow::value2},
    {"cast10", "钓鱼10次", FishingModel::TEN_CASTS, &gameconfig::hefuFishEtcRow::value4},
    {"cast100", "钓鱼100次", FishingModel::HUNDRED_CASTS, &gameconfig::hefuFishEtcRow::value5},
};

// The first number of the button's column in row 1 of the table. A missing row or an empty column
// gives 0.
int64_t priceOf(const CastButton& button) {
    const auto row = gameconfig::hefuFishEtc().find(1);
    if (!row) return 0;
    const auto numbers = ((*row).*button.price)();
    return numbers.empty() ? 0 : numbers.front();
}

/// Whole days left, rounded up; "无" once the pond has closed.
std::pair<std::string, Color> daysLeft() {
    // With 86405 seconds left this gives 2 days, with 86400 or with a single second 1. Zero or
    // less counts as closed.
    const int64_t left = *fishingViewsModel().endTime - gameGlobal().serverTime;
    if (left <= 0) return {"无", ui::color::red};
    return {fmt::format("{}天", (left + SECONDS_PER_DAY - 1) / SECONDS_PER_DAY), ui::color::white};
}

}  // namespace

// Places the nodes, puts them into their idle state, then watches the model and only at the end
// asks for the pond's state, so that the answer finds its watchers in place.
void FishingView::build() {
    setTitleTxt("神 秘 鱼 塘");
    place("help", ui::newHelpButton(HELP_TEXT));
    place("records", ui::newBlueButton("钓鱼记录", FishingController::m_hefu_fish_record_tos));
    for (const auto& button : CAST_BUTTONS) {
        const int64_t price = priceOf(button);
        // The price is captured by value, so the number shown beside the button is the same one
        // that cast() checks.
        place(button.name, ui::newRed1Button(button.caption, [this, kind = button.kind, price] { cast(kind, price); }));
        setText(std::string(button.name) + "Price", text::number(price), ui::color::yellow);
    }
    AnimationManager::showEffect("shuibo", place("water", ui::newNode()));
    AnimationManager::showEffect("shougan", place("reelIn", ui::newNode()));
    auto& gauge = place("gauge", ui::newView("FishingView.gaugeView"));
    greenBar_ = &gauge.place("greenBar", ui::newProgress({.size = {300, 30}, .bar = "#fishing/greenBar.png"}));
    redBar_ = &gauge.place("redBar", ui::newProgress({.size = {300, 30}, .bar = "#fishing/redBar.png"}));
    // Read from the layout before anything moves. Each later height is this foot plus the rise, so
    // repeated moves do not add up.
    lightFoot_ = gauge.find("greenLight")->getPositionY();
    fishFoot_ = gauge.find("fish")->getPositionY();
    gauge_ = &gauge;
    reel_ = &place("reel", ui::newRed1Button("收杆", [this] { pull(); }));
    // These two hide everything that belongs to a cast or to reeling in, whatever the layout shows
    // at first.
    endFishing();
    fleshUiByAtuoEnd();
    watch(fishingViewsModel().daily_times,
          [this](int64_t casts) { setText("count", text::number(casts), ui::color::green); });
    watch(fishingViewsModel().infoCame, [this] {
        // The state can come more than once while the panel is open, for instance after a cast;
        // the list is built for the first one only.
        if (!rewardsBuilt_) crateLfetReward();
    });
    watch(fishingViewsModel().lineCast, &FishingView::begainFishing);
    watch(fishingViewsModel().lineOut, &FishingView::endFishing);
    watch(fishingViewsModel().fishBiting, &FishingView::playLaGanEff);
    watch(fishingViewsModel().reelingEnded, &FishingView::fleshUiByAtuoEnd);
    FishingController::m_hefu_fish_info_tos();
}

void FishingView::onCloseClickedHandler() {
    if (fishingViewsModel().getFishingState()) return ui::showTip("正在钓鱼中");
    close();
}

// A cast under way is refused before the purse is looked at, and a purse that holds exactly the
// price is enough. Nothing on the panel changes here: the line appears with the model's lineCast.
void FishingView::cast(int kind, int64_t price) {
    if (fishingViewsModel().getFishingState()) return ui::showTip("正在钓鱼中");
    if (myRole().allGold() < price) return ui::showTip("钻石不够");
    FishingController::getInstance().m_hefu_fish_do_tos(kind);
}

// The resting rod and the reeling effect stand for two phases of one cast, so showing either hides
// the other.
void FishingView::begainFishing() {
    setShown({"water", "rod"}, true);
    setShown({"reelIn"}, false);
}

// Leaves the gauge and the reel button alone; fleshUiByAtuoEnd() puts those away.
void FishingView::endFishing() {
    setShown({"water", "reelIn", "rod"}, false);
}

// A fish bites: swaps the rod for the reeling effect, offers the reel button with its hint and
// starts the gauge afresh at the middle.
void FishingView::playLaGanEff() {
    setShown({"water", "reelIn", "gauge"}, true);
    setShown({"rod"}, false);
    if (auto* reel = reel_.get()) {
        reel->setVisibleEnable(true);
        // A hint left from an earlier bite goes first, so that hints do not pile up on the button.
        removeReelGuide();
        // The hand at the button's end, clear of 收杆; the bubble stays where it stood for a hand in the middle.
        const Size size = reel->getContentSize();
        // The hand moves from the button's middle to its end, and the bubble would move with it,
        // so that distance is taken off the offset. If the end lay 40 to the right of the middle,
        // the bubble would get 48 - 40 = 8.
        const Vec2 fromTheMiddle = ui::rightEndSpot(*reel) - Vec2(size.width / 2, size.height / 2);
        ui::pointAtRightEnd(*reel,
                            {.dir = 6, .bubbleOffset = REEL_GUIDE_BUBBLE_OFFSET - fromTheMiddle, .say = "连击收杆"})
            .setName("reelGuide");
    }
    reeling_ = true;
    // Reset before the gauge is drawn: a leftover 0 or 100 from the last fish would make
    // fleshFisnPos() put the gauge away at once.
    nowPercent_ = GAUGE_START;
    fleshFisnPos();
    // Stopped before it is started again, so that a single timer drains the gauge.
    drain_.stop();
    drain_ = every(DRAIN_SECONDS, &FishingView::onStruggleTick);
}

// Untouched, the gauge lasts 50 / 0.5 = 100 ticks of 0.1 seconds, that is ten seconds. Steps of
// 0.5 and 10 are exact in a double, so the value lands on 0 itself, and the check before
// subtracting keeps it from going below.
void FishingView::onStruggleTick() {
    if (!reeling_) return;
    if (nowPercent_ >= DRAIN) nowPercent_ -= DRAIN;
    if (nowPercent_ <= 0) return finishReeling(false);
    fleshFisnPos();
}

// Each tap adds 10 while the timer takes 5 a second, so one tap every two seconds just holds the
// level. Taps after the end are ignored.
void FishingView::pull() {
    if (!reeling_) return;
    nowPercent_ += PULL;
    if (nowPercent_ >= GAUGE_FULL) {
        nowPercent_ = GAUGE_FULL;
        return finishReeling(true);
    }
    fleshFisnPos();
}

/// Once, at either end of the gauge: the result goes out and the gauge takes no more taps.
void FishingView::finishReeling(bool succ) {
    reeling_ = false;
    drain_.stop();
    // Sent before the redraw below, which finds the value at 0 or at 100 and so hides the gauge
    // and the button without waiting for the answer.
    FishingController::m_hefu_fish_struggle_tos(succ);
    fleshFisnPos();
}

// Puts the gauge, the reel button and its hint away. It can run twice for one fish, at the gauge's
// end and again with reelingEnded; the second run changes nothing.
void FishingView::fleshUiByAtuoEnd() {
    reeling_ = false;
    drain_.stop();
    setShown({"gauge"}, false);
    removeReelGuide();
    if (auto* reel = reel_.get()) reel->setVisibleEnable(false);
}

void FishingView::removeReelGuide() {
    if (Node* guide = reel_ ? reel_->getChildByName("reelGuide") : nullptr) guide->removeFromParent();
}

// Draws the gauge for values strictly between its ends; at either end it puts the gauge away
// instead.
void FishingView::fleshFisnPos() {
    if (nowPercent_ <= 0 || nowPercent_ >= GAUGE_FULL) return fleshUiByAtuoEnd();
    auto* gauge = gauge_.get();
    if (!gauge) return;
    // The starting 50 still counts as green; the first tick to 49.5 turns the gauge red.
    const bool green = nowPercent_ >= GAUGE_START;
    gauge->setShown({"greenBar", "greenLight"}, green);
    gauge->setShown({"redBar", "redLight"}, !green);
    // Rounded down to whole units: 50 percent gives 147 and 49.5 gives 146. Both lights are moved,
    // so the hidden one is already in place when the colour changes.
    const float rise = std::floor(static_cast<float>(nowPercent_) * RISE_PER_PERCENT);
    for (const char* name : {"greenLight", "redLight"}) gauge->find(name)->setPositionY(lightFoot_ + rise);
    gauge->find("fish")->setPositionY(fishFoot_ + rise);
    // Only the bar in sight is updated; the other gets its value when the colour changes to it.
    if (auto* bar = (green ? greenBar_ : redBar_).get()) bar->setPercentage(nowPercent_);
}

void FishingView::crateLfetReward() {
    rewardsBuilt_ = true;
    std::vector<gameconfig::hefuFishTimesRewardRow> rows;
    for (const auto& row : gameconfig::hefuFishTimesReward())
        if (row.type() != *fishingViewsModel().activityType) rows.push_back(row);
    auto& list = place("rewardList",
                       ui::newList<gameconfig::hefuFishTimesRewardRow>(
                           {.cell = "FishingView.reward"}, [](TableCell& cell, const auto& row) {
                               cell.place("icon", ui::newGoodsIcon({row.item1(), row.num1(), row.bind1() != 0}));
                               cell.place("count", ui::newLabelAtlas(text::number(row.condition()), {REWARD_DIGITS}));
                           }));
    list.show(rows);
    // Read once here, so the model's endTime has to be set before infoCame is emitted.
    const auto [days, color] = daysLeft();
    setText("daysLeft", days, color);
}

void FishingRecordView::build() {
    setTitleTxt("垂 钓 记 录");
    ui::dimScreenBehind(*this, RECORDS_SHADE);
    // The list is filled only through onSelect; build() does not call fleshHistoryView() itself.
    place("tabs",
          ui::newTabBar({.labels = {"全部记录", "我的记录"}, .onSelect = [this](int tab) { fleshHistoryView(tab); }}));
}

// Tabs count from 1: the first is everybody's, any other number the player's own. Both lists come
// sorted from the model.
void FishingRecordView::fleshHistoryView(int tab) {
    const auto& records = tab == 1 ? fishingViewsModel().getAllHistoryData() : fishingViewsModel().getMyHistoryData();
    setShown({"empty"}, records.empty());
    std::vector<Markup> lines;
    for (const auto& record : records) {
        const DateRecord at = DateUtil::getDate(record.mtime);
        // A record whose item is not in the table keeps its line, with an empty name at the end.
        const auto item = gameconfig::itemVO().find(record.type_id);
        lines.push_back(HtmlUtil::join({HtmlUtil::font(fmt::format("[{:02}:{:02}] ", at.hour, at.min), "#4169E1", 18),
                                        HtmlUtil::font(record.role_name, "#32CD32", 18),
                                        HtmlUtil::font("在神秘鱼塘中垂钓,获得了", "#4169E1", 18),
                                        HtmlUtil::font(item ? item->name() : "", "#fcfaaf", 18)}));
    }
    auto& list =
        place("list", ui::newList<Markup>({.cell = "FishingRecordView.line"},
                                          [](TableCell& cell, const Markup& line) { cell.setHtml("text", line); }));
    list.show(lines);
}

FishingRewardView::FishingRewardView(const OpenCloseRequest& request)
    : BaseLayer({.touches = Touches::Everywhere}),
      catch_(optionsOf<EventType::OPEN_CLOSE_FISHING_REWARD_VIEW>(request)) {}

void FishingRewardView::build() {
    ui::dimScreenBehind(*this, CATCH_SHADE);
    // A catch event picks its title by type, 3 apart from the others; succ matters only when there
    // is no type, that is for a reeling-in result.
    const char* title = catch_.type ? (*catch_.type == 3 ? "22" : "25") : (catch_.succ ? "24" : "26");
    setPicture("title", fmt::format("#fishing/{}.png", title));
    AnimationManager::showEffect("jipinzhanshi", place("shine", ui::newNode()));
    place("rewards", ui::newRewardStrip(catch_.rewards, {.columns = CATCH_COLUMNS}));
    place("confirm", ui::newRed1Button("确 认", [] { closePanel(EventType::OPEN_CLOSE_FISHING_REWARD_VIEW); }));
}
