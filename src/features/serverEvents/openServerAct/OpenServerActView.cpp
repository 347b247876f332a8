/*
 * Builds the hall panel whose tabs are the activity kinds that the model lists, and decides which
 * of those tabs wears a badge. The constructor turns the open request into hall options, in which
 * each tab carries closures that make its page and read its badge on demand. Once built, the panel
 * refreshes the badges whenever the reward notices change, and server news makes it check whether
 * to point at the close button. Tab indexes count from 1, while tabTypes_ is indexed from 0.
 */
#include "features/serverEvents/openServerAct/OpenServerActView.h"

#include "features/serverEvents/openServerAct/OpenServerActEvents.h"
#include "features/serverEvents/openServerAct/OpenServerActModel.h"
#include "features/serverEvents/openServerAct/OpenServerActPage.h"
#include "ui/notices/GuideTip.h"

namespace {

/// The menu column scrolls within the hall's inset when today has more tabs than it holds.
constexpr float COLUMN_HEIGHT = 512;

OpenServerActModel& openServerActViewModel() {
    return OpenServerActModel::getInstance();
}

std::vector<Tab> openServerActViewTabsOfToday() {
    std::vector<Tab> tabs;
    for (int64_t type : openServerActViewModel().getIndexToType()) {
        tabs.push_back({.label = openServerTabTitle(type),
                        .page = [type] { return newOpenServerActPage(type); },
                        .badge = [type] { return isTabRewardable(type); }});
    }
    return tabs;
}

/// A kind names its tab; else the tab's place, the last one at most.
int firstTab(const OpenCloseRequest& request, int tabCount) {
    // A kind that has no tab today opens the first tab.
    if (request.type) return openServerActViewModel().getIndexByType(*request.type).value_or(1);
    // With 4 tabs, index 9 gives 4, and index 0 or none gives 1. The max keeps the upper bound at
    // 1 when there are no tabs, because std::clamp needs its low bound not to exceed the high one.
    return std::clamp(request.index.value_or(1), 1, std::max(tabCount, 1));
}

EventHallOptions openServerActViewHallOptions(const OpenCloseRequest& request) {
    auto tabs = openServerActViewTabsOfToday();
    const int index = firstTab(request, static_cast<int>(tabs.size()));
    return {.title = "开服活动",
            .tabs = std::move(tabs),
            .index = index,
            .badgeText = "N",
            .badgeCorner = ui::DotCorner::TopLeft};
}

}  // namespace

bool isTabRewardable(int64_t type) {
    switch (type) {
        case OpenServerActModel::ADVANCE:
            return openServerActViewModel().getIconNoticeState2() || openServerActViewModel().firstNoticedAdvance();
        case OpenServerActModel::RECHARGE:
            return openServerActViewModel().getIconNoticeState1() ||
                   openServerActViewModel().isNoticed(OpenServerActModel::RECHARGE);
        case OpenServerActModel::SALE: return openServerActViewModel().getSaleCanBuy();
        default: return openServerActViewModel().isNoticed(type);
    }
}

OpenServerActView::OpenServerActView(const OpenCloseRequest& request)
    : EventHall(openServerActViewHallOptions(request)), tabTypes_(openServerActViewModel().getIndexToType()) {}

void OpenServerActView::build() {
    // Taken at the start, so that a panel opened with nothing to claim never brings the hand.
    hadNotices_ = !openServerActViewModel().getRewardNotice().empty();
    EventHall::build();
    getTabs().setContentSize({getTabs().getWidth(), COLUMN_HEIGHT});
    watch(openServerActViewModel().rewardNoticeChanged, [this] { refreshBadges(); });
    listen<EventType::UPDATE_SERVER_ACT_REWARD>(&OpenServerActView::pointAtCloseOnceAllClaimed);
}

void OpenServerActView::pointAtCloseOnceAllClaimed(const OpenServerActNews& news) {
    // News of an advancement race carries the race's own kind, which is no tab's kind, so it is
    // turned into ADVANCE before the comparison.
    const int64_t tab = OpenServerActModel::isAdvanceType(news.type) ? int64_t{OpenServerActModel::ADVANCE} : news.type;
    // A selected index of 0 would wrap to the largest size_t, which the bounds test on the next
    // line turns away.
    const auto shown = static_cast<size_t>(getSelectedIndex() - 1);
    if (shown >= tabTypes_.size() || tabTypes_[shown] != tab) return;
    if (pointedAtClose_ || !hadNotices_ || !openServerActViewModel().getRewardNotice().empty()) return;
    Node* close = find("closeBtn");
    if (!close) return;
    // Set only once the button is found, so that later news can try again.
    pointedAtClose_ = true;
    ui::addCentered(*close, ui::newGuideTip({.dir = 4, .say = "点击关闭"}));
}
