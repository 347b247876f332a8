#pragma once

#include <map>
#include <vector>

#include "base/Signal.h"
#include "base/Singleton.h"
#include "game/items/ItemConstant.h"
#include "proto/cross_tuangou.pb.h"
#include "ui/model/BaseModel.h"

/// The kinds of group-buy activity.
enum GroupBuyActType : int32_t {
    GROUP_BUY_ACT_SALE = 1,
    GROUP_BUY_ACT_CONSUME = 2,
    GROUP_BUY_ACT_RECHARGE = 3,
};

using GroupBuyActivity = moxproto::p_tuangou_activity;
using GroupBuyGift = moxproto::p_tuangou_gift;
using GroupBuyBuyer = moxproto::p_tuangou_buyer;
using GroupBuyConsumeRow = moxproto::p_tuangou_xiaofei_row;
using GroupBuyRechargeRow = moxproto::p_tuangou_recharge_row;

/// The cross-server group buy "跨服团购": its activities, the gifts of each sale, the spending and recharge rows, and
/// the red dots. Every message is applied as it arrives; nothing is cleared.
class CsGroupBuyModel : public BaseModel, public Singleton<CsGroupBuyModel> {
public:
    /// The voucher that the sales are paid in.
    static constexpr int64_t VOUCHER = ItemId::GROUP_BUY_VOUCHER;

    void setActivityList(const moxproto::m_cross_tuangou_activity_info_toc& message);
    void setGiftInfo(const moxproto::m_cross_tuangou_gift_info_toc& message);
    /// Replaces the first gift of its activity with the same id; nothing if the activity's list is not held.
    void updateGiftInfo(const moxproto::m_cross_tuangou_gift_item_info_toc& message);
    void setXiaoFeiInfo(const moxproto::m_cross_tuangou_xiaofei_info_toc& message);
    void setRechargeInfo(const moxproto::m_cross_tuangou_recharge_fangsong_info_toc& message);

    const std::vector<GroupBuyActivity>& getActivityList() const { return act_list_; }
    const GroupBuyActivity* getActivityInfo(int64_t actId) const;
    const std::vector<GroupBuyGift>* getGiftInfo(int64_t actId) const;
    const moxproto::m_cross_tuangou_xiaofei_info_toc& getXiaoFeiInfo() const { return xf_info_; }
    const std::vector<GroupBuyRechargeRow>& getRechargeInfo() const { return recharge_list_; }

    /// A spending row is claimable.
    bool isNoticeXf() const;
    /// A qualifying recharge is not yet claimed, whatever the row's limit.
    bool isNoticeRecharge() const;
    bool isNotice() const { return isNoticeXf() || isNoticeRecharge(); }

    Signal<> act_list_change;
    Signal<> act_gift_info_change;
    Signal<> act_gift_one_info_change;
    Signal<> act_xiaofei_info_change;
    Signal<> act_recharge_info_change;
    /// After every spending or recharge message: the red dots may have changed.
    Signal<> updata_notice_info;

private:
    std::vector<GroupBuyActivity> act_list_;
    std::map<int64_t, GroupBuyActivity> act_list_tbl_;
    std::map<int64_t, std::vector<GroupBuyGift>> gift_list_;
    moxproto::m_cross_tuangou_xiaofei_info_toc xf_info_;
    std::vector<GroupBuyRechargeRow> recharge_list_;
};
