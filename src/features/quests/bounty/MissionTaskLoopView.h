/*
 * Declares the bounty panel, whose contents follow from a mission and a star count kept beside it.
 */
#pragma once

#include "features/quests/mission/MissionVO.h"
#include "ui/windows/BasePanel.h"

/// The bounty NPC's panel: a repeatable kill quest whose reward grows with its stars.
class MissionTaskLoopView : public BasePanel {
public:
    explicit MissionTaskLoopView(const OpenCloseRequest& request);

protected:
    void build() override;

private:
    void placeTopStarReward();
    void fleshBaseView();
    void showStars();
    void createButtonFunc(int status);
    void placeOfferButtons(BaseLayer& bar);
    void placeHandInButtons(BaseLayer& bar);
    void pointAtOffer();

    void updateView(int64_t missionId, int64_t star);
    void updataSuccessSwepView();

    void refreshStars() const;
    void completeAtOnce() const;
    void accepMission();

    // Null when the request named none; the button handlers rely on it being set.
    MissionPtr mission_;
    // Copied from the mission, then moved by star replies without writing to the mission.
    int64_t star_ = 0;
};
