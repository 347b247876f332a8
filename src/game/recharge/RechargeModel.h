#pragma once

#include "base/Singleton.h"
#include "game/recharge/RechargeEvents.h"
#include "proto/recharge.pb.h"
#include "ui/model/BaseModel.h"

/// What the role has recharged, as the server counts it: in all and today, in diamonds and in yuan. The month card
/// that the role holds is a role attribute (`myRole().month_vip_level()`), the VIP levels too.
class RechargeModel : public BaseModel, public Singleton<RechargeModel> {
public:
    /// All zero until the server has told.
    const moxproto::p_recharge_info& getRechargeData() const { return info_; }
    /// Raises PAY_RECHARGE_INFO_CHANGE when a total differs.
    void setRechargeData(const moxproto::p_recharge_info& info);

private:
    moxproto::p_recharge_info info_;
};
