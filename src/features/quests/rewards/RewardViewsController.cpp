/*
 * Binds three events to their reward windows and turns the server's message about expired items
 * into one of them. Gates run before a window opens and can refuse it, so the views need not check
 * for a missing mission or a foreign map.
 */
#include "features/quests/rewards/RewardViewsController.h"

#include "features/quests/mission/MissionEvents.h"
#include "features/quests/rewards/RewardViews.h"
#include "proto/clothespress.pb.h"
#include "runtime/state/GameGlobal.h"
#include "tables/everyDayFBVO.h"

namespace {

// The mission is checked first, so a request without one leaves the open windows alone.
bool makeWayForGift(const OpenCloseRequest& request) {
    if (!optionsOf<EventType::OPEN_CLOSE_CREATEGIFT_MISSION_VIEW>(request)) return false;
    PanelManager::clearView();
    return true;
}

// ActivityRewardView::build reads this same row without a check of its own.
bool isInDailyInstance(const OpenCloseRequest&) {
    return gameconfig::everyDayFBVO().find(gameGlobal().map.mapId).has_value();
}

void m_clothespress_jipinshow_toc(const moxproto::m_clothespress_jipinshow_toc& message) {
    // Copies the types into the panel's own list, which therefore does not depend on the message.
    openPanel<EventType::OPEN_CLOSE_JIPIN_EXPIRE_VIEW>({message.expire_list().begin(), message.expire_list().end()});
}

}  // namespace

FEATURE_ENTRY(RewardViewsController)

void RewardViewsController::init() {
    createGift_.opensOn(
        EventType::OPEN_CLOSE_CREATEGIFT_MISSION_VIEW,
        {.atlases = {"allPlist/logingift.plist"}, .gate = makeWayForGift, .layer = LayerManager::topLayer});
    // Asking again while the panel is open closes it, whereas the expiry notice below is rebuilt,
    // so that it shows the newest list.
    activityReward_.opensOn(EventType::OPEN_CLOSE_ACTIVITY_REWARD_VIEW, {.whenOpen = WhenOpen::Close,
                                                                         .gate = isInDailyInstance,
                                                                         .layer = LayerManager::windowLayer,
                                                                         .zOrder = 10,
                                                                         .screenAnchor = anchor::LEFT});
    expiryNotice_.opensOn(EventType::OPEN_CLOSE_JIPIN_EXPIRE_VIEW, {.atlases = {"allPlist/jipinshow.plist"},
                                                                    .whenOpen = WhenOpen::Rebuild,
                                                                    .layer = LayerManager::windowLayer,
                                                                    .zOrder = 101});
    onMessage<moxproto::m_clothespress_jipinshow_toc>(m_clothespress_jipinshow_toc);
}
