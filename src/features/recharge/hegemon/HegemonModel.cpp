/*
 * Stores each contest reply and then emits the matching signal, so a listener that reads the model
 * back finds the new data. Rankings that share a message type are kept by act_id, while the other
 * replies replace the one before. The consecutive-recharge rows are also regrouped by tier, and
 * their states decide whether the contest is on the notice list.
 */
#include "features/recharge/hegemon/HegemonModel.h"

#include <algorithm>

#include "base/Containers.h"

namespace {

constexpr int64_t WINGS = 123;
constexpr int32_t HEGEMON_MODEL_CLAIMABLE = 1;

}  // namespace

void HegemonModel::saveMenus(const moxproto::m_bazhu_act_info_toc& reply) {
    menus_.assign(reply.list().begin(), reply.list().end());
    // Tabs are numbered in this order. Ids that arrive as 1012, 1001, 1005 are kept as 1001, 1005,
    // 1012, and equal ids keep the order of the reply.
    std::ranges::stable_sort(menus_, {}, &moxproto::p_bazhu_menu::act_id);
    menulist_info_change.emit();
}

// The pointer refers into menus_, so it must not be held across the next saveMenus; null means
// that no such contest is listed.
const moxproto::p_bazhu_menu* HegemonModel::getMenuInfo(int64_t actId) const {
    const auto found = std::ranges::find(menus_, actId, &moxproto::p_bazhu_menu::act_id);
    return found == menus_.end() ? nullptr : &*found;
}

void HegemonModel::setGuanmingInfo(const moxproto::m_bazhu_guanming_info_toc& reply) {
    guanming_ = reply;
    guanming_info_change.emit();
}

void HegemonModel::setBipingInfo(const moxproto::m_bazhu_chongzhibipin_info_toc& reply) {
    biping_ = reply;
    biping_info_change.emit();
}

void HegemonModel::setZsInfo(const moxproto::m_bazhu_zhuansheng_info_toc& reply) {
    zs_ = reply;
    zhuansheng_info_change.emit();
}

void HegemonModel::setLianchongInfo(const moxproto::m_bazhu_lianchonghaoli_info_toc& reply) {
    lianchongMenus_.clear();
    lianchong_.clear();
    bool claimable = false;
    for (const auto& row : reply.list()) {
        // A tier is noted before its first row creates the map entry, so each pay value appears
        // once however its rows are scattered.
        if (!lianchong_.contains(row.pay())) lianchongMenus_.push_back(row.pay());
        lianchong_[row.pay()].push_back(row);
        claimable = claimable || row.state() == HEGEMON_MODEL_CLAIMABLE;
    }
    updateRedTips(reply.act_id(), claimable);
    std::ranges::sort(lianchongMenus_);
    lianchong_info_change.emit();
}

// An unknown tier gives an empty list, and the copy stays valid when a later reply clears the map.
std::vector<moxproto::p_bazhu_lianchong> HegemonModel::getLianchongInfo(int64_t pay) const {
    const auto* rows = findIn(lianchong_, pay);
    return rows ? *rows : std::vector<moxproto::p_bazhu_lianchong>{};
}

void HegemonModel::setJinjieInfo(const moxproto::m_bazhu_jinjiebipin_info_toc& reply) {
    jinjie_[reply.act_id()] = reply;
    hegemon_jinjie_info_change.emit();
}

moxproto::m_bazhu_jinjiebipin_info_toc HegemonModel::getJinjieInfo(int64_t actId) const {
    if (const auto* reply = findIn(jinjie_, actId)) return *reply;
    moxproto::m_bazhu_jinjiebipin_info_toc none;
    none.set_act_id(actId);
    none.set_jinjie_type(WINGS);
    return none;
}

void HegemonModel::setBaoshiInfo(const moxproto::m_bazhu_baoshibipin_info_toc& reply) {
    baoshi_[reply.act_id()] = reply;
    hegemon_baoshi_info_change.emit();
}

moxproto::m_bazhu_baoshibipin_info_toc HegemonModel::getBaoshiInfo(int64_t actId) const {
    if (const auto* reply = findIn(baoshi_, actId)) return *reply;
    moxproto::m_bazhu_baoshibipin_info_toc none;
    none.set_act_id(actId);
    return none;
}

void HegemonModel::updateRedTips(int64_t actId, bool claimable) {
    const auto found = std::ranges::find(noticeList_, actId);
    const bool listed = found != noticeList_.end();
    // Being listed already equals being claimable, so nothing changes and no signal goes out. This
    // also keeps an id from being listed twice.
    if (listed == claimable) return;
    if (listed)
        noticeList_.erase(found);
    else
        noticeList_.push_back(actId);
    updata_notice_info.emit();
}

bool HegemonModel::isNoticeType(int64_t actId) const {
    return std::ranges::find(noticeList_, actId) != noticeList_.end();
}
