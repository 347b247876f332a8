#pragma once

#include <cstdint>

#include "base/Singleton.h"
#include "proto/recharge_tabs.pb.h"
#include "ui/model/BaseModel.h"

/// The month card as the server last reported it: when the card held runs out, and whether its gifts wait on the
/// month-card tab of the recharge panel. Which card is held is a role attribute (`myRole().month_vip_level()`).
class YueKaModel : public BaseModel, public Singleton<YueKaModel> {
public:
    Field<moxproto::m_month_card_info_toc> info;

    /// When the card runs out, in server seconds; 0 without a card or before the server has told.
    int64_t getYueKaTime() const { return info->end_time(); }
    /// The month-card icon carries its red dot.
    bool isNotice() const { return info->reward_num() > 0; }
};
