#pragma once

#include "features/mainScreen/MainUIParts.h"

class IconFloor;
class InstanceButtons;
class MainUIFrame;
class MiniMapButton;
struct IconGuide;
struct IconModification;

/// The top right of the main screen: the mini-map and the floors of activity icons, which fold away and, inside an
/// instance, give way to the instance's buttons.
class MainUIActivityView : public ActivityAreaPart {
public:
    void updateForNotifySafeArea(bool inSafeArea) override;
    void updateForClickArrow(bool folded) override;
    void updateFloorlayerPosition(bool inInstance, bool folded) override;
    void showGuaJiAndMapBtn(bool inInstance) override;
    void updateClickBtn(bool showInstanceButtons) override;
    bool isInSelfFuben() const override;
    void createMapGuideTip() override;
    Node* getBtnByKey(const std::string& key) override;
    Node* getBtnByFloorWeight(int floor, int64_t weight) override;
    /// Removes the dark background, then as `removeGuideAniByKey`.
    void removeGuideAniView();
    /// Removes the mini-map's guide tip.
    void removeGuideTipAni();

protected:
    void build() override;
    void onEnter() override;

private:
    void addFloor(int number);
    void listenForChanges();
    void watchDotSources();
    void refreshFloor(int number);
    void refreshIcon(const std::string& key);
    Node* findButton(const std::string& key, bool ofFoldedSet) const;
    Vec2 rowCorner(int row) const;
    Vec2 restingPlace(const IconFloor& floor, bool folded) const;
    void showFloors();
    void setActivityFuncBtnIsVisable(bool visible);
    MainUIFrame* frame() const;

    void showGuideLeave();
    void showGuideByKey(const IconGuide& guide);
    /// Removes the icon's guide tip, with the dark background behind it, and lets the quest tracker's nudge come back.
    void removeGuideAniByKey();
    void remindOfMonthCard();

    std::vector<IconFloor*> floors_;  ///< floor 1 first
    Handle<MiniMapButton> miniMap_;
    Handle<InstanceButtons> instanceButtons_;
    bool isHide_ = false;  ///< folded
    bool inInstance_ = false;
    bool iconsShown_ = true;
    bool monthCardReminded_ = false;
    Handle<Node> guideAniByKey_;
    Handle<Node> blackBg_;  ///< behind the icon's guide tip, with a clear circle around the icon
    std::string lastGuideKey_;
};
