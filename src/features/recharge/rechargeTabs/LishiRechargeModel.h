#pragma once

#include <cstdint>

#include "base/Singleton.h"
#include "proto/recharge_tabs.pb.h"
#include "ui/model/BaseModel.h"

/// The rewards of the role's lifetime recharge, as the server last reported them; they are fetched on the
/// recharge-history tab of the recharge panel.
class LishiRechargeModel : public BaseModel, public Singleton<LishiRechargeModel> {
public:
    Field<moxproto::m_lishi_recharge_info_toc> info;

    /// The recharge-history icon and the head's recharge button carry their red dot.
    bool isNotice() const { return info->reward_num() > 0; }
};
