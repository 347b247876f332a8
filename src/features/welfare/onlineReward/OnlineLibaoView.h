#pragma once

#include "ui/windows/BaseLayer.h"
#include "ui/windows/BasePanel.h"

class ClaimList;

/// The online-gifts tab of the welfare hall: a row for each reward of today's online time, and a clock of that time.
class OnlineLibaoView : public BaseLayer {
public:
    OnlineLibaoView() : BaseLayer({.layout = "OnlineLibaoView"}) {}

protected:
    void build() override;

private:
    void refresh();
    void showOnlineTime();

    Handle<ClaimList> list_;
    /// The server's clock when the last reply came.
    int64_t repliedAt_ = 0;
};

/// The online gifts in a window of their own.
class OnlineLibaoPanel : public BasePanel {
public:
    OnlineLibaoPanel() : BasePanel({.style = 2, .size = {766, 600}}) {}

protected:
    void build() override;
};
