#pragma once

#include "features/quests/idleExp/IdleExpEvents.h"
#include "runtime/time/Deadline.h"
#include "ui/windows/BasePanel.h"

/// Shows the stored idle experience and claims it once, or two or three times over for diamonds.
class NpcActivityExpGetView : public BasePanel {
public:
    NpcActivityExpGetView() : BasePanel({.style = 2}) {}

protected:
    void build() override;

private:
    void showState(const IdleState& state);
    void showPrices();
    /// Counts the idle time left down and the stored experience up, a gain every few seconds.
    void startCountDown();
    /// Adds the experience of each gain passed since `shown_`.
    void countTo(int64_t secondsLeft);
    void showCount();

    int64_t exp_ = 0;
    int64_t shown_ = 0;  ///< seconds left
    Deadline countDown_;
};
