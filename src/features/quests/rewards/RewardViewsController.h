#pragma once

#include "runtime/Controller.h"
#include "ui/windows/PanelOpener.h"

class ActivityRewardView;
class CreateGiftView;
class JipinExpireView;

/// Opens the creation gift, the choice of a daily instance's reward and the notice of expired top items.
class RewardViewsController : public Controller<RewardViewsController> {
public:
    void init();

private:
    PanelOpener<CreateGiftView> createGift_;
    PanelOpener<ActivityRewardView> activityReward_;
    PanelOpener<JipinExpireView> expiryNotice_;
};
