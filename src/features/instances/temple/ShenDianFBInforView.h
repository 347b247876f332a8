#pragma once

#include "game/widgets/sidePanel/FbBaseView.h"

/// Inside the temples, from level to level: the boss, the experience, and the way on by hand or by itself ("trust").
/// It draws `TempleModel` and runs its counts; the rules are the model's.
class ShenDianFBInforView : public FbBaseView {
protected:
    void build() override;

private:
    void setExpAndReward();
    void setMonsterInfor();
    void followProgress();
    void armAutoNext();
    void warnOfTimeOut(int64_t secondsLeft);
    void toggleTrust();

    Deadline autoNext_;
    Timer unlock_;
    Handle<Node> guideTip_;
};
