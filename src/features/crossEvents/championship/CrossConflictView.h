#pragma once

#include "ui/windows/BaseLayer.h"

/// The championship's page in the cross-server hub: the schedule, registration, the way in and the war zone's
/// bracket; it turns in place into the rankings and rewards and back.
class CrossConflictView : public BaseLayer {
public:
    /// The schedule, the buttons and the bracket, asked of the server afresh.
    void showEnterView();
    /// The rankings and rewards, in place of the main view.
    void showRankView();

protected:
    void build() override;

private:
    /// Whether the final is under way: the last bracket had a champion's line.
    bool isround5_ = false;
};
