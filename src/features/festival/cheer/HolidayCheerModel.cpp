/*
 * Keeps the latest record of each sub-activity and answers from it what can be paid and whether a
 * notice is due. The controller passes server replies to the setters, which store first and emit
 * afterwards, so that listeners read the new record. The setters built on keepFirst take only the
 * first entry of a reply's list. The notice checks work from the records, the bag and the role's
 * gold afresh at each call, and no result is cached.
 */
#include "features/festival/cheer/HolidayCheerModel.h"
#include "features/festival/cheer/ServerCells.h"

#include <algorithm>

#include "base/Containers.h"
#include "game/items/BagModel.h"
#include "game/role/RoleModel.h"
#include "game/util/Rewards.h"

namespace {

using moxproto::m_jieri2_all_info_act_toc;
using moxproto::m_jieri2_daily_gift_info_toc;
using moxproto::m_jieri2_danbi_info_toc;
using moxproto::m_jieri2_denglu_info_toc;
using moxproto::m_jieri2_info_toc;
using moxproto::m_jieri2_nianshou_info_toc;
using moxproto::m_jieri2_treasure_info_toc;
using moxproto::m_jieri2_yanhua_info_toc;
using moxproto::m_jieri2_zhihuan_info_toc;
using moxproto::p_jieri2_yanhua;
using moxproto::p_jieri2_yanhua_row;

/// The kinds of a deduction cell.
enum Deduction { BOUND_GOLD = 1, GOLD = 2, ANY_GOLD = 3, ITEM = 4 };
// The last_times value for no limit, equal to FireworksCelebrationView::UNLIMITED.
constexpr int UNLIMITED = -1;

template <class Rows, class Test>
bool holidayCheerModelAnyOf(const Rows& rows, Test test) {
    return std::ranges::any_of(rows, test);
}

}  // namespace

template <class Record, class Reply>
bool HolidayCheerModel::keepFirst(std::optional<Record>& field, const Reply& reply, Signal<>& news) {
    // An empty list leaves the old record in place and emits nothing.
    if (reply.list().empty()) return false;
    field = reply.list(0);
    news.emit();
    return true;
}

void HolidayCheerModel::setActiveTags(const m_jieri2_all_info_act_toc& reply) {
    // Unlike the single records, the tags are replaced whole, so an empty list clears them.
    activeTagsInfo_.assign(reply.act_list().begin(), reply.act_list().end());
    activeTags_update.emit();
}

void HolidayCheerModel::setDoubleGoldInfo(const m_jieri2_info_toc& reply) {
    keepFirst(doubleGoldInfo_, reply, HolidayCheerInfo_update);
}

void HolidayCheerModel::setLoginGiftInfo(const m_jieri2_denglu_info_toc& reply) {
    keepFirst(loginGiftInfo_, reply, HolidayCheerInfo_update);
}

void HolidayCheerModel::setRareTreasuresInfo(const m_jieri2_treasure_info_toc& reply) {
    // This record and the hunt's are announced on HolidayCheerInfo_Request, so watchers of
    // HolidayCheerInfo_update, such as the icon's refresh, do not run for them; isNotice reads
    // neither record.
    keepFirst(rareTreasuresInfo_, reply, HolidayCheerInfo_Request);
}

void HolidayCheerModel::setDailyPurchaseInfo(const m_jieri2_daily_gift_info_toc& reply) {
    keepFirst(dailyPurchaseInfo_, reply, HolidayCheerInfo_update);
}

void HolidayCheerModel::setSingleRefillInfo(const m_jieri2_danbi_info_toc& reply) {
    keepFirst(singleRefillInfo_, reply, HolidayCheerInfo_update);
}

void HolidayCheerModel::setValueReplacementInfo(const m_jieri2_zhihuan_info_toc& reply) {
    keepFirst(valueReplacementInfo_, reply, HolidayCheerInfo_update);
}

void HolidayCheerModel::setFireworksCelebrationInfo(const m_jieri2_yanhua_info_toc& reply) {
    if (reply.list().empty()) return;
    // keepFirst would store and emit with the rows unsorted, so this setter sorts a copy first;
    // rows with equal sort keep the server's order.
    p_jieri2_yanhua record = reply.list(0);
    std::ranges::stable_sort(*record.mutable_data_list(), {}, &p_jieri2_yanhua_row::sort);
    fireworksCelebrationInfo_ = std::move(record);
    HolidayCheerInfo_update.emit();
}

void HolidayCheerModel::setHuntNianShouInfo(const m_jieri2_nianshou_info_toc& reply) {
    keepFirst(huntNianShouInfo_, reply, HolidayCheerInfo_Request);
}

void HolidayCheerModel::setHuntNianShouFbInfo(const moxproto::m_jieri2_nianshou_fb_enter_toc& reply) {
    huntNianShouFbInfo_ = reply;
    HuntNianShouFbInfo_update.emit();
}

std::optional<HolidayCheerModel::KillTimes> HolidayCheerModel::getTodayKillTimes() const {
    // Empty until the first hunt info arrives; the controller then opens no question about the
    // hunt.
    if (!huntNianShouInfo_) return std::nullopt;
    return KillTimes{huntNianShouInfo_->today_kill_times(), huntNianShouInfo_->kill_times_limit()};
}

bool HolidayCheerModel::valueReplacementItem(std::string_view cell) {
    const auto numbers = festival::numbersIn(cell);
    // Positions count from 1 and a missing number reads as 0, so an empty cell has kind 0, falls
    // to the default and cannot be paid.
    const auto number = [&](int position) {
        const int64_t* found = nth(numbers, position);
        return found ? *found : 0;
    };
    const RoleModel& role = myRole();
    // Numbers 4, 700, 3 need three of item 700 in the bag, so two held give false; 3, 50 compares
    // allGold with 50.
    switch (number(1)) {
        case ITEM: return heldInBag(number(2)) >= number(3);
        case BOUND_GOLD: return role.gold_bind() >= number(2);
        case GOLD: return role.gold() >= number(2);
        case ANY_GOLD: return role.allGold() >= number(2);
        default: return false;
    }
}

bool HolidayCheerModel::coversCosts(std::string_view cell) {
    // With no costs at all the answer is true.
    return std::ranges::all_of(GameUtil::genItemReward(cell, 2),
                               [](const config::Item& cost) { return heldInBag(cost.typeid_) >= cost.num; });
}

bool HolidayCheerModel::isNotice(int64_t id) const {
    // The first lookup that finds a record for the id decides, even when its answer is false; an
    // id that none of them finds gives false.
    if (const auto* info = doubleGold(id)) return info->wait_gain() > 0;
    // Here 1 is the state that GiftTabs.cpp names CAN_RECEIVE.
    if (const auto* info = loginGift(id))
        return holidayCheerModelAnyOf(info->data_list(), [](const auto& day) { return day.val() == 1; });
    if (const auto* info = dailyPurchase(id))
        return holidayCheerModelAnyOf(info->data_list(), [](const auto& day) { return day.state() == 2; });
    if (const auto* info = singleRefill(id))
        return holidayCheerModelAnyOf(info->data_list(), [](const auto& tier) { return tier.state(); });
    if (const auto* info = valueReplacement(id))
        return holidayCheerModelAnyOf(info->data_list(), [](const auto& row) {
            return valueReplacementItem(row.deduct1_str()) && valueReplacementItem(row.deduct2_str());
        });
    if (const auto* info = fireworks(id))
        return holidayCheerModelAnyOf(info->data_list(), [](const auto& row) {
            // The same test as payable in ExchangeTabs.cpp; keep the two alike, or the notice and
            // the button's glow would disagree.
            return coversCosts(row.costs_str()) && (row.last_times() > 0 || row.last_times() == UNLIMITED);
        });
    return false;
}

bool HolidayCheerModel::isNotice() const {
    // A record that has not arrived counts as no notice, and the chain below stops at the first
    // that has one.
    const auto noticed = [this](const auto& record) { return record && isNotice(record->id()); };
    return noticed(doubleGoldInfo_) || noticed(loginGiftInfo_) || noticed(dailyPurchaseInfo_) ||
           noticed(singleRefillInfo_) || noticed(valueReplacementInfo_) || noticed(fireworksCelebrationInfo_);
}
