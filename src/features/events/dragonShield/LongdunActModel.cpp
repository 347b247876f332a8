/*
 * Keeps the latest server reply for each sub-event and passes the news on through signals. A
 * sub-event's setter stores the reply, works out from it whether the kind deserves a red dot, and
 * emits its own signal last, so that a page redraws from the new state. The dots share one list,
 * noticeList_: the server's push replaces it whole, and the setters then correct it one kind at a
 * time.
 */
#include "features/events/dragonShield/LongdunActModel.h"

#include <algorithm>

namespace {

// An empty list gives false, so a reply without rows takes the kind's dot away.
template <class Rows>
bool anyClaimable(const Rows& rows) {
    return std::ranges::any_of(rows, [](const auto& row) { return row.state() == CLAIM_CLAIMABLE; });
}

}  // namespace

void LongdunActModel::saveMenuInfo(const moxproto::m_shield_act_list_toc& reply) {
    menus_.assign(reply.list().begin(), reply.list().end());
    menuChanged.emit();
}

// The pointer leads into menus_ and holds until the next saveMenuInfo().
const moxproto::p_shield_act_menu* LongdunActModel::getMenuInfo(int64_t kind) const {
    const auto found = std::ranges::find(menus_, kind, &moxproto::p_shield_act_menu::type);
    return found == menus_.end() ? nullptr : &*found;
}

void LongdunActModel::setJingjiInfo(const moxproto::m_shield_act_jingji_info_toc& reply) {
    jingji_.assign(reply.list().begin(), reply.list().end());
    updateRedTips(SHIELD_MENU_JINGJI, anyClaimable(jingji_));
    jingjiChanged.emit();
}

void LongdunActModel::setLoginInfo(const moxproto::m_shield_act_login_info_toc& reply) {
    login_.assign(reply.list().begin(), reply.list().end());
    updateRedTips(SHIELD_MENU_LOGIN, anyClaimable(login_));
    loginChanged.emit();
}

void LongdunActModel::setLianchongInfo(const moxproto::m_shield_act_lian_pay_info_toc& reply) {
    lianMenus_.clear();
    lianInfo_.clear();
    for (const auto& row : reply.list()) {
        // An empty tier marks the first row of its price, so a price enters lianMenus_ once: rows
        // of 300, 100, 300 give 300, 100 here and 100, 300 after the sort.
        auto& tier = lianInfo_[row.rmb()];
        if (tier.empty()) lianMenus_.push_back(row.rmb());
        tier.push_back(row);
    }
    updateRedTips(SHIELD_MENU_LIAN_PAY, anyClaimable(reply.list()));
    std::ranges::sort(lianMenus_);
    lianchongChanged.emit();
}

std::vector<moxproto::p_shield_act_lian_pay> LongdunActModel::getLianchongInfo(int64_t rmb) const {
    const auto found = lianInfo_.find(rmb);
    return found == lianInfo_.end() ? std::vector<moxproto::p_shield_act_lian_pay>{} : found->second;
}

void LongdunActModel::setWheelInfo(const moxproto::m_shield_act_dial_info_toc& reply) {
    wheel_ = reply;
    // The dot stands while draws are left: 3 in all with 1 used leaves 2.
    updateRedTips(SHIELD_MENU_DIAL, reply.total_num() - reply.cur_num() > 0);
    wheelChanged.emit();
}

void LongdunActModel::setAccpayInfo(const moxproto::m_shield_act_acc_pay_info_toc& reply) {
    accPay_ = reply;
    updateRedTips(SHIELD_MENU_ACC_PAY, anyClaimable(reply.list()));
    accpayChanged.emit();
}

void LongdunActModel::setShopInfo(const moxproto::m_shield_act_shop_info_toc& reply) {
    shop_ = reply;
    // Unmet and claimable both keep the dot; the pack loses it once it is claimed.
    updateRedTips(SHIELD_MENU_SHOP, reply.state() != CLAIM_CLAIMED);
    shopChanged.emit();
}

void LongdunActModel::setRedTips(const moxproto::m_shield_act_tip_toc& push) {
    noticeList_.assign(push.type_list().begin(), push.type_list().end());
    noticeChanged.emit();
    notifyChanged();
}

void LongdunActModel::updateRedTips(int64_t kind, bool shown) {
    const auto found = std::ranges::find(noticeList_, kind);
    if (found != noticeList_.end()) {
        if (shown) return;
        noticeList_.erase(found);
    } else {
        if (!shown) return;
        noticeList_.push_back(kind);
    }
    noticeChanged.emit();
    notifyChanged();
}

bool LongdunActModel::isNoticeType(int64_t kind) const {
    return std::ranges::find(noticeList_, kind) != noticeList_.end();
}
