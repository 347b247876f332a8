#pragma once

#include "features/guild/family/FamilyModel.h"
#include "ui/lists/TableView.h"
#include "ui/windows/BaseLayer.h"
#include "ui/windows/BasePanel.h"

/// The guild panel's mission tab: the day's guild missions, two cards a row, each claimed when done or leading to
/// where it is done, and the button of the post rewards.
class FamilyMissionView : public BaseLayer {
public:
    FamilyMissionView() : BaseLayer({.layout = "FamilyMissionView"}) {}

    /// Where a mission's "前 往" leads: nowhere for an empty command, else the guild panel closes first.
    static void goTo(int64_t missionId);

private:
    void build() override;
    void fillCard(TableCell& card, const FamilyMission& mission);
    void showContribution();
};

/// The post rewards: one row a post, each claimed once a day by the holder of that post.
class FamilyJobRewardView : public BasePanel {
public:
    FamilyJobRewardView() : BasePanel({.style = 3, .modal = true}) {}

private:
    void build() override;
};
