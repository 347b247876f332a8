/*
 * Draws a month calendar of sign-ins, a tab for each cumulative reward and two buttons that send
 * the same request. `build` makes the nodes under fixed names, then watches the model's month data
 * and asks the server for it. `updateView` finds those nodes by name, so they have to exist before
 * it runs. The calendar's cells are made once, and later updates add marks to them. Dates come
 * from the server's time, and tabs are numbered from 1 in the order of the sorted ids of
 * `checkinVO`.
 */
#include "features/welfare/checkIn/CheckInView.h"

#include <fmt/format.h>

#include <algorithm>

#include "features/welfare/WelfareEvents.h"
#include "features/welfare/checkIn/CheckInModel.h"
#include "game/util/Rewards.h"
#include "game/util/TableItems.h"
#include "game/widgets/goods/RewardStrip.h"
#include "runtime/events/Dispatcher.h"
#include "runtime/state/GameGlobal.h"
#include "runtime/util/Dates.h"
#include "tables/checkinVO.h"
#include "ui/basics/Atlases.h"
#include "ui/basics/Colors.h"
#include "ui/controls/ButtonKind.h"
#include "ui/controls/Buttons.h"
#include "ui/notices/Tips.h"
#include "ui/tabs/TabBar.h"
#include "ui/text/Labels.h"

namespace {

// Six rows hold the longest case: a month of 31 days that begins on a Saturday fills cells 7 to
// 37, which is more than five rows' 35.
constexpr int WEEK = 7, GRID_ROWS = 6, GRID_CELLS = WEEK * GRID_ROWS;
constexpr float GRID_WIDTH = 640, GRID_HEIGHT = 182;
// About 91.4 by 30.3; the float sizes keep the fraction that integer division would cut off.
constexpr float CELL_WIDTH = GRID_WIDTH / WEEK, CELL_HEIGHT = GRID_HEIGHT / GRID_ROWS;
constexpr float HEAD_STEP = 91;
constexpr float CHECK_IN_VIEW_REWARD_STEP = 100;
constexpr int REWARD_COLUMNS = 6;
constexpr const char* WEEKDAYS[] = {"周日", "周一", "周二", "周三", "周四", "周五", "周六"};
const TabStyle CHECKIN_TABS{ui::Direction::Horizontal, {136, 34}, 4, "#common/tab1_1.png", "#common/tab1_2.png", 18};

CheckInModel& checkInViewModel() {
    return CheckInModel::getInstance();
}

/// The cumulative rewards, by the number of sign-ins, from the fewest.
std::vector<int64_t> checkinIds() {
    std::vector<int64_t> ids;
    for (const auto row : gameconfig::checkinVO()) ids.push_back(row.id());
    // A tab's number is a position in this list, so `build`, `changeTab` and `updateView` agree
    // only while they all take the ids in this order.
    std::ranges::sort(ids);
    return ids;
}

/// Today, and the day of the week on which this month began, on the server's calendar.
struct Month {
    DateRecord today;
    int firstWeekday;  ///< Sunday 1 to Saturday 7
    int days;
    int daysBefore;  ///< of the month before
};

Month thisMonth() {
    const int64_t now = gameGlobal().serverTime;
    const DateRecord today = GameUtil::getServerDate(now);
    // Goes back whole days to the same time on the first: on the 15th it subtracts 14 days, on the
    // 1st none.
    const DateRecord first = GameUtil::getServerDate(now - (today.day - 1) * SECONDS_PER_DAY);
    // The year comes back with the month, since the month before January lies in another year.
    // Mind the order of arguments: the month first here, the year first in `getDays`.
    const auto before = DateUtil::getPreMonth(today.month, today.year);
    return {.today = today,
            .firstWeekday = first.wday,
            .days = DateUtil::getDays(today.year, today.month),
            .daysBefore = DateUtil::getDays(before.year, before.month)};
}

}  // namespace

CheckInView::CheckInView() : BasePanel({.style = 2, .size = {720, 520}}) {
    ui::usePlist(*this, "checkIn");
}

void CheckInView::build() {
    setTitleTxt("签到");
    const Month month = thisMonth();
    place("month", ui::newLabelAtlas(std::to_string(month.today.month), {"number/checkinnum_yue.png"}));
    auto& weekdays = place("weekdays", ui::newNode());
    for (int day = 0; day < WEEK; ++day)
        ui::addChild(weekdays, ui::newLabel(WEEKDAYS[day], 20, ui::color::yellow),
                     {HEAD_STEP * static_cast<float>(day), 0}, anchor::CENTER);
    createCanlendar();

    std::vector<std::string> labels;
    for (const int64_t id : checkinIds()) labels.push_back(fmt::format("签到{}次", id));
    tabs_ =
        place("tabs", ui::newTabBar({.labels = std::move(labels), .style = CHECKIN_TABS, .onSelect = [this](int index) {
                                         changeTab(index);
                                     }}));
    // The calendar's sign-in signs today in, as the hall's does.
    place("sign", ui::newGreen1Button("签 到", [] { dispatchEvent<EventType::REQUEST_CHECKIN_REQWRD>(); }))
        .kind(ButtonKind::Claims);
    place("claim", ui::newYellow1Button("领取奖励",
                                        [] {
                                            // Asked again at the click, from the model as it is
                                            // then; with no reward due, the click ends in a tip
                                            // and sends nothing.
                                            if (!CheckInModel::getNextRewardId(*checkInViewModel().data))
                                                return ui::showTip("不可领取");
                                            dispatchEvent<EventType::REQUEST_CHECKIN_REQWRD>();
                                        }))
        .kind(ButtonKind::Claims);
    // Comes after the tabs and buttons are placed, because `updateView` looks up "grid", "sign"
    // and "claim".
    watch(checkInViewModel().data, [this] { updateView(); });
    // The handler takes nothing from the event and redraws from the model's month data.
    listen<EventType::UPDATE_CHECKIN_VIEW>([this] { updateView(); });
    // Sent last, so that the handlers are in place when the answer comes.
    dispatchEvent<EventType::REQUEST_CHECKIN_QUERY>();
}

void CheckInView::onCloseClickedHandler() {
    closePanel(EventType::OPEN_CLOSE_CHECKIN_VIEW);
}

// Numbers the cells from 1 at the top left, Sunday first, and fills those outside the month with
// the neighbouring months' days in brown.
void CheckInView::createCanlendar() {
    const Month month = thisMonth();
    auto& grid = place("grid", ui::newNode());
    grid.setContentSize({GRID_WIDTH, GRID_HEIGHT});
    for (int cell = 1; cell <= GRID_CELLS; ++cell) {
        // Before this month, this month and after it.
        const int day = cell - month.firstWeekday + 1;
        const bool inMonth = day >= 1 && day <= month.days;
        // With the first on a Wednesday (`firstWeekday` 4) after a month of 31 days, cells 1 to 3
        // give the days -2 to 0 and show 29 to 31, and cell 4 shows 1. If this month has 30 days,
        // cell 34 gives day 31 and shows 1 again.
        const int shown = day < 1 ? month.daysBefore + day : inMonth ? day : day - month.days;
        const bool isToday = inMonth && day == month.today.day;
        auto frame =
            ui::new9Spr(isToday ? "#common/tab2_2.png" : "#common/tab2_1.png", {CELL_WIDTH - 4, CELL_HEIGHT - 2});
        // Only this month's cells get a name to be found by, so a 30 of the month before is never
        // marked in place of this month's.
        frame->setName(inMonth ? "day" + std::to_string(day) : "");
        ui::addCentered(*frame, ui::newLabel(std::to_string(shown), 18, inMonth ? ui::color::yellow : ui::color::brown))
            .setName("number");
        if (isToday)
            ui::addChild(*frame, ui::newSpr("#checkIn/jin.png"), {frame->getWidth(), frame->getHeight()},
                         anchor::TOP_RIGHT, 2);
        // Cell 10 falls in row 1, column 2. The height is subtracted from the grid's top because y
        // grows upwards.
        const int row = (cell - 1) / WEEK, column = (cell - 1) % WEEK;
        ui::addChild(grid, std::move(frame),
                     {CELL_WIDTH * (static_cast<float>(column) + 0.5f),
                      GRID_HEIGHT - CELL_HEIGHT * (static_cast<float>(row) + 0.5f)},
                     anchor::CENTER);
    }
}

// Rebuilds the reward strip for the tab `index`, counted from 1. An index outside the tabs, or an
// id without a row, gives an empty strip.
void CheckInView::changeTab(int index) {
    const auto ids = checkinIds();
    std::optional<gameconfig::checkinVORow> row;
    if (index >= 1 && index <= static_cast<int>(ids.size()))
        if (const auto found = gameconfig::checkinVO().find(ids[index - 1])) row = *found;
    ItemList rewards;
    for (int k = 1; row && k <= REWARD_COLUMNS; ++k) {
        const int64_t typeId = row->cell("reward" + std::to_string(k)).asInt();
        // An unused column is skipped, so the rewards after it close up without a gap.
        if (typeId <= 0) continue;
        rewards.push_back(GameUtil::tableItem(typeId, row->cell("num" + std::to_string(k)).asInt()));
    }
    place("rewards", ui::newRewardStrip(rewards, {.gap = CHECK_IN_VIEW_REWARD_STEP - 76}));
}

void CheckInView::updateView() {
    const MonthCheckIns& data = *checkInViewModel().data;
    Node& grid = get("grid");
    for (const int64_t day : data.checks) {
        Node* cell = grid.getChildByName("day" + std::to_string(day));
        // Runs on every update, so a cell that already has its mark is left alone; a day that this
        // month does not have finds no cell.
        if (!cell || cell->getChildByName("mark")) continue;
        // Beside the number, which stays readable.
        ui::addChild(*cell, ui::newSpr("#checkIn/mark.png"), {cell->getWidth() - 4, cell->getHeight() / 2},
                     anchor::RIGHT, 1)
            .setName("mark");
        if (auto* number = dynamic_cast<Label*>(cell->getChildByName("number")))
            number->setTextColor(ui::color::yellow);
    }
    // The date is worked out anew at each update, not kept from `build`.
    const bool todaySigned = std::ranges::count(data.checks, thisMonth().today.day) > 0;
    auto& sign = get<UIButton>("sign");
    sign.setString(todaySigned ? "已签到" : "签 到");
    sign.setGrey(todaySigned);
    const auto next = CheckInModel::getNextRewardId(data);
    if (next && tabs_) {
        // Each update selects the tab of the next reward to claim, even if the player had turned
        // to another. The first id is at offset 0 and has tab 1.
        const auto ids = checkinIds();
        const auto at = std::ranges::find(ids, *next);
        if (at != ids.end()) tabs_->select(static_cast<int>(at - ids.begin()) + 1);
    }
    get<UIButton>("claim").setGrey(!next);
    setText("count", std::to_string(data.checks.size()), ui::color::green);
}
