#pragma once

#include "base/Singleton.h"
#include "config/codes/ActivityDays.h"
#include "proto/accpay.pb.h"
#include "ui/model/BaseModel.h"

/// The cumulative recharge "累计连充": its tiers, each with a row for each of four days and one for all four.
class GrandTotalRechargeModel : public BaseModel, public Singleton<GrandTotalRechargeModel> {
public:
    void setAccpayInfo(const moxproto::m_accpay_info_toc& info) { info_ = info; }
    /// The rows of each tier sorted: claimable, then not yet reached, then claimed, each by day; the row of all four
    /// days last.
    const moxproto::m_accpay_info_toc& getAccpayInfo();
    /// Marks the row claimed; a tier or day that the info does not hold changes nothing.
    void changeAccpayInfo(const moxproto::m_accpay_fetch_toc& reply);
    /// Tiers count from 1.
    bool isNoticeByIndex(int tier) const;
    bool isNotice() const;

private:
    moxproto::m_accpay_info_toc info_;
};
