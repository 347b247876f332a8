#pragma once

#include "game/widgets/hall/EventHall.h"

/// "装备回收": a tab for each recycle kind of today whose view is there, in the order of its `sort`.
class OpenRecycleView : public EventHall {
public:
    explicit OpenRecycleView(const OpenCloseRequest& request);

protected:
    void build() override;
};
