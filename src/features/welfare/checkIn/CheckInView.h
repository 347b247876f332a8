#pragma once

#include "ui/windows/BasePanel.h"

class TabBar;

/// The month calendar of the check-in: this month's days with the signed ones marked, the cumulative rewards by the
/// number of sign-ins, and the buttons to sign today in and to claim the next reward.
class CheckInView : public BasePanel {
public:
    CheckInView();

protected:
    void build() override;
    void onCloseClickedHandler() override;

private:
    void createCanlendar();
    void changeTab(int index);
    void updateView();

    Handle<TabBar> tabs_;
};
