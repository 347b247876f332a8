#pragma once

#include "game/widgets/hall/EventHall.h"

/// The carnival's window "精彩狂欢": a tab for each open activity, whose page shows the time left, the period, the
/// rules and the activity.
class CarnivalView : public EventHall {
public:
    CarnivalView();

protected:
    void build() override;

private:
    void updateMenu();
};
