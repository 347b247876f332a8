/*
 * Builds the welfare hall from the request that opens it, either as the ordinary set of tabs or as
 * the seven-day login alone. The request is first resolved to a tab, and that answer picks the
 * title, the tabs and the index given to the base hall. The pages come from a registry that other
 * features fill, while the badges read shared counters. Once built, the hall refreshes its badges
 * whenever a counter's change is announced.
 */
#include "features/welfare/onlineReward/OnlineRewardView.h"

#include "config/ActIconConstant.h"
#include "features/mainScreen/MainUIHooks.h"
#include "features/mainScreen/MainUIModel.h"
#include "features/welfare/WelfareEvents.h"
#include "features/welfare/WelfareHallPages.h"
#include "features/welfare/openServerGift/OpenServerGiftModel.h"
#include "game/role/RoleModel.h"
#include "runtime/state/DataGlobal.h"

namespace {

using Counters = OpenServerGiftModel;

/// Another name of the resource-download tab.
constexpr int OLD_RESOURCE_TAB = 7;

bool counterAbove0(int counter) {
    return Counters::getInstance().getRewardNumByType(counter) > 0;
}

bool isReviewServer() {
    return dataGlobal().isShenHeFu();
}

// An empty `present` means that the tab depends only on its page, and an empty `badge` that it has
// no dot.
struct HallTab {
    WelfareTab tab;
    const char* label;
    std::function<bool()> present;
    std::function<bool()> badge;
};

// The table is built once and kept, but its conditions are functions, so level, server kind and
// counters are read at each call.
const std::vector<HallTab>& hallTabs() {
    static const std::vector<HallTab> tabs{
        {WelfareTab::CheckIn, "每日签到", {}, [] { return counterAbove0(Counters::EVERY_DAY_SIGIN); }},
        {WelfareTab::OnlineGifts, "在线礼包", {}, [] { return counterAbove0(Counters::ON_LINE_REWARD); }},
        {WelfareTab::AllPeopleWelfare,
         "全民福利",
         {},
         [] {
             return counterAbove0(Counters::ALL_PEOPLE_WELFARE) &&
                    myRole().level() >= Counters::ALL_PEOPLE_WELFARE_LEVEL;
         }},
        // Its dot would say that a reward for the loaded resources waits; the server offers none, so it shows none.
        {WelfareTab::ResourceDownload, "资源加载", [] { return !isReviewServer(); }, {}},
        {WelfareTab::GiftCode,
         "激活码",
         [] { return !isReviewServer() && MainUIModel::getInstance().isIconOn(ActIconConstant::CDKEY); },
         {}},
        {WelfareTab::FindBack, "资源找回", {}, [] { return counterAbove0(Counters::FIND_BACK_RES); }},
    };
    return tabs;
}

/// Whether a tab is there is settled once, as the hall is built.
std::vector<Tab> ordinaryTabs() {
    std::vector<Tab> tabs;
    for (const HallTab& hall : hallTabs()) {
        const auto* page = WelfareHallPages::find(hall.tab);
        // A tab that is not there is still added, only not visible, so the ones after it keep
        // their positions in the list.
        tabs.push_back({.label = hall.label,
                        .page = page ? *page : nullptr,
                        .badge = hall.badge,
                        .visible = page && (!hall.present || hall.present())});
    }
    return tabs;
}

std::vector<Tab> sevenDayTabs() {
    // Reads the registered page as it is, so the controller's gate refuses this form until a
    // feature has added one.
    return {{.label = "七天登录", .page = WelfareHallPages::sevenDayLogin(), .badge = [] {
                 return counterAbove0(Counters::SEVENDAY_LOGIN);
             }}};
}

// Index 7 gives the resource tab's own number, other numbers pass unchanged, and a request without
// an index means 1.
int indexOf(const OpenCloseRequest& request) {
    return request.index == OLD_RESOURCE_TAB ? static_cast<int>(WelfareTab::ResourceDownload)
                                             : request.index.value_or(1);
}

EventHallOptions hallOptions(const OpenCloseRequest& request) {
    const bool sevenDay = !OnlineRewardView::tabOf(request);
    // An index that names no tab that is there opens the first.
    return {.title = sevenDay ? "七 天 登 录" : "奖 励 大 厅",
            .tabs = sevenDay ? sevenDayTabs() : ordinaryTabs(),
            .index = sevenDay ? 1 : indexOf(request),
            .badgeText = "N"};
}

}  // namespace

// No value stands for the seven-day form, not for an unknown tab: an index that matches none, such
// as 0, gives the first tab. The controller picks atlases and pictures by the same answer, so both
// must agree on it.
std::optional<WelfareTab> OnlineRewardView::tabOf(const OpenCloseRequest& request) {
    // The pointer form of the cast gives null when the request carries no options of this type, so
    // ordinary requests pass on to the index.
    if (const auto* options = std::any_cast<WelfareHallOptions>(&request.options);
        options && options->showSevenDayLogin)
        return std::nullopt;
    const int index = indexOf(request);
    const auto& tabs = hallTabs();
    const auto* named = findIf(tabs, [index](const HallTab& hall) { return static_cast<int>(hall.tab) == index; });
    return named ? named->tab : tabs.front().tab;
}

OnlineRewardView::OnlineRewardView(const OpenCloseRequest& request) : EventHall(hallOptions(request)) {}

void OnlineRewardView::build() {
    // The base builds the tabs first, so there are badges to refresh when the event comes.
    EventHall::build();
    listen<EventType::REWARD_NUM_ATTR_CHANGE>([this] { refreshBadges(); });
}
