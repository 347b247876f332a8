#pragma once

#include "game/widgets/sidePanel/FbBaseView.h"

/// Inside the temples, from level to level: the boss, the experience, and the way on by hand or by itself ("trust").
class ShenDianFBInforView : public FbBaseView {
protected:
    void build() override;

private:
    static constexpr int64_t AUTO_NEXT_SECONDS = 10, LEAVE_SECONDS = 30;

    void setExpAndReward();
    void setMonsterInfor();
    /// The level is cleared.
    void setButtonEnable();
    void lockNextButton();
    void onNextClicked();
    void toggleTrust();

    void tick(int64_t secondsLeft);
    void countDownToLeave(int64_t secondsLeft);
    void countDownToNextLevel();

    bool isTrust_ = false;
    bool isKillAll_ = false;
    bool isFinish_ = false;
    int64_t autoNext_ = AUTO_NEXT_SECONDS;
    int64_t leftFubenTime_ = LEAVE_SECONDS;
    int64_t lastTouchTime_ = 0;
    Timer unlock_;
    Handle<Node> guideTip_;
};
