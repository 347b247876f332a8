#pragma once

#include "game/widgets/hall/EventHall.h"

/// The window "欢度节日": a tab for each running sub-activity, in ascending `val1`, and the sub-activity's page. It
/// asks for the running sub-activities each time it opens and closes once the event's icon goes off.
class HolidayCheerPanel : public EventHall {
public:
    explicit HolidayCheerPanel(const OpenCloseRequest& request);

protected:
    void build() override;

private:
    void createTableView();

    int selectIndex_;
    bool built_ = false;
};
