#pragma once

#include "game/widgets/sidePanel/FbBaseView.h"
#include "ui/windows/BasePanel.h"

struct OpenCloseRequest;

/// The rebirth boss's entry: today's boss, its recommended strength, its reward and drops, the challenges left and
/// the way in. A tab of the boss instance panel.
class GradeBossView : public BaseLayer {
public:
    GradeBossView() : BaseLayer({.touches = Touches::Inside}) {}

protected:
    void build() override;

private:
    void gradeBossInfo();
};

/// The side panel inside a rebirth-boss map: the time left, the experience to win and the kill.
class GradeBossMsgView : public FbBaseView {
public:
    GradeBossMsgView() : FbBaseView({.size = {284, 200}}) {}

protected:
    void build() override;

private:
    void checkResult(bool killed);
};

/// After a kill: the reward, claimed plain or multiplied; it stays until it is claimed.
class GradeBossFetchView : public BasePanel {
public:
    GradeBossFetchView() : BasePanel({.style = 3, .modal = false}) {}

protected:
    void build() override;
    void onEnter() override;
    void onCloseClickedHandler() override;

private:
    bool holdsRoom_ = false;
};

/// After a challenge: a defeat with the ways to grow stronger, or a win.
class GradeBossFinishView : public BasePanel {
public:
    explicit GradeBossFinishView(const OpenCloseRequest& request);

protected:
    void build() override;
    void onCloseClickedHandler() override;

private:
    bool isWin_;
};
