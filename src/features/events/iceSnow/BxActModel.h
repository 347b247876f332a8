#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <vector>

#include "base/Signal.h"
#include "base/Singleton.h"
#include "proto/bingxue.pb.h"
#include "ui/model/BaseModel.h"

/// The ice-and-snow celebration "冰雪庆典": its activities, the state of each, and which have a reward to claim.
class BxActModel : public BaseModel, public Singleton<BxActModel> {
public:
    /// The tab kinds, as the server numbers them.
    enum Kind { LOGIN = 1, PAY = 2, WABAO = 3, CROSS_WABAO = 4, LEI_CHONG = 5 };

    void setActList(const moxproto::m_bingxue_all_info_toc& reply);
    /// In ascending `sort`.
    std::vector<moxproto::p_bingxue_act> getActList() const;

    void setLoginInfo(const moxproto::m_bingxue_denglu_info_toc& reply);
    void setPayInfo(const moxproto::m_bingxue_lianchong_info_toc& reply);
    void setWabaoInfo(const moxproto::m_bingxue_wabao_info_toc& reply);
    void setCsWabaoInfo(const moxproto::m_bingxue_kuafuwabao_info_toc& reply);
    /// Its tiers sorted: claimable, not reached, claimed, each by the amount.
    void setLeiChongInfo(moxproto::m_bingxue_recharge_choose_info_toc reply);
    void setRetPointNotice(const moxproto::m_bingxue_red_point_toc& push);

    /// Null for an activity that the server has not told of.
    const moxproto::p_bingxue_login* getLoginInfo(int64_t id) const { return find(login_info_, id); }
    const moxproto::p_bingxue_pay* getPayInfo(int64_t id) const { return find(pay_info_, id); }
    const moxproto::p_bingxue_wabao* getWabaoinInfo(int64_t id) const { return find(wabao_info_, id); }
    const moxproto::p_bingxue_kuafuwabao* getCsWabaoInfo(int64_t id) const { return find(cs_wabao_info_, id); }
    const std::optional<moxproto::m_bingxue_recharge_choose_info_toc>& getLeiChongInfo() const {
        return lei_chong_info_;
    }

    bool isNoticeAct(int64_t id) const;
    bool isNotice() const;

    Signal<> act_list_change, act_login_info_change, act_pay_info_change, act_wabao_info_change,
        act_cs_wabao_info_change, act_leichong_info_change, act_notice_info_change;

private:
    template <class Record>
    static const Record* find(const std::map<int64_t, Record>& records, int64_t id) {
        const auto found = records.find(id);
        return found == records.end() ? nullptr : &found->second;
    }

    std::vector<moxproto::p_bingxue_act> act_list_;
    std::map<int64_t, moxproto::p_bingxue_login> login_info_;
    std::map<int64_t, moxproto::p_bingxue_pay> pay_info_;
    std::map<int64_t, moxproto::p_bingxue_wabao> wabao_info_;
    std::map<int64_t, moxproto::p_bingxue_kuafuwabao> cs_wabao_info_;
    std::optional<moxproto::m_bingxue_recharge_choose_info_toc> lei_chong_info_;
    std::map<int64_t, bool> notice_tbl_;
};
