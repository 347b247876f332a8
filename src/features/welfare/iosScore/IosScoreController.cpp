#include "features/welfare/iosScore/IosScoreController.h"

#include "features/welfare/iosScore/IosScoreView.h"
#include "proto/reward.pb.h"
#include "proto/reward.send.h"

FEATURE_ENTRY(IosScoreController)

namespace {

/// The server delivers the gift; a refusal shows its reason by itself.
void rewardZudadAccountHandler(const moxproto::m_reward_douyuaccount_toc&) {}

}  // namespace

void IosScoreController::init() {
    panel_.opensOn(EventType::OPEN_CLOSE_IOS_SCORE_VIEW, "allPlist/iosScore.plist");
    onMessage(rewardZudadAccountHandler);
}

void IosScoreController::getIosScoreLibaoRequest() {
    send::m_reward_douyuaccount_tos("");
}
