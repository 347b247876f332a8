#pragma once

#include "runtime/Controller.h"

/// What the recharge panel's tabs report while the panel is closed: the month card's term, which the main screen's
/// reminder reads, the red dots of the icons 月卡 and 历史累充, and those of the fund and the daily rebate, which
/// with the recharge history's make the dot of the head's recharge button. The panel itself, which takes real money, is
/// not part of this client: its icons say "该功能暂未开放".
class RechargeTabsController : public Controller<RechargeTabsController> {
public:
    void init();

private:
    /// A tab's report that only the head's recharge button shows.
    template <class Model, class Reply>
    void keepForTheRechargeButton(const char* request, void (*send)());
};
