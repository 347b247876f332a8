/*
 * Builds the pieces that cross-server contests share: the line telling an activity's week, a side
 * panel with the time left, a count in the middle of the screen, an entry page, and panels for
 * rankings and rewards. Options decide the texts, pictures and rows, so one class can serve
 * several contests; descriptions and hours are looked up in the tables by id. Two views run a
 * countdown: the side panel stays and shows zero at its end, while the count removes itself.
 */
#include "features/crossEvents/ContestViews.h"

#include <fmt/format.h>

#include "base/Log.h"
#include "base/Text.h"
#include "features/crossServer/kuafu/KuafuController.h"
#include "game/util/Decorations.h"
#include "game/widgets/goods/RewardStrip.h"
#include "runtime/Helper.h"
#include "runtime/screen/LayerManager.h"
#include "runtime/state/GameGlobal.h"
#include "runtime/util/Durations.h"
#include "tables/activity.h"
#include "tables/gameDesc.h"
#include "ui/basics/Atlases.h"
#include "ui/layout/ScreenRoom.h"
#include "ui/lists/ScrollText.h"
#include "ui/lists/TableView.h"
#include "ui/text/Labels.h"
#include "ui/windows/PanelOpener.h"

namespace {

constexpr const char* WEEKDAY_NAMES[] = {"一", "二", "三", "四", "五", "六", "日"};
constexpr int ICONS_SEEN = 3;
constexpr float STRIP_MARGIN = 40, STRIP_HEIGHT = 100;
constexpr float ICON_SCALE = 0.8f;
constexpr float INFO_FOOT_BELOW_MIDDLE = 125;

// An id without a row gives empty markup, so the page still builds, just without its description.
Markup descOf(int64_t descId) {
    const auto row = gameconfig::gameDesc().find(descId);
    return row ? HtmlUtil::fromDesign(row->desc()) : Markup();
}

}  // namespace

// Joins the activity's weekdays and hours into one line: days 3 and 6 from 21:00 to 21:30 give
// "活动时间：每周 三、六，21:00:00-21:30:00". An unknown id is logged and gives an empty text.
std::string weeklyTimeLine(int64_t activityId) {
    const auto row = gameconfig::activity().find(activityId);
    if (!row) {
        logWarning("no activity {}", activityId);
        return "";
    }
    std::vector<std::string> days;
    // Days count from 1 for Monday, so day 3 takes index 2, "三". The range check keeps any other
    // number from reading outside the array.
    for (int64_t day : row->openDay()) days.push_back(day >= 1 && day <= 7 ? WEEKDAY_NAMES[day - 1] : "");
    return fmt::format("活动时间：每周 {}，{}-{}", text::join(days, "、"),
                       GameUtil::secondFormatTime(row->startTime().secondsOfDay()),
                       GameUtil::secondFormatTime(row->endTime().secondsOfDay()));
}

// Places the panel at the left edge with its foot 125 below the middle, whatever its height. For a
// height of 300 the offset is 150 - 125 = 25, so the panel reaches from 175 above the middle to
// 125 below it.
PanelRules contestInfoRules(float height) {
    return {.layer = LayerManager::windowLayer,
            .screenAnchor = anchor::LEFT,
            .offset = {0, height / 2 - INFO_FOOT_BELOW_MIDDLE},
            // The window layer is drawn smaller about its middle on a narrow screen: this takes its left edge back to
            // the screen's, for the screen's size as the panel is placed.
            .offsetNow = [] {
                return Vec2{-GameUtil::getOffsetByScale().x, 0};
            }};
}

void ContestInfoView::showRemainTime(int64_t seconds) {
    const int64_t left = std::max<int64_t>(0, seconds);
    // A count still running has to be stopped before zero is shown, or its next second would write
    // the old time over it. Negative times end up here too.
    if (left == 0) {
        countdown_.stop();
        return showTime(0);
    }
    // One count at a time: a count that runs goes on from the new time.
    countdown_.lasting(static_cast<double>(left), {.onSecond = [this](int64_t remaining) { showTime(remaining); },
                                                   .onEnd = [this] { showTime(0); }});
}

void ContestInfoView::showTime(int64_t seconds) {
    setText("time", Helper::int2minsec(seconds), ui::color::green);
}

void ContestCountView::build() {
    // The digits start empty and the countdown fills them. Its handler keeps a reference to this
    // node, so the node must stay in place for as long as the count runs.
    auto& digits = place("count", ui::newLabelAtlas("", options_.digits));
    countdown_.lasting(static_cast<double>(std::max<int64_t>(options_.count, 0)),
                       {.onSecond = [&digits](int64_t left) { digits.setString(std::to_string(left)); },
                        .onEnd = [this] { removeFromParent(); }});
    listen<EventType::CHANGED_MAP>([this] {
        // A map event that still names the contest's map leaves the count standing; only being on
        // another map removes it.
        if (gameGlobal().map.mapId != options_.mapId) removeFromParent();
    });
}

void showContestCount(std::unique_ptr<ContestCountView> view, const std::string& atlas) {
    // Without its atlas the count cannot be drawn: the view is then destroyed with its pointer and
    // nothing appears.
    if (!ui::addPlist(atlas)) return;
    ui::drawBesideHudParts(*view);
    auto& shown = ui::addCentered(LayerManager::uiLayer(), std::move(view));
    // The count is what the player watches for its few seconds: a prompt or a gift that comes meanwhile makes way.
    ScreenRoom::getInstance().hold(
        shown, {.wish = ScreenRoom::whereItIs(shown), .rank = RoomRank::Dialog, .onRoom = [](bool) {}});
    // The view is tied to the atlas before the hold taken by addPlist is given up. The other way
    // round, nothing would keep the atlas for the view in between.
    ui::usePlist(shown, atlas);
    ui::removePlist(atlas);
}

void ContestEntryPage::build() {
    place("desc", ui::newScrollText(descOf(options_.descId), {.width = 340}));
    setText("time", weeklyTimeLine(options_.activityId), ui::color::green);
    // The map's id is copied into the handler, which therefore does not reach back into the page
    // when tapped.
    place("enter", ui::newGreen1Button("进入战场",
                                       [mapId = options_.mapId] { KuafuController::m_cross_server_enter_tos(mapId); }));
    const auto showRewards = [event = options_.rewards] { openPanel(event); };
    // A contest without a picture for its rewards gets a plain text button; both buttons open the
    // same panel.
    if (options_.rewardsPicture.empty()) {
        place("rewards", ui::newYellow1Button("奖励预览", showRewards));
    } else {
        place("rewards", ui::newCustomButton(options_.rewardsPicture, showRewards));
    }
}

// The base is initialised before the member, so `options.window` is read while the options are
// still whole, and only then are they moved.
ContestRankingView::ContestRankingView(ContestRankingOptions options)
    : BasePanel(options.window), options_(std::move(options)) {}

void ContestRankingView::build() {
    setTitleTxt(options_.title);
    place("list", ui::newRankingList({.columns = options_.columns, .colorsTopThree = false, .emptyText = ""}))
        .show(options_.rows);
}

ContestRewardView::ContestRewardView(ContestRewardOptions options)
    : BasePanel({.style = 2, .layout = options.layout}), options_(std::move(options)) {}

void ContestRewardView::build() {
    setTitleTxt("奖励预览");
    setHtml("desc", descOf(options_.descId));
    const bool scrolls = options_.scrolls;
    // The step runs from the start of one icon to the start of the next, but the strip wants the
    // space between them. If an icon measured 100, it would be drawn 80 wide, and a step of 90
    // would leave a gap of 10.
    const RewardStripOptions look{.scale = ICON_SCALE, .gap = options_.iconStep - GoodsItem::SIZE * ICON_SCALE};
    auto& list = place(
        "list", ui::newList<ContestRewardRow>(
                    {.cell = options_.layout + ".row"},
                    [scrolls, look, step = options_.iconStep](TableCell& cell, const ContestRewardRow& row) {
                        cell.setPicture("title", row.picture);
                        if (!scrolls) {
                            cell.place("rewards", ui::newRewardStrip(row.rewards, look));
                            return;
                        }
                        // The strip is as wide as its icons, up to three, and further ones are
                        // scrolled to. With a step of 90, two rewards give 90 * 2 + 40 = 220, and
                        // five give 90 * 3 + 40 = 310.
                        const float width = step * std::min<float>(ICONS_SEEN, row.rewards.size()) + STRIP_MARGIN;
                        cell.place("rewards", ui::newRewardPreview({width, STRIP_HEIGHT}, look)).show(row.rewards);
                    }));
    list.show(options_.rows);
}
