#pragma once

#include "ui/windows/BasePanel.h"

/// A statue's panel: the five leaders, the figure of the chosen one, and the way to the next continent.
class NpcLeaderView : public BasePanel {
public:
    /// The request's `npcid` is the statue.
    explicit NpcLeaderView(const OpenCloseRequest& request);

protected:
    void build() override;

private:
    void placeTravel();
    void placeSeatButtons();
    void select(int64_t seat);
    void updateContent(int64_t seat);

    int64_t npcId_;
    int64_t selectedSeat_ = 0;
};
