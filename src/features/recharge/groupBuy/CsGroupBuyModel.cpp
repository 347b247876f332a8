/*
 * Stores the group buy's state and signals its listeners. Data is written before the signal goes
 * out, so a listener that reads the model sees the new state. Activities, spending and recharge
 * rows are replaced whole; gifts are held per activity and can also be replaced one at a time.
 */
#include "features/recharge/groupBuy/CsGroupBuyModel.h"

#include <algorithm>

void CsGroupBuyModel::setActivityList(const moxproto::m_cross_tuangou_activity_info_toc& message) {
    act_list_.assign(message.act_list().begin(), message.act_list().end());
    // Clearing drops activities that the new list no longer has; it also invalidates pointers that
    // getActivityInfo() returned earlier.
    act_list_tbl_.clear();
    for (const auto& activity : act_list_) act_list_tbl_[activity.act_id()] = activity;
    act_list_change.emit();
}

const GroupBuyActivity* CsGroupBuyModel::getActivityInfo(int64_t actId) const {
    const auto found = act_list_tbl_.find(actId);
    return found == act_list_tbl_.end() ? nullptr : &found->second;
}

void CsGroupBuyModel::setGiftInfo(const moxproto::m_cross_tuangou_gift_info_toc& message) {
    // An empty list still creates an entry, so getGiftInfo() then returns an empty vector; null
    // means that no list has come for the activity.
    gift_list_[message.act_id()].assign(message.gift_list().begin(), message.gift_list().end());
    act_gift_info_change.emit();
}

void CsGroupBuyModel::updateGiftInfo(const moxproto::m_cross_tuangou_gift_item_info_toc& message) {
    const GroupBuyGift& gift = message.gift();
    const auto list = gift_list_.find(gift.act_id());
    // Leaves before the signal, as there is no list to change.
    if (list == gift_list_.end()) return;
    const auto held = std::ranges::find(list->second, gift.gift_id(), &GroupBuyGift::gift_id);
    if (held != list->second.end()) *held = gift;
    act_gift_one_info_change.emit();
}

const std::vector<GroupBuyGift>* CsGroupBuyModel::getGiftInfo(int64_t actId) const {
    const auto found = gift_list_.find(actId);
    return found == gift_list_.end() ? nullptr : &found->second;
}

void CsGroupBuyModel::setXiaoFeiInfo(const moxproto::m_cross_tuangou_xiaofei_info_toc& message) {
    xf_info_ = message;
    act_xiaofei_info_change.emit();
    updata_notice_info.emit();
}

void CsGroupBuyModel::setRechargeInfo(const moxproto::m_cross_tuangou_recharge_fangsong_info_toc& message) {
    recharge_list_.assign(message.list().begin(), message.list().end());
    act_recharge_info_change.emit();
    updata_notice_info.emit();
}

bool CsGroupBuyModel::isNoticeXf() const {
    return std::ranges::any_of(xf_info_.list(), [](const GroupBuyConsumeRow& row) { return row.state() == 1; });
}

bool CsGroupBuyModel::isNoticeRecharge() const {
    // With 3 paid and 1 fetched the dot shows; at 3 and 3 the row no longer asks for it.
    return std::ranges::any_of(recharge_list_,
                               [](const GroupBuyRechargeRow& row) { return row.num_fetch() < row.num_pay(); });
}
