#pragma once

#include "runtime/Controller.h"

/// What the recharge panel's month-card and recharge-history tabs report while the panel is closed: the month card's
/// term, which the main screen's reminder reads, and the red dots of the icons 月卡 and 历史累充 and of the head's
/// recharge button. The panel itself, which takes real money, is not part of this client: its icons say
/// "该功能暂未开放".
class RechargeTabsController : public Controller<RechargeTabsController> {
public:
    void init();
};
