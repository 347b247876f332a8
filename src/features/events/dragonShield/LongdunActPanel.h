#pragma once

#include "game/widgets/hall/EventHall.h"

/// The panel "神盾活动": a tab for each sub-event that the server lists, in its order, and the sub-event's page. It
/// always opens on the first, builds its tabs from the first menu that comes, and closes once the event's icon goes
/// off.
class LongdunActPanel : public EventHall {
public:
    explicit LongdunActPanel(const OpenCloseRequest& request);

protected:
    void build() override;
    void onExit() override;

private:
    void redraw();

    bool built_ = false;
};
