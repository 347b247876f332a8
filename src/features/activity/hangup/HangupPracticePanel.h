#pragma once

#include "features/quests/idleExp/IdleExpEvents.h"
#include "runtime/time/Deadline.h"
#include "ui/windows/BasePanel.h"

/// The idle practice: the time of practice left and the stored experience, counted on second by second from the idle
/// state that the quests report, and the way to claim it.
class HangupPracticePanel : public BasePanel {
public:
    HangupPracticePanel() : BasePanel({.style = 2}) {}

    /// The offline practice time.
    void updateOfflineView(int64_t seconds);

protected:
    void build() override;

private:
    void startCount(const IdleState& state);
    /// Runs the count down to `left` seconds; false once it has stopped.
    bool countTo(int64_t left);
    void show();

    Deadline count_;
    int64_t remaining_ = 0;
    int64_t exp_ = 0;
};
