#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <set>

#include "base/Signal.h"
#include "base/Singleton.h"
#include "proto/hefu_double_pay.pb.h"
#include "proto/wonderful.pb.h"
#include "ui/model/BaseModel.h"

/// The carnival "精彩狂欢": its open activities, their reward rows and sale, the news badges, and which recharge tiers
/// still count double, for the recharge panel.
class CarnivalModel : public BaseModel, public Singleton<CarnivalModel> {
public:
    /// The activities, as the server numbers them.
    enum Type { TYPE_1 = 1, TYPE_2 = 2, TYPE_3 = 3, TYPE_4 = 4 };

    /// While the carnival's main-screen icon is on.
    static bool isInState();

    void setOpenActList(const moxproto::m_wonderful_activity_info_toc& reply);
    /// The open activities, by type.
    const std::map<int64_t, moxproto::p_wonderful_act>& getOpenActInfo() const { return act_list_; }
    const moxproto::p_wonderful_act* getOpenActInfoByType(int64_t type) const;

    void setDoubleRechargeInfo(const moxproto::m_wonderful_double_info_toc& reply);
    /// Says nothing when there was nothing to clear.
    void clearDoubleRechargeInfo();
    /// Tier to whether its double is still to be had.
    const std::map<int64_t, bool>& getDoubleRechargeInfo() const { return double_recharge_info_; }

    void setTotalRechargeInfo(const moxproto::m_wonderful_recharge_info_toc& reply);
    void updateTotalRechargeInfo(int64_t id);
    const moxproto::m_wonderful_recharge_info_toc& getTotalRechargeInfo() const { return total_recharge_info_; }
    void setDailyRechargeInfo(const moxproto::m_wonderful_consume_info_toc& reply);
    void updateDailyRechargeInfo(int64_t id);
    const moxproto::m_wonderful_consume_info_toc& getDailyRechargeInfo() const { return daily_recharge_info_; }
    void setLimitBuyInfo(const moxproto::m_wonderful_sell_info_toc& reply);
    void updateLimitBuyInfo(const moxproto::m_wonderful_sell_buy_toc& reply);
    const moxproto::m_wonderful_sell_info_toc& getLimitBuyInfo() const { return limit_buy_info_; }

    void updateNInfo(const moxproto::m_wonderful_show_n_toc& push);
    bool getNInfoByType(int64_t type) const { return N_info_.contains(type); }
    bool isNotice() const { return !N_info_.empty(); }

    void setDoubleList(const moxproto::m_hefu_double_pay_info_toc& reply);
    /// Whether the merged server doubles this tier.
    bool getDoubleList(int64_t key) const;

    Signal<> act_list_change, double_recharge_info_change, total_recharge_info_change, daily_recharge_info_change,
        limit_buy_info_change, n_info_change;

private:
    std::map<int64_t, moxproto::p_wonderful_act> act_list_;
    std::map<int64_t, bool> double_recharge_info_;
    moxproto::m_wonderful_recharge_info_toc total_recharge_info_;
    moxproto::m_wonderful_consume_info_toc daily_recharge_info_;
    moxproto::m_wonderful_sell_info_toc limit_buy_info_;
    std::set<int64_t> N_info_;
    std::set<int64_t> doubleList_;
};
