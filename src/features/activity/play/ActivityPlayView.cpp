/*
 * Shows the hub panel: a tab bar, three buttons to the activity hall and the list of timed
 * activities. Opening the panel builds the tabs, marks them with the model's counts and requests
 * more data from the server. Choosing a tab replaces the page below it, and the page fills its
 * list from the model. A tap on a row goes through act, which refuses it, jumps elsewhere or opens
 * the detail panel.
 */
#include "features/activity/play/ActivityPlayView.h"

#include "base/Text.h"
#include "features/activity/play/ActivityPlayEvents.h"
#include "features/activity/play/ActivityPlayModel.h"
#include "game/jump/ConfigEvents.h"
#include "game/role/RoleModel.h"
#include "game/settings/SettingController.h"
#include "runtime/Helper.h"
#include "runtime/state/GameGlobal.h"
#include "runtime/util/Dates.h"
#include "ui/lists/TableView.h"
#include "ui/notices/NotifyOnScreen.h"
#include "ui/tabs/TabBar.h"
#include "ui/windows/PanelsAhead.h"

namespace {

using Row = ActivityPlayModel::ActivityRow;

// A label's position, from 1, is also the number passed to changeTab and to getTipNum, so the
// order must match what both expect.
const std::vector<std::string> TAB_NAMES{"定时活动"};

struct HallLink {
    const char* name;
    const char* caption;
    int kind;
};
/// The kinds of the activity hall: its calendar, welfare hall and reward square.
constexpr HallLink HALL_LINKS[] = {
    {"calendar", "活动日历", 1}, {"welfareHall", "福利大厅", 2}, {"rewardSquare", "奖励广场", 3}};

// An openDay that is empty or 0 adds no weekdays. With 1|3 the result has two lines: the days,
// then the times as the table writes them.
std::string timeText(const Row& row) {
    std::string text = row.cell("startTime").asText() + "-" + row.cell("endTime").asText();
    const std::string openDay = row.cell("openDay").asText();
    if (openDay.empty() || openDay == "0") return text;
    return "周" + text::join(Helper::getDayText(openDay), "、") + "\n" + text;
}

/// Over for today: not running, and its end (of which 0:00:00 is the end of the day) has passed.
bool isOver(const Row& row) {
    // The live state is asked first, so an activity that still runs past its end is not greyed.
    return !ActivityPlayModel::isRunning(row.id()) &&
           GameUtil::compareTime(GameUtil::getServerTimeOfDay(gameGlobal().serverTime), row.cell("endTime").asText());
}

// The order matters: the level is checked for entering alone, so looking works at any level, and
// an opera takes precedence over the detail panel.
void act(const Row& row, ActivityDetailOptions::State state) {
    if (state == ActivityDetailOptions::ENTER && myRole().level() < row.level())
        return NotifyOnScreen::add("等级不足，不能参加！");
    if (const auto opera = row.opera()) {
        dispatchEvent<EventType::DO_CONFIG_EVENT>(ConfigEventArgs::of(opera));
        return closePanel(EventType::OPEN_CLOSE_ACTIVITY_PLAY_VIEW);
    }
    openPanel<EventType::OPEN_CLOSE_ACTIVITY_DETAIL_VIEW>(
        {._type = ActivityPlayModel::TIMING, .activityId = row.id(), .state = state});
}

void activityPlayViewFillRow(TableCell& cell, const Row& row) {
    // A running row swaps its time for the running mark and shows the enter button; otherwise the
    // look button and the red not-open text take their place.
    const bool running = ActivityPlayModel::isRunning(row.id());
    const Color color = isOver(row) ? ui::color::grey : ui::color::white;
    cell.setText("name", row.actName(), color);
    cell.setText("level", text::number(row.level()), color);
    cell.setText("time", running ? "" : timeText(row), color);
    cell.setShown({"running"}, running);
    cell.setText("notOpen", running ? "" : "未开启", ui::color::red);
    // The row is captured by value, because the tap comes long after the reference passed to this
    // function has ended.
    auto& enter = cell.place("enter", ui::newGreen3Button("进 入", [row] { act(row, ActivityDetailOptions::ENTER); }));
    enter.setVisibleEnable(running);
    enter.setGrey(isOver(row));
    cell.place("check", ui::newBlue3Button("查 看", [row] { act(row, ActivityDetailOptions::CHECK); }))
        .setVisibleEnable(!running);
}

}  // namespace

// Without a requested index the first tab is selected; numbering starts at 1.
ActivityPlayView::ActivityPlayView(const OpenCloseRequest& request) : index_(request.index.value_or(1)) {}

void ActivityPlayView::build() {
    setTitleTxt("精 彩 活 动");
    place("tabs", ui::newTabBar({.labels = TAB_NAMES, .defaultSelected = index_, .onSelect = [this](int tab) {
                                     changeTab(tab);
                                 }}));
    placeHallLinks();
    // Needs the tab bar placed above, since it looks it up by name. The watch then repeats it
    // whenever the activeness is reported.
    updateAllTipNum();
    watch(ActivityPlayModel::getInstance().update_activeness_data, &ActivityPlayView::updateAllTipNum);
    SettingController::m_lxgj_info_tos();
}

void ActivityPlayView::placeHallLinks() {
    // The three lists of the activity hall, which no other screen offers.
    for (const auto& [name, caption, kind] : HALL_LINKS)
        place(name, ui::opensPanel(ui::newTextButton(caption), EventType::OPEN_CLOSE_ACTIVITY_VIEW, {.type = kind}));
}

void ActivityPlayView::updateAllTipNum() {
    auto& tabs = get<TabBar>("tabs");
    for (int tab = 1; tab <= tabs.getTabCount(); ++tab) {
        const int count = ActivityPlayModel::getTipNum(tab);
        ui::changeRedPoint(tabs.getButtonAtIndex(tab), count);
    }
}

void ActivityPlayView::changeTab(int tab) {
    // Tapping the open tab again keeps its page instead of rebuilding it.
    if (tab == current_) return;
    current_ = tab;
    // The old page goes first because the new one takes the same name.
    removeChildByName("page");
    if (tab == 1) place("page", std::make_unique<TimingActivityView>());
}

void TimingActivityView::build() {
    auto& list = place("list", ui::newList<Row>({.cell = "ActivityPlayView.row", .gap = 4}, activityPlayViewFillRow));
    // The rows arrive already sorted for the present moment, so the list shows them as they come.
    list.show(ActivityPlayModel::getActivityInfoByActId(ActivityPlayModel::TIMING));
}
