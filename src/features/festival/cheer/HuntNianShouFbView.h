#pragma once

#include "game/widgets/sidePanel/FbBaseView.h"

/// Inside a Nian-beast hunting instance: the time left, the monsters, and the last seconds before the way out.
class HuntNianShouFbView : public FbBaseView {
public:
    HuntNianShouFbView() : FbBaseView({.size = {266, 180}}) {}

    /// The instance is done: leave in so many seconds, or at its end if that comes first.
    void finishCountdown(int64_t seconds);

protected:
    void build() override;

private:
    void refresh();

    /// The end of the instance on the server's clock; 0 until an instance info gives one.
    int64_t end_ = 0;
    Deadline clock_;
    Deadline exit_;
};
