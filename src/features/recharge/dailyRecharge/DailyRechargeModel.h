#pragma once

#include <optional>
#include <string>
#include <vector>

#include "base/Signal.h"
#include "base/Singleton.h"
#include "config/codes/ClaimStatus.h"
#include "proto/activity_recharge.pb.h"
#include "proto/recharge_fangsong.pb.h"
#include "proto/single_pay.pb.h"
#include "proto/today_recharge.pb.h"
#include "ui/model/BaseModel.h"

/// Three recharge rewards and one record that others read: today's recharge gifts "每日累充", the give-away
/// "充值放送", the single-payment rewards "单笔充值", and today's recharge with the recharge-return states.
class DailyRechargeModel : public BaseModel, public Singleton<DailyRechargeModel> {
public:
    /// The states of the rows of these lists.

    void updateDailyRechargeData(const moxproto::m_activity_recharge_info_toc& reply);
    /// Null before the first reply.
    const moxproto::m_activity_recharge_info_toc* getDailyRechargeData() const;
    int64_t getTotalSumPayMoney() const;
    /// Whether some recharge-return reward is not claimed yet.
    bool hasActivityRechargeToClaim() const;

    void updateData(int64_t rechargeGold, std::vector<moxproto::p_recharge_fangsong_entry> list);
    /// Claimable first, then those not reached, then the claimed; each by the diamonds needed.
    const std::vector<moxproto::p_recharge_fangsong_entry>& getRechargeFangSongData() const { return fangsong_; }
    int64_t getHasRechargeGold() const { return fangsongGold_; }
    bool isNotice_fangsong() const;

    void setSingleData(moxproto::m_single_pay_info_toc reply);
    /// Its list sorted as the give-away's, by the payment.
    const moxproto::m_single_pay_info_toc& getSingleData() const { return singleInfo_; }
    void updateSingleData(int64_t id);
    bool isNotice2() const;
    /// The variant of the title and the icon; "1" before the first reply.
    std::string getTitle() const;

    void updateNewDailyData(moxproto::m_today_recharge_act_info_toc reply);
    /// Marks the first gift of that amount claimed.
    void updateNewDailyDataStatus(int64_t payNum);
    /// Null before the first reply.
    const moxproto::m_today_recharge_act_info_toc* getNewDailyeData() const;
    bool isNotice() const;
    /// Every gift is claimed; so is an empty list.
    bool isAllClaimed() const;
    /// The gift to show: the first claimable, else the first not reached; the first gift before any record.
    std::optional<moxproto::p_today_recharge_gift> checkSelect() const;

    Signal<> daily_rechargedata_update;
    Signal<> daily_rechargedata_new_update;
    Signal<> recharge_fangsong_update;
    Signal<> single_payinfo_change;

private:
    std::optional<moxproto::m_activity_recharge_info_toc> dailyRechargeData_;
    std::optional<moxproto::m_today_recharge_act_info_toc> newDailyData_;
    int64_t fangsongGold_ = 0;
    std::vector<moxproto::p_recharge_fangsong_entry> fangsong_;
    moxproto::m_single_pay_info_toc singleInfo_;
};
