#pragma once

#include "runtime/events/EventArgs.h"

/// What the role has recharged has changed: RechargeModel::getRechargeData holds the new totals.
DECLARE_EVENT(PAY_RECHARGE_INFO_CHANGE);
