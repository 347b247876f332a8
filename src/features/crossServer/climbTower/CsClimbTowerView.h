#pragma once

#include "ui/windows/BasePanel.h"

class LblBtnLineView;

/// The tower's page in the hub: its rules and the way onto the first floor.
class CsClimbTowerLayer : public BaseLayer {
protected:
    void build() override;
};

/// "正确路线": the climbers, the published correct exit of every floor, and a walk toward any floor.
class CsClimbTowerView : public BasePanel {
public:
    /// The open request's `index` with which the tower's side panel and the controller open it.
    static constexpr int ROUTE_INDEX = 2;

    CsClimbTowerView() : BasePanel({.style = 2}) {}

    /// The touch of the link of a floor, 1 to 20.
    void onClickText(int floor);
    /// Walks to the correct exit of this floor, toward the top.
    void guideCallBack();

protected:
    void build() override;

private:
    void showRoute();
    void checkGuide();
    void setGuidePoint();

    bool guideHandled_ = false;
    Handle<Node> guide_;
};
