#pragma once

#include "base/Singleton.h"
#include "proto/recharge_tabs.pb.h"
#include "ui/model/BaseModel.h"

/// The daily rebate (`cfg_tiantianfanli_pay`) as the server last reported it: whether a day's gift waits to be fetched
/// on its tab of the recharge panel.
class DayRebateModel : public BaseModel, public Singleton<DayRebateModel> {
public:
    Field<moxproto::m_day_rebate_info_toc> info;

    /// The head's recharge button carries its red dot.
    bool isNotice() const { return info->reward_num() > 0; }
};
