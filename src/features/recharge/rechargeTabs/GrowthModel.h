#pragma once

#include "base/Singleton.h"
#include "proto/recharge_tabs.pb.h"
#include "ui/model/BaseModel.h"

/// The investment plan and the growth fund (`growth_fund`) as the server last reported them: which the role has
/// invested in, and whether a return is due; the returns are fetched on the fund tab of the recharge panel.
class GrowthModel : public BaseModel, public Singleton<GrowthModel> {
public:
    Field<moxproto::m_growth_fund_info_toc> info;

    /// The head's recharge button carries its red dot.
    bool isNotice() const { return info->reward_num() > 0; }
};
