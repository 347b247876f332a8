/*
 * Holds the client's state of the contests and the rule that sorts an act_id into a kind. Setters
 * take whole replies and announce them through a signal without arguments, so listeners fetch what
 * they need through the getters. The notice list is kept apart from the replies and answers both
 * for a single contest and for all of them together.
 */
#pragma once

#include <map>
#include <optional>
#include <vector>

#include "base/Signal.h"
#include "base/Singleton.h"
#include "proto/bazhu.pb.h"
#include "ui/model/BaseModel.h"

/// The contest kinds, the remainder of an `act_id` by 100.
namespace HegemonKind {
inline constexpr int64_t NAMING = 1, LIANCHONG = 2, RECHARGE = 3, REBIRTH = 4, GEM = 12;
// The hundreds do not matter: 1012 gives 12, the gem contest, and 1005 gives 5, an advancement.
inline constexpr int64_t of(int64_t actId) {
    return actId % 100;
}
// The two ranges leave a gap at 12 because that kind is GEM, which has its own message and its own
// map in the model.
inline constexpr bool isAdvancement(int64_t kind) {
    return (kind >= 5 && kind <= 11) || (kind >= 13 && kind <= 19);
}
}  // namespace HegemonKind

/// The hegemon contest "三国霸主": the contests running, the last reply of each, and which have a reward to claim.
class HegemonModel : public BaseModel, public Singleton<HegemonModel> {
public:
    void saveMenus(const moxproto::m_bazhu_act_info_toc& reply);
    /// By `act_id`.
    const std::vector<moxproto::p_bazhu_menu>& getMenus() const { return menus_; }
    const moxproto::p_bazhu_menu* getMenuInfo(int64_t actId) const;

    void setGuanmingInfo(const moxproto::m_bazhu_guanming_info_toc& reply);
    // Before the first reply this is a default message with an empty list; the reference shows
    // later replies too, since the setter assigns in place.
    const moxproto::m_bazhu_guanming_info_toc& getGuanmingInfo() const { return guanming_; }
    void setBipingInfo(const moxproto::m_bazhu_chongzhibipin_info_toc& reply);
    const moxproto::m_bazhu_chongzhibipin_info_toc& getBipingInfo() const { return biping_; }
    void setZsInfo(const moxproto::m_bazhu_zhuansheng_info_toc& reply);
    const moxproto::m_bazhu_zhuansheng_info_toc& getZsInfo() const { return zs_; }
    void setLianchongInfo(const moxproto::m_bazhu_lianchonghaoli_info_toc& reply);
    /// The tiers, ascending.
    const std::vector<int64_t>& getLianchongMenus() const { return lianchongMenus_; }
    std::vector<moxproto::p_bazhu_lianchong> getLianchongInfo(int64_t pay) const;
    void setJinjieInfo(const moxproto::m_bazhu_jinjiebipin_info_toc& reply);
    /// Wings of stage 0, unranked, for a contest without a reply.
    moxproto::m_bazhu_jinjiebipin_info_toc getJinjieInfo(int64_t actId) const;
    void setBaoshiInfo(const moxproto::m_bazhu_baoshibipin_info_toc& reply);
    // Without a reply the result carries only the act_id asked for, with no rows and a score of
    // zero.
    moxproto::m_bazhu_baoshibipin_info_toc getBaoshiInfo(int64_t actId) const;

    // Adds or removes one contest and emits updata_notice_info only on a real change.
    void updateRedTips(int64_t actId, bool claimable);
    bool isNoticeType(int64_t actId) const;
    bool isNotice() const { return !noticeList_.empty(); }

    Signal<> menulist_info_change, guanming_info_change, biping_info_change, lianchong_info_change,
        zhuansheng_info_change, hegemon_jinjie_info_change, hegemon_baoshi_info_change, updata_notice_info;

private:
    std::vector<moxproto::p_bazhu_menu> menus_;
    moxproto::m_bazhu_guanming_info_toc guanming_;
    moxproto::m_bazhu_chongzhibipin_info_toc biping_;
    moxproto::m_bazhu_zhuansheng_info_toc zs_;
    std::vector<int64_t> lianchongMenus_;
    // Rows by their pay value, in the order of the reply within a tier. Its keys are the values in
    // lianchongMenus_, and both are rebuilt together.
    std::map<int64_t, std::vector<moxproto::p_bazhu_lianchong>> lianchong_;
    std::map<int64_t, moxproto::m_bazhu_jinjiebipin_info_toc> jinjie_;
    std::map<int64_t, moxproto::m_bazhu_baoshibipin_info_toc> baoshi_;
    // The act_ids with something to claim, each at most once; empty means no red dot on the icon.
    std::vector<int64_t> noticeList_;
};
