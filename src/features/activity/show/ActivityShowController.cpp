/*
 * Connects the showcase panel to its opening event, its shop data and the daily pop-up.
 */
#include "features/activity/show/ActivityShowController.h"

#include <algorithm>

#include "config/ActIconConstant.h"
#include "config/derived/Activities.h"
#include "features/activity/show/ActivityShowEvents.h"
#include "features/activity/show/ActivityShowModel.h"
#include "features/activity/show/ActivityShowView.h"
#include "features/inventory/shop/ShopController.h"
#include "features/mainScreen/MainUIModel.h"
#include "runtime/util/UserKeys.h"

FEATURE_ENTRY(ActivityShowController)

namespace {

// In seconds, counted from entering the world.
constexpr double POP_UP_DELAY = 3;

/// The tabs to lead through, the most pressing first.
std::vector<std::string> forcedTabs() {
    // Tabs with a force_open of 0 or less are left out. Values 1, 0 and 3 give the third tab, then
    // the first; equal values keep the table's order.
    std::vector<gameconfig::activityShowRow> rows;
    for (const auto& row : gameconfig::activityShowTabs())
        if (row.force_open() > 0) rows.push_back(row);
    std::ranges::stable_sort(rows, std::greater{}, &gameconfig::activityShowRow::force_open);
    std::vector<std::string> names;
    for (const auto& row : rows) names.push_back(row.tab_name());
    return names;
}

}  // namespace

void ActivityShowController::init() {
    panel_.opensOn(EventType::OPEN_CLOSE_ACTIVITYSHOW_VIEW, "allPlist/activityShow.plist");
    listen<EventType::GAME_ENTER>(&ActivityShowController::onGameEnter);
    ShopController::itemsOf(ActivityShowModel::SHOP).connect(*this, [this](const moxproto::m_shop_items_toc& reply) {
        // The model is filled first, as an open view draws from it; with the panel closed, the
        // goods wait there.
        ActivityShowModel::getInstance().setShopInfo(reply);
        if (auto* view = panel_.get()) view->updateView();
    });
}

void ActivityShowController::onGameEnter() {
    // Must come before the check below, which uses up the day: otherwise entering with the icon
    // off would cost the player that day's pop-up.
    if (MainUIModel::getInstance().getIconStatusById(ActIconConstant::ACTIVITY_SHOW) != ICON_STATUS_ON) return;
    // The day is used up here, whether or not anything opens later.
    if (GameUtil::getDontShowAgain("ActivityShowView")) return;
    after(POP_UP_DELAY, [] {
        auto forced = forcedTabs();
        // Without a forced tab nothing opens.
        if (!forced.empty()) openPanel<EventType::OPEN_CLOSE_ACTIVITYSHOW_VIEW>({std::move(forced)});
    });
}
