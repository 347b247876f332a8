#pragma once

#include "ui/windows/BaseLayer.h"

class SystemOpenTipView;

/// The side panel of a running demon hunt on the main screen: the mission's map, the way to the demon and the day's
/// count on one tab, the team on the other. It slides away by its arrow and back by its title.
class FamilyTeamInfoView : public BaseLayer {
public:
    enum Tab { MISSION = 1, TEAM = 2 };
    /// Between two recruits, or two gathers, sent from this panel.
    static constexpr int64_t REQUEST_COOLDOWN = 10;

    FamilyTeamInfoView();
    /// Rebuilds the mission tab when it is shown.
    void updateFightInfoData();
    /// A hidden panel takes no touch; its buttons and links do nothing.
    void setPanelVisible(bool visible);
    bool isPanelVisible() const { return visible_; }
    void moveAction(bool show);

private:
    void build() override;
    void selectTab(int tab);
    void buildMissionTab();
    void buildTeamTab();
    void goToDemon();
    /// Sends unless the last one from here was less than the cool-down ago.
    void sendCoolingDown(int64_t& lastSent, void (*send)());

    BaseLayer* body_ = nullptr;
    Handle<Node> content_;
    Handle<Node> arrow_;
    SystemOpenTipView* openTip_ = nullptr;
    int selected_ = MISSION;
    bool visible_ = true;
    int64_t lastRecruit_ = 0;
    int64_t lastGather_ = 0;
};
