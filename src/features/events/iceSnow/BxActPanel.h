#pragma once

#include "game/widgets/hall/EventHall.h"

/// The panel "冰雪庆典": a tab for each running activity, in the server's order of `sort`, and the activity's page.
/// It closes once the event's icon goes off.
class BxActPanel : public EventHall {
public:
    explicit BxActPanel(const OpenCloseRequest& request);

protected:
    void build() override;

private:
    void updateTable();

    int defaultIndex_;
    bool built_ = false;
};
