#pragma once

#include "features/quests/MissionPrompt.h"
#include "features/quests/mission/MissionEvents.h"
#include "ui/windows/BasePanel.h"

/// The types of the items that have expired.
DECLARE_PANEL_OPTIONS(OPEN_CLOSE_JIPIN_EXPIRE_VIEW, std::vector<int64_t>);

/// A new role's first quest, shown as a gift with one button.
class CreateGiftView : public MissionPrompt {
public:
    explicit CreateGiftView(const OpenCloseRequest& request);

private:
    void build() override;
    void placeRewards();
    void handle_mission();

    MissionPtr mission_;
};

/// The free or the triple reward of the daily instance that the role has just cleared.
class ActivityRewardView : public BasePanel {
public:
    ActivityRewardView() : BasePanel({.style = 2, .closeButton = false, .modal = false}) {}

private:
    void build() override;
};

/// Tells that top-grade items have expired, until the next touch.
class JipinExpireView : public BaseLayer {
public:
    explicit JipinExpireView(const OpenCloseRequest& request);

private:
    void build() override;
    void onEnter() override;
    void onExit() override;
    void onTouchEnded(const Touch&) override;

    std::vector<int64_t> expire_list_;
};
