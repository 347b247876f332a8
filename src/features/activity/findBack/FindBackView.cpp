/*
 * Shows the retrieval page: a tab for each weekday, the chosen day's list and three one-click
 * purchases. Entering the page asks for the list, and UPDATE_FINDBACK_VIEW then leads to refresh,
 * which settles the chosen day, rebuilds the list and updates the tabs. selected_ holds the chosen
 * weekday and curData_ the entries on show, which the one-click buttons also use for their cost
 * and weekday. If the atlas fails to load, tabs_ stays null, and onEnter and refresh do nothing.
 */
#include "features/activity/findBack/FindBackView.h"

#include <algorithm>
#include <ranges>

#include "features/activity/findBack/FindBackController.h"
#include "features/activity/findBack/FindBackEvents.h"
#include "features/activity/findBack/FindBackRow.h"
#include "game/items/GoodsModel.h"
#include "runtime/state/GameGlobal.h"
#include "runtime/util/Dates.h"
#include "tables/retrieve.h"
#include "ui/basics/Atlases.h"
#include "ui/controls/ButtonKind.h"
#include "ui/controls/Buttons.h"
#include "ui/lists/TableView.h"
#include "ui/notices/Tips.h"
#include "ui/tabs/TabBar.h"
#include "ui/windows/AlertView.h"

namespace {

constexpr const char* FIND_BACK_VIEW_ATLAS = "allPlist/findBack.plist";
/// The weekdays' row above the list.
constexpr TabStyle DAY_TABS{.direction = ui::Direction::Horizontal,
                            .size = {98, 50},
                            .gap = 6,
                            .offPicture = "#findBack/tab1_1.png",
                            .onPicture = "#findBack/tab1_2.png",
                            .fontSize = 24,
                            .onColor = ui::color::def,
                            .offColor = ui::color::dim};
constexpr Size CONFIRM_SIZE{451, 290};
/// The rows that the list shows before it is scrolled: three and a part of the fourth.
constexpr size_t FIRST_ROWS = 4;

FindBackModel& findBackViewModel() {
    return FindBackModel::getInstance();
}

// Serves both as the tab bar's gate and as the test for greying, so a grey tab is also one that
// takes no selection.
bool hasEntries(int day) {
    const auto* record = findBackViewModel().getCurData(day);
    return record && !record->entries.empty();
}

int64_t numberIdOf(const RetrieveEntry& entry) {
    const auto row = gameconfig::retrieve().find(entry.type);
    // An entry without a table row sorts as 0, ahead of rows with a positive number.
    return row ? row->numberid() : 0;
}

/// The day's entries in the list's order.
std::vector<RetrieveEntry> shownEntries(int day) {
    const auto* record = findBackViewModel().getCurData(day);
    // Sorting works on a copy, so the model keeps the server's order. The stable sort leaves
    // entries with equal numbers in that order too.
    std::vector<RetrieveEntry> entries = record ? record->entries : std::vector<RetrieveEntry>{};
    std::ranges::stable_sort(entries, {}, numberIdOf);
    return entries;
}

/// What one-click retrieval of these entries costs.
int64_t costOf(const std::vector<RetrieveEntry>& entries, RetrieveBuy buy) {
    int64_t cost = 0;
    for (const auto& entry : entries)
        if (const auto row = gameconfig::retrieve().find(entry.type))
            cost += FindBackModel::priceOf(*row, buy) * entry.remain_times;
    return cost;
}

// One purchase button: the node name it is placed under, its caption and the price column it pays
// by.
struct OneClick {
    const char* name;
    const char* caption;
    RetrieveBuy buy;
};
constexpr OneClick ONE_CLICKS[] = {
    {"allIngots", "一键元宝", RetrieveBuy::Ingots},
    {"allSingle", "一键1倍", RetrieveBuy::Single},
    {"allTriple", "一键3倍", RetrieveBuy::Triple},
};

}  // namespace

// Gives the caption of the weekday passed in, 1 for Monday; outside 1 to 7 the text is empty.
std::string FindBackView::getTodayWeek(int day) {
    static const char* const NAMES[] = {"周一", "周二", "周三", "周四", "周五", "周六", "周日"};
    return day >= 1 && day <= FIND_BACK_DAYS ? NAMES[day - 1] : "";
}

int FindBackView::today() {
    // The server's calendar counts Sunday 1 to Saturday 7.
    const int wday = GameUtil::getServerDate(gameGlobal().serverTime).wday;
    // Turns that count into 1 for Monday to 7 for Sunday. Sunday: (1 + 5) % 7 + 1 = 7. Monday: (2
    // + 5) % 7 + 1 = 1.
    return (wday + 5) % FIND_BACK_DAYS + 1;
}

int FindBackView::chooseDay() {
    const int now = today();
    for (int back = 1; back <= FIND_BACK_DAYS; ++back) {
        // Steps back through the week, with today last at 7 steps. The added weeks keep the
        // dividend from going negative. From Wednesday, 1 step gives (3 - 1 - 1 + 14) % 7 + 1 = 2,
        // and 6 steps give 4, the Thursday of last week.
        const int day = (now - 1 - back + 2 * FIND_BACK_DAYS) % FIND_BACK_DAYS + 1;
        if (findBackViewModel().rewardNum(day) > 0) return day;
    }
    return now;
}

// Lists the reward icons of the rows visible first, for the day the page would open on. It uses
// the same day choice and sort order as the page, because other rows would need other pictures.
std::vector<std::string> FindBackView::picturesAhead() {
    std::vector<std::string> icons;
    for (const RetrieveEntry& entry : shownEntries(chooseDay()) | std::views::take(FIRST_ROWS))
        GoodsModel::addLooseIcons(icons, FindBackUtil::previewOf(entry));
    return icons;
}

void FindBackView::build() {
    // Without its pictures the page stays empty.
    if (!ui::usePlist(*this, FIND_BACK_VIEW_ATLAS)) return;
    std::vector<std::string> days;
    for (int day = 1; day <= FIND_BACK_DAYS; ++day) days.push_back(getTodayWeek(day));
    // A day without entries is greyed and takes no touch; until the list arrives no day is chosen.
    tabs_ = &place("tabs", ui::newTabBar({.labels = days,
                                          .style = DAY_TABS,
                                          .defaultSelected = std::nullopt,
                                          .onSelect = [this](int day) { onClickCallBack(day); },
                                          .gate = hasEntries}));
    for (const OneClick& click : ONE_CLICKS) {
        place(click.name, ui::newYellow1Button(click.caption,
                                               [this, buy = click.buy] {
                                                   // The check is made at the tap, since curData_
                                                   // changes with the day. It has to come before
                                                   // yiJianZhaoHui, which reads the first entry.
                                                   if (curData_.empty()) return ui::showTip("当前无资源可找回！");
                                                   yiJianZhaoHui(buy);
                                               }))
            .kind(ButtonKind::Buys);
    }
    listen<EventType::UPDATE_FINDBACK_VIEW>([this] { refresh(); });
}

void FindBackView::onEnter() {
    BaseLayer::onEnter();
    if (!tabs_) return;
    // The page is not filled here: that waits for the reply, whose event calls refresh.
    FindBackController::m_retrieve_info_tos();
}

void FindBackView::refresh() {
    if (!tabs_) return;
    dataArrived_ = true;
    // The player's day is kept while it has something left. Once a purchase empties it, the page
    // moves to the day that chooseDay finds.
    if (!selected_ || findBackViewModel().rewardNum(*selected_) <= 0) selected_ = chooseDay();
    createContent(*selected_);
    updateSelTopSpr();
}

void FindBackView::updateSelTopSpr() {
    if (selected_) tabs_->setSelectedIndex(*selected_);
    for (int day = 1; day <= FIND_BACK_DAYS; ++day) tabs_->getButtonAtIndex(day).setGrey(!hasEntries(day));
}

void FindBackView::onClickCallBack(int day) {
    // Besides a second tap on the same tab, this stops a selection made by updateSelTopSpr from
    // building the list again, as selected_ is already set by then.
    if (selected_ == day) return;
    selected_ = day;
    updateSelTopSpr();
    // Before the first reply there is nothing to show, and building the content would put up the
    // notice for an empty week too early.
    if (dataArrived_) createContent(day);
}

void FindBackView::createContent(int day) {
    if (auto* empty = find("empty")) empty->setVisible(false);
    // The former list goes first, so an empty day is left with the notice alone.
    if (auto* list = find("list")) list->removeFromParent();
    // Set before the empty check, so the one-click buttons see the same day as the page, even when
    // it holds nothing.
    curData_ = shownEntries(day);
    if (curData_.empty()) {
        setText("empty", "资源找回只能找回上一星期的资源").setVisible(true);
        return;
    }
    auto& list = place("list", ui::newList<RetrieveEntry>({.cell = "FindBackView.row"}, fillFindBackRow));
    list.show(curData_);
}

// Needs a non-empty curData_, which the button's handler ensures. The cost shown is worked out
// when the box opens.
void FindBackView::yiJianZhaoHui(RetrieveBuy buy) {
    // A box still open from an earlier tap is removed, so only one confirmation stands at a time.
    if (auto* box = confirmBox_.get()) box->removeFromParent();
    // The weekday is copied now and goes into the confirming button, so a refresh that changes
    // curData_ meanwhile does not redirect the request.
    const int week = curData_.front().week;
    const std::string_view money = buy == RetrieveBuy::Ingots ? "元宝" : "钻石";
    auto& box = ui::createAlertView(
        {.desc = HtmlUtil::lines({HtmlUtil::join({"是否花费", costOf(curData_, buy), money}), "一键找回当天资源?"}),
         .btns = {{"取 消"}, {"确 定", [week, buy] { FindBackController::m_retrieve_all_tos(week, buy); }}},
         .size = CONFIRM_SIZE});
    confirmBox_ = box;
}
