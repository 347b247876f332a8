#include "features/welfare/iosScore/IosScoreController.h"

#include "features/welfare/iosScore/IosScoreView.h"
#include "proto/reward.pb.h"
#include "proto/reward.send.h"

FEATURE_ENTRY(IosScoreController)

void IosScoreController::init() {
    panel_.opensOn(EventType::OPEN_CLOSE_IOS_SCORE_VIEW, "allPlist/iosScore.plist");
    // The server delivers the gift; a refusal shows its reason by itself.
    onMessage<moxproto::m_reward_douyuaccount_toc>([] {});
}

void IosScoreController::getIosScoreLibaoRequest() {
    send::m_reward_douyuaccount_tos("");
}
