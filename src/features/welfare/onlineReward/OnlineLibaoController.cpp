/*
 * Opens the online gifts panel when its open-close event comes, with the reward atlas named.
 */
#include "features/welfare/onlineReward/OnlineLibaoController.h"

#include "features/welfare/onlineReward/OnlineLibaoView.h"

FEATURE_ENTRY(OnlineLibaoController)

void OnlineLibaoController::init() {
    panel_.opensOn(EventType::OPEN_CLOSE_ONLINELIBAO_VIEW, {.atlases = {"allPlist/rewardSquare.plist"}});
}
