/*
 * Turns the day's activity rows and the extra pages into the tabs of one hall, and finds the tab
 * on which a request lands. Tabs, starting index and page pictures share one order: activity rows
 * first, extra pages after them, counted from 1. The hall's options are worked out before the base
 * class is constructed, and that step also asks for the shop's state and initialises the model's
 * config. Once built, the view refreshes its red dots when the model's notices, an activity reply
 * or the bag changes.
 */
#include "features/serverEvents/merge/HeFuHuoDongView.h"

#include <fmt/format.h>

#include "features/serverEvents/merge/HeFuHuoDongController.h"
#include "features/serverEvents/merge/HeFuHuoDongModel.h"
#include "features/serverEvents/merge/HeFuHuoDongPages.h"
#include "game/items/ItemEvents.h"
#include "ui/notices/Tips.h"

namespace {

constexpr int64_t DAY = 86400;

HeFuHuoDongModel& heFuHuoDongViewModel() {
    return HeFuHuoDongModel::getInstance();
}

// The extra pages come only beside at least one activity, so a day without rows gives no tabs at
// all.
std::vector<Tab> tabsOfToday(const std::vector<gameconfig::hefu_allRow>& rows) {
    std::vector<Tab> tabs;
    for (const auto& row : rows) {
        // The row is copied into the page factory, because the list it comes from is a local of
        // the options function and is gone when a tab is opened.
        tabs.push_back({.label = row.actId(),
                        .page = [row] { return std::make_unique<HeFuHuoDongTab>(row); },
                        .badge = [type = row.type()] { return isMergeTabNoticed(type); }});
    }
    if (tabs.empty()) return tabs;
    for (const auto& extra : mergeExtraPages()) {
        tabs.push_back(
            {.label = extra.label, .page = [make = extra.make] { return std::make_unique<HeFuHuoDongTab>(make); }});
    }
    return tabs;
}

/// The tab of the named activity if it runs today, else the tab at the request's place, within the tabs.
int firstTab(const OpenCloseRequest& request, const std::vector<gameconfig::hefu_allRow>& rows, size_t tabs) {
    // A requested type that isn't among the rows falls back to this index. With 3 rows and 2 extra
    // pages, index 9 ends as 5, and a type found in the third row gives 3.
    int index = request.index.value_or(1);
    if (request.type) {
        const auto found = std::ranges::find(rows, *request.type, &gameconfig::hefu_allRow::type);
        if (found != rows.end()) index = static_cast<int>(found - rows.begin()) + 1;
    }
    // The inner max keeps the upper bound at 1 when there are no tabs, since std::clamp needs a
    // low bound not above the high one.
    return std::clamp(index, 1, std::max(static_cast<int>(tabs), 1));
}

EventHallOptions heFuHuoDongViewHallOptions(const OpenCloseRequest& request) {
    HeFuHuoDongController::m_merge_shop_status_tos();
    heFuHuoDongViewModel().initConfig();
    const auto rows = heFuHuoDongViewModel().getItemConfigs();
    auto tabs = tabsOfToday(rows);
    // Worked out before the tabs are moved into the options, because it needs their count.
    const int index = firstTab(request, rows, tabs.size());
    return {.title = "合服活动",
            .tabs = std::move(tabs),
            .index = index,
            .badgeText = "N",
            .event = EventType::OPEN_CLOSE_HE_FU_HUO_DONG_VIEW};
}

}  // namespace

MergePagePictures mergePagePicturesAt(const OpenCloseRequest& request) {
    const auto rows = heFuHuoDongViewModel().getItemConfigs();
    if (rows.empty()) return {};
    const std::vector<MergeExtraPage> extras = mergeExtraPages();
    // The total must match the count that tabsOfToday builds, or the pictures would belong to
    // another tab than the one opened. With 3 rows and 2 extra pages, index 5 reads extras[1].
    const auto index = static_cast<size_t>(firstTab(request, rows, rows.size() + extras.size()));
    if (index <= rows.size()) return mergePagePicturesOf(rows[index - 1].type());
    const MergePageLook& look = extras[index - rows.size() - 1].look;
    MergePagePictures pictures{.secondAtlas = look.secondAtlas};
    if (look.backdrop) pictures.own.emplace_back(look.backdrop);
    if (look.goods) pictures.icons = mergeIconsOf(look.goods());
    return pictures;
}

bool isMergeTabNoticed(int64_t type) {
    switch (type) {
        case HeFuHuoDongModel::RECHARGE:
        case HeFuHuoDongModel::TREASURE:
        case HeFuHuoDongModel::CONSUME_RANK:
        case HeFuHuoDongModel::CONSUME_GIFT:
        case HeFuHuoDongModel::NIRVANA_GIFTS: return heFuHuoDongViewModel().getNoticeData(type) > 0;
        case HeFuHuoDongModel::NIRVANA_EXCHANGE: return heFuHuoDongViewModel().getExchangeNotice() > 0;
        default: return false;
    }
}

std::string mergeDaysLeftText(int64_t endTime) {
    if (endTime <= 0) return "无";
    // Rounds up: 86400 seconds give 1 day and 86401 give 2.
    return fmt::format("{}天", (endTime + DAY - 1) / DAY);
}

HeFuHuoDongView::HeFuHuoDongView(const OpenCloseRequest& request) : EventHall(heFuHuoDongViewHallOptions(request)) {}

void HeFuHuoDongView::build() {
    EventHall::build();
    setTitleLabel("#heFuHuoDong/hfhd.png");
    if (getTabs().getTabCount() == 0) ui::showTip("配置有问题");
    watch(heFuHuoDongViewModel().rewardNotice, [this] { refreshBadges(); });
    watch(heFuHuoDongViewModel().actData, [this] { refreshBadges(); });
    listen<EventType::BAG_GOODS_CHANGE>([this] { refreshBadges(); });
}

void HeFuHuoDongView::updateView() {
    if (auto* tab = getTabs().getPage<HeFuHuoDongTab>()) tab->updateView();
}
