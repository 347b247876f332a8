#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <vector>

#include "base/Signal.h"
#include "base/Singleton.h"
#include "config/codes/ClaimStatus.h"
#include "config/codes/ShieldActKinds.h"
#include "proto/shield_act.pb.h"
#include "ui/model/BaseModel.h"

/// The dragon-shield event "神盾活动": the server's menu of sub-events, the last state of each and the sub-events that
/// have a red dot.
class LongdunActModel : public BaseModel, public Singleton<LongdunActModel> {
public:
    void saveMenuInfo(const moxproto::m_shield_act_list_toc& reply);
    /// The whole menu.
    const std::vector<moxproto::p_shield_act_menu>& getMenuInfo() const { return menus_; }
    /// The first record of that kind, or null when the server did not list it.
    const moxproto::p_shield_act_menu* getMenuInfo(int64_t kind) const;

    void setJingjiInfo(const moxproto::m_shield_act_jingji_info_toc& reply);
    void setLoginInfo(const moxproto::m_shield_act_login_info_toc& reply);
    /// Groups the rows by their tier.
    void setLianchongInfo(const moxproto::m_shield_act_lian_pay_info_toc& reply);
    void setWheelInfo(const moxproto::m_shield_act_dial_info_toc& reply);
    void setAccpayInfo(const moxproto::m_shield_act_acc_pay_info_toc& reply);
    void setShopInfo(const moxproto::m_shield_act_shop_info_toc& reply);

    const std::vector<moxproto::p_shield_act_level>& getJingjiInfo() const { return jingji_; }
    const std::vector<moxproto::p_shield_act_login>& getLoginInfo() const { return login_; }
    /// The tiers in yuan, ascending.
    const std::vector<int64_t>& getLianchongMenus() const { return lianMenus_; }
    /// A tier's rows in the server's order; none for a tier that is not listed.
    std::vector<moxproto::p_shield_act_lian_pay> getLianchongInfo(int64_t rmb) const;
    const std::optional<moxproto::m_shield_act_dial_info_toc>& getWheelInfo() const { return wheel_; }
    const std::optional<moxproto::m_shield_act_acc_pay_info_toc>& getAccpayInfo() const { return accPay_; }
    const std::optional<moxproto::m_shield_act_shop_info_toc>& getShopInfo() const { return shop_; }

    /// The server's push replaces the list of kinds with a dot.
    void setRedTips(const moxproto::m_shield_act_tip_toc& push);
    /// Adds or removes a kind's dot; news only on a change.
    void updateRedTips(int64_t kind, bool shown);
    bool isNoticeType(int64_t kind) const;
    bool isNotice() const { return !noticeList_.empty(); }
    const std::vector<int64_t>& noticeList() const { return noticeList_; }

    /// A dial draw is on its way or being revealed: no other goes out meanwhile.
    bool isrunning = false;

    Signal<> menuChanged, jingjiChanged, loginChanged, lianchongChanged, wheelChanged, accpayChanged, shopChanged,
        noticeChanged;

private:
    std::vector<moxproto::p_shield_act_menu> menus_;
    std::vector<moxproto::p_shield_act_level> jingji_;
    std::vector<moxproto::p_shield_act_login> login_;
    std::vector<int64_t> lianMenus_;
    std::map<int64_t, std::vector<moxproto::p_shield_act_lian_pay>> lianInfo_;
    std::optional<moxproto::m_shield_act_dial_info_toc> wheel_;
    std::optional<moxproto::m_shield_act_acc_pay_info_toc> accPay_;
    std::optional<moxproto::m_shield_act_shop_info_toc> shop_;
    std::vector<int64_t> noticeList_;
};
