#pragma once

#include "game/widgets/hall/EventHall.h"

/// The window "欢度节日": a tab for each running sub-activity, in ascending `val1`, and the sub-activity's page. It
/// asks for the running sub-activities each time it opens and closes once the event's icon goes off.
class HolidayCheerPanel : public EventHall {
public:
    explicit HolidayCheerPanel(const OpenCloseRequest& request);
    /// What the page of the tab that the request opens draws (the first where it names none, or one that does not
    /// run), of the sub-activities that the model knows to run: named ahead, so that the backdrop of that page is
    /// decoded with the atlas's small pictures.
    static std::vector<std::string> firstPagePictures(const OpenCloseRequest& request);

protected:
    void build() override;

private:
    void createTableView();

    int selectIndex_;
    bool built_ = false;
};
