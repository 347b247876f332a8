/*
 * Connects the cross-server ladder's messages with its model and panels. Most replies are first
 * stored in the model and then announced by an event, so that listeners find the new data when
 * they read it. Match replies open and close panels instead: entering the map shows the countdown,
 * and the result replaces it with the result panel. Requests for the main panel's data go out from
 * here too, with the rankings held to a minimum interval.
 */
#include "features/crossEvents/ladder/CrossQualifyingController.h"

#include "features/crossEvents/ladder/CrossQualifyingEvents.h"
#include "features/crossEvents/ladder/CrossQualifyingFight.h"
#include "features/crossEvents/ladder/CrossQualifyingShop.h"
#include "features/crossEvents/ladder/CrossQualifyingView.h"
#include "features/inventory/shop/ShopController.h"
#include "proto/cross_rankmatch.send.h"
#include "runtime/Helper.h"
#include "runtime/state/GameGlobal.h"
#include "tables/cross_rankmatch_dan.h"
#include "ui/Toolkit.h"

FEATURE_ENTRY(CrossQualifyingController)

namespace {

CrossQualifyingModel& crossQualifyingControllerModel() {
    return CrossQualifyingModel::getInstance();
}

// The main and result screens share a layer with the countdown, and their far higher order puts
// them in front of it.
constexpr int SCREEN_Z = 100000, COUNTDOWN_Z = 1000;

// Takes dan, level and stars in that order. All three are int64_t, so the compiler would not
// notice two of them swapped.
LadderStanding standingOf(int64_t dan, int64_t level, int64_t stars) {
    return {.dan = dan, .danLevel = level, .starNum = stars};
}

}  // namespace

void CrossQualifyingController::init() {
    definePanels();
    // The standing is stored before the event goes out; the other way round, a listener reading
    // the model would see the old one.
    onMessage<moxproto::m_cross_rankmatch_info_toc>([](const moxproto::m_cross_rankmatch_info_toc& reply) {
        crossQualifyingControllerModel().setMyRankMatchInfo(
            standingOf(reply.dan(), reply.dan_level(), reply.star_num()));
        dispatchEvent<EventType::UPDATA_CROSSQUALIFYING>();
    });
    onMessage<moxproto::m_cross_rankmatch_cycle_info_toc>([](const moxproto::m_cross_rankmatch_cycle_info_toc& reply) {
        crossQualifyingControllerModel().setQualifyingInfo(reply);
        dispatchEvent<EventType::UPDATA_CROSSQUALIFYING>();
    });
    // Both rankings are just handed to the model; no event is dispatched for them here.
    onMessage<moxproto::m_cross_rankmatch_cross_rank_toc>([](const moxproto::m_cross_rankmatch_cross_rank_toc& reply) {
        crossQualifyingControllerModel().setCrossRank(reply);
    });
    onMessage<moxproto::m_cross_rankmatch_local_rank_toc>([](const moxproto::m_cross_rankmatch_local_rank_toc& reply) {
        crossQualifyingControllerModel().setLocalRank(reply);
    });
    onMessage<moxproto::m_cross_rankmatch_mirror_info_toc>(
        [](const moxproto::m_cross_rankmatch_mirror_info_toc& reply) {
            // This reply carries the full number of refreshes, so it replaces the stored one.
            crossQualifyingControllerModel().setRefreshMirrorTimes(reply.free_mirror_num());
            dispatchEvent<EventType::UPDATA_CROSSQUALIFYINGCHALLENGE_VIEW>({.mirrors = reply});
        });
    // These two replies change neither the model nor a panel here.
    onMessage<moxproto::m_cross_rankmatch_refresh_mirror_toc>([] {});
    onMessage<moxproto::m_cross_rankmatch_challenge_toc>([] {});
    onMessage<moxproto::m_cross_rankmatch_buy_refresh_num_toc>(
        [](const moxproto::m_cross_rankmatch_buy_refresh_num_toc& reply) {
            // buy_num is what was bought, not the new total, so it is added to the stored number:
            // 2 left and 3 bought make 5.
            crossQualifyingControllerModel().setRefreshMirrorTimes(
                crossQualifyingControllerModel().getRefreshMirrorTimes() + reply.buy_num());
            dispatchEvent<EventType::UPDATA_CROSSQUALIFYINGCHALLENGE_VIEW>({.buyRefreshNum = true});
        });
    onMessage<moxproto::m_cross_rankmatch_map_enter_toc>([](const moxproto::m_cross_rankmatch_map_enter_toc& reply) {
        openPanel<EventType::OPEN_CLOSE_CROSSQUALIFYING_COUNTTIME_VIEW>(reply);
    });
    onMessage(&CrossQualifyingController::m_cross_rankmatch_challenge_result_toc);
    onMessage<moxproto::m_cross_rankmatch_challenge_log_toc>(
        [](const moxproto::m_cross_rankmatch_challenge_log_toc& reply) {
            dispatchEvent<EventType::UPDATA_CROSSQUALIFYING_INFO>(reply);
        });
    // A season's end uses the same result panel as a single match. The SEASON style marks it, and
    // just the new standing is passed, with no win flag or old standing.
    onMessage<moxproto::m_cross_rankmatch_cycle_update_toc>(
        [](const moxproto::m_cross_rankmatch_cycle_update_toc& reply) {
            openPanel<EventType::OPEN_CLOSE_CROSSQUALIFYINGRESULT_VIEW>(
                {.stytle = LadderResult::SEASON,
                 .newStanding = standingOf(reply.new_dan(), reply.new_dan_level(), reply.new_star_num())});
        });
    // Each dan row names its own shop. The item lists of all those shops are passed on as one
    // event, whose payload is the whole reply.
    for (const auto& row : gameconfig::cross_rankmatch_dan()) {
        ShopController::itemsOf(row.shop_id()).connect(*this, [](const moxproto::m_shop_items_toc& items) {
            dispatchEvent<EventType::UPDATA_CROSSQUALIFYING_SHOP>(items);
        });
    }
    // The C key closes the main, result and countdown panels; the challenge and shop panels are
    // not in this list.
    listen<EventType::WINDOWS_PRESS_KEY_C>([] {
        for (EventType panel :
             {EventType::OPEN_CLOSE_CROSSQUALIFYING_VIEW, EventType::OPEN_CLOSE_CROSSQUALIFYINGRESULT_VIEW,
              EventType::OPEN_CLOSE_CROSSQUALIFYING_COUNTTIME_VIEW})
            closePanel(panel);
    });
}

// Runs first in init, so that the panels' events are bound before a message handler can open one.
// The three panels with a layer and an order of their own use the long form, the other two need
// just an atlas.
void CrossQualifyingController::definePanels() {
    main_.opensOn(EventType::OPEN_CLOSE_CROSSQUALIFYING_VIEW,
                  {.atlases = {"allPlist/crossQualifying.plist"}, .layer = LayerManager::uiLayer, .zOrder = SCREEN_Z});
    challenge_.opensOn(EventType::OPEN_CLOSE_CROSSQUALIFYINGCHALLENGE_VIEW, "allPlist/crossQualifyingChallenge.plist");
    result_.opensOn(
        EventType::OPEN_CLOSE_CROSSQUALIFYINGRESULT_VIEW,
        {.atlases = {"allPlist/crossQualifyingResult.plist"}, .layer = LayerManager::uiLayer, .zOrder = SCREEN_Z});
    shop_.opensOn(EventType::OPEN_CLOSE_CROSSQUALIFYING_SHOP_VIEW, "allPlist/crossQualifyingShop.plist");
    countdown_.opensOn(EventType::OPEN_CLOSE_CROSSQUALIFYING_COUNTTIME_VIEW,
                       {.atlases = {"allPlist/crossQualifyingCountTime.plist"},
                        .layer = LayerManager::uiLayer,
                        .zOrder = COUNTDOWN_Z});
}

// The own standing and the season's info are asked for on each call, the two rankings only if
// RANKS_EVERY has passed since they were last requested.
void CrossQualifyingController::requestMainPanelData() {
    send::m_cross_rankmatch_info_tos();
    send::m_cross_rankmatch_cycle_info_tos();
    // A reference, so that the assignment below is kept in the controller for the next call.
    auto& last = getInstance().lastRankRequest_;
    const int64_t now = gameGlobal().serverTime;
    // An empty value means no request yet and lets the first one through. A call exactly
    // RANKS_EVERY after the last also passes. A call that is held back leaves the stored time
    // alone, so frequent calls do not put off the next request.
    if (last && now - *last < RANKS_EVERY) return;
    last = now;
    send::m_cross_rankmatch_cross_rank_tos();
    send::m_cross_rankmatch_local_rank_tos();
}

// Shows the way from the old standing to the new one, so the order of the steps matters: the old
// standing is read from the model for the panel before the new one is stored.
void CrossQualifyingController::m_cross_rankmatch_challenge_result_toc(
    const moxproto::m_cross_rankmatch_challenge_result_toc& reply) {
    closePanel(EventType::OPEN_CLOSE_CROSSQUALIFYING_COUNTTIME_VIEW);
    const LadderStanding next = standingOf(reply.new_dan(), reply.new_dan_level(), reply.new_star_num());
    openPanel<EventType::OPEN_CLOSE_CROSSQUALIFYINGRESULT_VIEW>(
        {.is_win = reply.is_win(),
         .newStanding = next,
         .oldStanding = crossQualifyingControllerModel().getMyRankMatchInfo()});
    // Moved above openPanel, this would make the old and the new standing the same and the panel
    // would show no change.
    crossQualifyingControllerModel().setMyRankMatchInfo(next);
}
