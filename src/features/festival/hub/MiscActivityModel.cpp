/*
 * Keeps the announced activities in three linked stores: the sorted list, the open flags and the
 * red points. A reply about a single activity usually works out its dot first, passes it through
 * updateRedPointData, and then emits its own signal. That path writes the dot to the table, copies
 * it to the list entry if the activity is open, and announces the list if asked. A new list from
 * the server rebuilds all three stores, so dots set earlier are lost until the list or a later
 * reply sets them again.
 */
#include "features/festival/hub/MiscActivityModel.h"

#include <algorithm>

#include "features/inventory/exchange/ExchangeShopModel.h"
#include "features/mainScreen/MainUIEvents.h"
#include "features/mainScreen/skillBar/SkillBarEvents.h"
#include "runtime/events/Dispatcher.h"
#include "runtime/state/GameGlobal.h"

namespace {

/// The main screen's floor of activity icons on which the hub stands.
constexpr int HUB_ICON_FLOOR = 3;

template <class Rows, class Fn>
bool miscActivityModelAnyOf(const Rows& rows, Fn claimable) {
    return std::ranges::any_of(rows, claimable);
}

// State 1 means ready to claim; setChengJiu writes 2 once a reward is fetched, which takes the row
// out of this test.
constexpr auto IS_CLAIMABLE = [](const auto& row) { return row.state() == 1; };

}  // namespace

bool MiscActivityModel::holdsExchangeItem() {
    return ExchangeShopModel::getInstance().isHaveActivityExchangeItem();
}

void MiscActivityModel::setOpenActList(std::vector<Activity> list) {
    act_list_ = std::move(list);
    act_status_list_.clear();
    // The old dots must go before the loop: an equal old value would make updateRedPointData
    // return early and leave the new list entry without its update.
    red_point_tbl_.clear();
    // Activities with equal sort stay in the order the server sent.
    std::ranges::stable_sort(act_list_, {}, &Activity::sort);
    const int64_t now = gameGlobal().serverTime;
    for (Activity& activity : act_list_) {
        // With an end_time of 1000000, closing is 1086400: at 1086399 the activity is still open,
        // at 1086400 it is closed and loses its dot.
        const int64_t closing = activity.end_time() + GRACE_SECONDS;
        if (closing <= now) activity.set_is_reward(false);
        // The flag must be set before the dot, because updateOpenActList changes only entries that
        // isActOpened reports as open.
        act_status_list_[activity.id()] = now < closing;
        // These two take their dot from the exchange items the player holds, not from the server's
        // is_reward. Every dot in the loop is set quietly, so the list is announced once, after it
        // is complete.
        if (activity.id() == holiday::FLOWERS || activity.id() == holiday::EXCHANGE) {
            updateRedPointData(activity.id(), holdsExchangeItem(), false);
        } else {
            updateRedPointData(activity.id(), activity.is_reward(), false);
        }
    }
    announceList();
}

void MiscActivityModel::announceList() const {
    miscActivity.emit();
    dispatchEvent<EventType::REQUEST_MODIFY_MAINUI_ICON>({.floor = HUB_ICON_FLOOR});
}

std::optional<bool> MiscActivityModel::isActOpened(int64_t id) const {
    const bool* open = findIn(act_status_list_, id);
    return open ? std::optional(*open) : std::nullopt;
}

std::optional<bool> MiscActivityModel::isRedPoint(int64_t id) const {
    const bool* dot = findIn(red_point_tbl_, id);
    return dot ? std::optional(*dot) : std::nullopt;
}

void MiscActivityModel::updateRedPointData(int64_t id, bool flag, bool notify) {
    const bool* known = findIn(red_point_tbl_, id);
    // An unchanged dot causes no announcement. An id not yet in the table always goes on, even
    // with false.
    if (known && *known == flag) return;
    red_point_tbl_[id] = flag;
    updateOpenActList(id, flag, notify);
}

void MiscActivityModel::updateOpenActList(int64_t id, bool flag, bool notify) {
    // A closed or unknown id stops here: its list entry is not touched and nothing is announced.
    if (!isActOpened(id).value_or(false)) return;
    const auto found = std::ranges::find(act_list_, id, &Activity::id);
    if (found != act_list_.end()) found->set_is_reward(flag);
    if (notify) announceList();
}

bool MiscActivityModel::isNotice() {
    if (holdsExchangeItem()) return true;
    // Without an exchange item the two dots that depend on it are cleared. notify stays false
    // because the icon asks for its dot through this method, and an announcement would set off
    // another icon refresh from within it.
    updateRedPointData(holiday::FLOWERS, false, false);
    updateRedPointData(holiday::EXCHANGE, false, false);
    return std::ranges::any_of(red_point_tbl_, [](const auto& entry) { return entry.second; });
}

void MiscActivityModel::setRechargeRebate(const moxproto::m_jieri_recharge_toc& reply) {
    updateRedPointData(holiday::RECHARGE_REBATE, miscActivityModelAnyOf(reply.list(), IS_CLAIMABLE), true);
    recharge_rebate.emit(reply);
}

void MiscActivityModel::setQueQiaoHuiInfo(const moxproto::m_jieri_qifu_info_toc& reply) {
    queqiaohuiInfo_ = reply;
    // The dot needs an unclaimed reward and enough prayers: with a target of 10, a time of 9 gives
    // none and 10 gives one.
    updateRedPointData(holiday::PRAYER, !reply.is_reward() && reply.time() >= reply.target(), true);
    que_qiao_hui_info.emit(queqiaohuiInfo_.reward_list());
}

void MiscActivityModel::updateQueQiaoHuiInfo(const moxproto::m_jieri_qifu_toc& reply) {
    // Only these three values change; the reward list stays from the last full info reply and is
    // emitted again as it was.
    queqiaohuiInfo_.set_is_reward(reply.is_reward());
    queqiaohuiInfo_.set_target(reply.target());
    queqiaohuiInfo_.set_time(reply.time());
    updateRedPointData(holiday::PRAYER, !reply.is_reward() && reply.time() >= reply.target(), true);
    que_qiao_hui_info.emit(queqiaohuiInfo_.reward_list());
}

void MiscActivityModel::setKillBigBossInfo(const moxproto::m_jieri_dkwm_info_toc& reply) {
    // An enter_time of 1 clears the dot; any other value sets it.
    updateRedPointData(holiday::BIG_BOSS, reply.enter_time() != 1, true);
    kill_big_boss_info.emit(reply);
}

void MiscActivityModel::setDengluInfo(const moxproto::m_jieri_denglu_info_toc& reply) {
    updateRedPointData(holiday::LOGIN, miscActivityModelAnyOf(reply.list(), IS_CLAIMABLE), true);
    denglu_info.emit(reply);
}

void MiscActivityModel::setDacanInfo(const moxproto::m_jieri_jidc_info_toc& reply) {
    chengjiuInfo_.assign(reply.chengjiu_state_list().begin(), reply.chengjiu_state_list().end());
    updateRedPointData(holiday::FEAST, miscActivityModelAnyOf(chengjiuInfo_, IS_CLAIMABLE), true);
    dacan_info.emit(reply);
}

void MiscActivityModel::setChengJiu(int64_t achievementId) {
    for (auto& achievement : chengjiuInfo_) {
        // An id that matches no row changes nothing. The dot is then worked out over all rows, so
        // it stays while another achievement is still at 1.
        if (achievement.id() == achievementId) achievement.set_state(2);
    }
    updateRedPointData(holiday::FEAST, miscActivityModelAnyOf(chengjiuInfo_, IS_CLAIMABLE), true);
    chengjiu_fetch.emit();
}

void MiscActivityModel::setMakeSnowmanData(const moxproto::m_jieri_duixueren_info_toc& reply) {
    const bool claimable =
        miscActivityModelAnyOf(reply.status_list(), [](const auto& stage) { return stage.val() == 1; });
    updateRedPointData(holiday::SNOWMAN, claimable, true);
    make_snowman_list.emit(reply);
}

void MiscActivityModel::setLianChongInfo(const moxproto::m_jieri_lianchonghaoli_info_toc& reply) {
    lian_chong_info_.clear();
    tabBar_.clear();
    for (const LianChong& entry : reply.list()) {
        // The test must come before the next line, which creates the pay level. Entries for pay
        // 100 day 1, 100 day 2 and 50 day 1 give the tabs 100, 50, sorted below to 50, 100. A
        // repeated pay and day keeps the later entry.
        if (!lian_chong_info_.contains(entry.pay())) tabBar_.push_back(entry.pay());
        lian_chong_info_[entry.pay()].insert_or_assign(entry.day(), entry);
    }
    std::ranges::sort(tabBar_);
    updateRedPointData(holiday::LIAN_CHONG, miscActivityModelAnyOf(reply.list(), IS_CLAIMABLE), true);
    lianchong_info.emit();
}

void MiscActivityModel::setXunBaoInfo(const moxproto::m_jieri_xunbao_info_toc& reply) {
    xunBaoInfo_ = reply;
    // The signal carries no data, so the record is stored first and listeners read it through
    // getXunBaoInfo.
    xunbao_data_update.emit();
}

void MiscActivityModel::setBombItems(const moxproto::m_jieri_nianshou_info_toc& reply) {
    // The new items replace the old ones entirely before the event goes out, so a listener that
    // reads them at once gets the new list.
    bomb_item_list_.assign(reply.item_list().begin(), reply.item_list().end());
    dispatchEvent<EventType::BOMB_ITEM_CHAMGE>();
}
