#pragma once

#include "game/widgets/hall/EventHall.h"

struct OpenServerActNews;

/// "开服活动": a tab for each activity kind that runs today, each with a red dot while it has something to claim.
class OpenServerActView : public EventHall {
public:
    explicit OpenServerActView(const OpenCloseRequest& request);

protected:
    void build() override;

private:
    /// Once everything is claimed, the shown tab's next state brings a hand that points at the close button, once.
    void pointAtCloseOnceAllClaimed(const OpenServerActNews& news);

    /// The kinds of the tabs, fixed while the panel is open.
    std::vector<int64_t> tabTypes_;
    bool hadNotices_ = false;
    bool pointedAtClose_ = false;
};

/// Whether the tab of that kind wears a red dot.
bool isTabRewardable(int64_t type);
