/*
 * Fills a tabbed hall with the pages registered in `PassionServicePages`. The tabs are made as the
 * view is constructed, so a page has to be registered before that. A tab without a page stays in
 * the list, hidden, which keeps the numbers of the others fixed. `build` ties the badges to the
 * login update and to the reward notice.
 */
#include "features/welfare/sevenDayLogin/PassionServiceView.h"

#include "features/serverEvents/openServerAct/OpenServerActModel.h"
#include "features/welfare/PassionServicePages.h"
#include "features/welfare/WelfareEvents.h"
#include "features/welfare/openServerGift/OpenServerGiftController.h"
#include "features/welfare/openServerGift/OpenServerGiftModel.h"

namespace {

using Pages = PassionServicePages;

OpenServerGiftModel& passionServiceViewModel() {
    return OpenServerGiftModel::getInstance();
}

/// The captions of the tabs, from the first.
constexpr const char* LABELS[] = {"七天登录", "神器降临", "王城争霸", "逐鹿新服", "冲级达人", "印绶进阶", "境界进阶",
                                  "异火显世", "斗技修为", "坐骑进阶", "强化比拼", "翅膀进阶", "称号争霸"};

// Returns a question rather than an answer, so that a refresh reads the model as it is then. A
// race type of 0 leaves the tab without a badge.
std::function<bool()> badgeOf(int tab) {
    if (tab == Pages::SEVEN_DAY_LOGIN) return [] { return passionServiceViewModel().isHaveSevenDayLoginRward(); };
    if (const int type = Pages::raceType(tab))
        return [type] { return passionServiceViewModel().isHaveReardCanFetch(type); };
    return {};
}

std::vector<Tab> tabs() {
    std::vector<Tab> tabs;
    for (int tab = 1; tab <= Pages::LAST_RACE; ++tab) {
        const auto* page = Pages::find(tab);
        // `LABELS` counts from 0 and tabs from 1. The page's maker is copied into the closure,
        // which then needs no pointer into the registry.
        tabs.push_back({.label = LABELS[tab - 1],
                        .page = page ? std::function([page = *page, tab] { return page(tab); }) : nullptr,
                        .badge = badgeOf(tab),
                        .visible = page != nullptr});
    }
    return tabs;
}

// The login tab is left out because its own page sends the same query when it is built.
void onSelect(int tab) {
    // The seven-day login's mark stays true whatever tab is shown.
    if (tab != Pages::SEVEN_DAY_LOGIN)
        OpenServerGiftController::m_welfare_query_tos(OpenServerGiftModel::SEVEN_DAY_WELFARE);
}

}  // namespace

PassionServiceView::PassionServiceView(const OpenCloseRequest& request)
    : EventHall({.title = "激 情 开 服", .tabs = tabs(), .index = request.index.value_or(1), .onSelect = onSelect}) {}

void PassionServiceView::build() {
    EventHall::build();
    setTitleLabel("#openServerGift/jiqingkaifu.png");
    listen<EventType::UPDATE_7_DAY_LOGIN_VIEW>([this] { refreshBadges(); });
    watch(OpenServerActModel::getInstance().rewardNoticeChanged, [this] { refreshBadges(); });
}
