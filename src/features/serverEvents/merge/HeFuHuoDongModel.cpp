/*
 * Holds what the server reported about the merge events and answers the pages' questions by
 * joining it with the config tables, the server day and the role. Setters store a reply first and
 * emit a signal afterwards, so a listener that reads back sees the new state. Reward ladders and
 * the sale index are built once and kept, while the list of running activities is worked out
 * afresh on every call. The sale needs its index built before a shop reply is taken.
 */
#include "features/serverEvents/merge/HeFuHuoDongModel.h"

#include <algorithm>

#include "config/Builders.h"
#include "config/derived/Recharge.h"
#include "game/items/BagModel.h"
#include "game/role/RoleModel.h"
#include "proto/shop.pb.h"
#include "runtime/state/GameGlobal.h"
#include "runtime/util/Dates.h"
#include "tables/hefu_danri.h"
#include "tables/hefu_tanbao.h"
#include "tables/hefu_xiaofei_rank.h"
#include "tables/hefu_xiaofeisongli.h"
#include "tables/itemVO.h"
#include "tables/siege.h"
#include "tables/zuanShiBoss.h"

namespace {

// Both ends count: {1, 3} takes days 1, 2 and 3 and refuses 4. A list with fewer than two entries
// matches no day.
bool dayWithin(const std::vector<int64_t>& firstAndLast, int64_t day) {
    return firstAndLast.size() >= 2 && firstAndLast[0] <= day && day <= firstAndLast[1];
}

// An order of 0 does not count as low, so only orders 1 to 16 do; one such kind is enough.
bool hasLowAdvancement() {
    return std::ranges::any_of(HeFuHuoDongModel::ADVANCE_ITEM_TYPES, [](int64_t kind) {
        const auto* info = myRole().getEquipUpgradeInfos(kind);
        return info && info->order() != 0 && info->order() < HeFuHuoDongModel::HIGH_ADVANCE_ORDER;
    });
}

/// Pairs of item and count bind as the item table says.
ItemList boundAsDesigned(ItemList items) {
    // An item without a row in the item table keeps the bind it came with.
    for (auto& item : items) {
        if (const auto row = gameconfig::itemVO().find(item.typeid_)) item.bind = row->bind();
    }
    return items;
}

// Each table names its id, target and reward differently, and this brings them into one shape. A
// type without a case gives an empty ladder.
std::vector<HeFuHuoDongModel::Rung> buildLadder(int64_t type) {
    std::vector<HeFuHuoDongModel::Rung> rungs;
    switch (type) {
        case HeFuHuoDongModel::RECHARGE:
            for (const auto& row :
                 config::filterRowsByAgent(gameconfig::hefu_danri(), &gameconfig::hefu_danriRow::agent))
                rungs.push_back({row.activity(), row.gold(), row.reward_id()});
            break;
        case HeFuHuoDongModel::CONSUME_GIFT:
            for (const auto& row :
                 config::filterRowsByAgent(gameconfig::hefu_xiaofeisongli(), &gameconfig::hefu_xiaofeisongliRow::agent))
                rungs.push_back({row.id(), row.target(), boundAsDesigned(row.reward())});
            break;
        case HeFuHuoDongModel::TREASURE:
            for (const auto& row : gameconfig::hefu_tanbao())
                rungs.push_back({row.id(), row.tanbao_cishu(), GameUtil::getGiftByCategory({row.reward_id().typeid_})});
            break;
        case HeFuHuoDongModel::CONSUME_RANK:
            for (const auto& row : gameconfig::hefu_xiaofei_rank())
                rungs.push_back({row.id(), row.target(), GameUtil::getGiftByCategory({row.reward_id().typeid_})});
            break;
        default: break;
    }
    return rungs;
}

}  // namespace

// Rows keep the order of the table, which thereby sets the order of the tabs. An empty result also
// hides the activity icon and keeps the panel from opening.
std::vector<gameconfig::hefu_allRow> HeFuHuoDongModel::getItemConfigs() const {
    const int64_t day = GameUtil::getFewDaysAfterOpenSever();
    const bool lowAdvancement = hasLowAdvancement();
    std::vector<gameconfig::hefu_allRow> rows;
    for (const auto& row : gameconfig::hefu_all()) {
        if (!dayWithin(row.start_end_date(), day) || row.type() == FISHING) continue;
        if (row.type() == HALF_PRICE_ADVANCE && !lowAdvancement) continue;
        rows.push_back(row);
    }
    return rows;
}

// An empty ladder is cached too. The returned reference survives later calls, because inserting
// into a std::map does not move its other entries.
const std::vector<HeFuHuoDongModel::Rung>& HeFuHuoDongModel::getConfigDataByType(int64_t type) {
    auto found = configData_.find(type);
    if (found == configData_.end()) found = configData_.emplace(type, buildLadder(type)).first;
    return found->second;
}

std::vector<int64_t> HeFuHuoDongModel::diamondBossMaps() const {
    const int64_t day = GameUtil::getFewDaysAfterOpenSever();
    std::vector<int64_t> today;
    std::vector<int64_t> all;
    for (const auto& row : gameconfig::zuanShiBoss()) {
        if (row.isHefu() != 1) continue;
        all.push_back(row.map_id());
        if (dayWithin(row.opendays(), day)) today.push_back(row.map_id());
    }
    return today.empty() ? all : today;
}

void HeFuHuoDongModel::updateActData(const moxproto::m_hefu_info_toc& reply) {
    // This is the time remaining as the latest reply gave it, whatever its type, while leftTime_
    // is a point in server time: 3600 remaining at server time 1000000 gives 1003600.
    mergeActLeftTime_ = reply.end_time();
    // The first reply of an activity that runs dates the end of the merge events for the rest of the run. One that
    // says "over" dates nothing: a server tells the recharge ladder after a recharge before it has merged too.
    if (leftTime_ == 0 && reply.end_time() > 0) leftTime_ = reply.end_time() + gameGlobal().serverTime;
    // The red dots are settled before the signal, so that listeners to the progress read the
    // current ones.
    setNoticeData(reply);
    actData.emit(reply);
}

void HeFuHuoDongModel::setNoticeData(const moxproto::m_hefu_info_toc& reply) {
    // The dot of the nirvana gifts comes from setShopInfo, so a progress reply must not reset it
    // here.
    if (reply.type() == NIRVANA_BOSS || reply.type() == NIRVANA_GIFTS || reply.type() == NIRVANA_EXCHANGE) return;
    noticeData_[reply.type()] = 0;
    if (reply.reward_list().empty()) return;
    const bool claimable =
        std::ranges::any_of(reply.reward_list(), [](const auto& entry) { return entry.val() == CLAIM_CLAIMABLE; });
    noticeData_[reply.type()] = claimable ? 1 : 0;
    rewardNotice.emit();
}

void HeFuHuoDongModel::setNoticeType(int64_t type, int flag) {
    noticeData_[type] = flag;
}

int HeFuHuoDongModel::getNoticeData(std::optional<int64_t> type) const {
    if (!gameGlobal().isMerge) return 0;
    if (type) {
        const auto found = noticeData_.find(*type);
        return found == noticeData_.end() ? 0 : found->second;
    }
    // Only a flag of exactly 1 counts: flags 1, 0 and 1 give 2.
    return static_cast<int>(std::ranges::count_if(noticeData_, [](const auto& entry) { return entry.second == 1; }));
}

// An exchange without fee items passes, as there is nothing to lack.
bool HeFuHuoDongModel::bagHoldsFee(const moxproto::p_hefu_exchange& exchange) {
    return std::ranges::all_of(exchange.fee_items(), [](const moxproto::p_hefu_item& fee) {
        return BagModel::getInstance().getAllGoodsBy410(fee.key()) >= fee.val();
    });
}

// Worked out from the bag on each call, so the answer can change without a new reply. An exchange
// done 2 times of 3 can count; at 3 of 3 it no longer does, whatever the bag holds.
int HeFuHuoDongModel::getExchangeNotice() const {
    if (!gameGlobal().isMerge) return 0;
    const auto affordable = [](const moxproto::p_hefu_exchange& exchange) {
        return exchange.exchange_num() < exchange.exchange_num_limit() && bagHoldsFee(exchange);
    };
    return std::ranges::any_of(exchangeInfo_.list(), affordable) ? 1 : 0;
}

void HeFuHuoDongModel::setExchangeInfo(const moxproto::m_hefu_exchange_info_toc& reply) {
    exchangeInfo_ = reply;
    exchangeInfoChanged.emit();
    rewardNotice.emit();
}

void HeFuHuoDongModel::setShopInfo(const moxproto::m_hefu_shop_info_toc& reply) {
    shopInfo_ = reply;
    const bool buyable =
        std::ranges::any_of(reply.list(), [](const auto& gift) { return gift.buy_num() < gift.buy_num_limit(); });
    setNoticeType(NIRVANA_GIFTS, buyable ? 1 : 0);
    shopInfoChanged.emit();
}

std::vector<moxproto::p_hefu_gift> HeFuHuoDongModel::sortedGifts() const {
    std::vector<moxproto::p_hefu_gift> gifts(shopInfo_.list().begin(), shopInfo_.list().end());
    // Sorts a copy, leaving the stored reply as it came; gifts with equal sort values keep the
    // server's order.
    std::ranges::stable_sort(gifts, {}, &moxproto::p_hefu_gift::sort);
    return gifts;
}

void HeFuHuoDongModel::setRedData(const moxproto::m_merge_shop_status_toc& reply) {
    redData_.assign(reply.list().begin(), reply.list().end());
    rewardNotice.emit();
}

int HeFuHuoDongModel::getRewardNotice() const {
    return static_cast<int>(std::ranges::count_if(redData_, [](const auto& entry) { return entry.status() == 1; }));
}

void HeFuHuoDongModel::initConfig() {
    // The exchange returns the old flag while setting it, so the first call builds the index and
    // later ones leave at once. If goods ids repeat, the last row wins.
    if (std::exchange(configIndexed_, true)) return;
    for (const auto& row : gameconfig::mergeServerSale()) config_.insert_or_assign(row.goodsId(), row);
}

std::optional<gameconfig::mergeServerSaleRow> HeFuHuoDongModel::getConfigByTypeId(int64_t goodsId) const {
    const auto found = config_.find(goodsId);
    if (found == config_.end()) return std::nullopt;
    return found->second;
}

// Each reply replaces the whole offer. The index from initConfig must exist by then, or every id
// goes unrecognised and the sale stays empty.
void HeFuHuoDongModel::setCanBuyShopList(const moxproto::m_shop_items_toc& reply) {
    buyArry_.clear();
    buyNumArry_.clear();
    // Day 5 sells the rows of day 5, and day 9 those of day 7.
    const int64_t saleDay = std::min(GameUtil::getFewDaysAfterOpenSever(), LAST_SALE_DAY);
    for (int index = 0; index < reply.sale_list_size(); ++index) {
        const int64_t goodsId = reply.sale_list(index);
        const auto row = getConfigByTypeId(goodsId);
        if (!row || row->day() != saleDay) continue;
        buyArry_[row->group()].insert_or_assign(row->order(), *row);
        // The two lists of the reply run in parallel by index; goods beyond the end of the amounts
        // count as having none left.
        buyNumArry_[goodsId] = index < reply.amount_list_size() ? reply.amount_list(index) : 0;
    }
}

// Offers the first of orders 1 to 3 that still has stock: amounts 0, 5 and 2 give order 2 with 5.
// A group without rows today gives nullopt, which differs from sold out.
std::optional<HeFuHuoDongModel::SaleOffer> HeFuHuoDongModel::getCuyNumAndCurList(int64_t group) const {
    const auto rows = buyArry_.find(group);
    if (rows == buyArry_.end() || rows->second.empty()) return std::nullopt;
    const auto amountOf = [this](const gameconfig::mergeServerSaleRow& row) {
        const auto found = buyNumArry_.find(row.goodsId());
        return found == buyNumArry_.end() ? int64_t{0} : found->second;
    };
    for (int64_t order = 1; order <= 3; ++order) {
        const auto row = rows->second.find(order);
        if (row != rows->second.end() && amountOf(row->second) > 0)
            return SaleOffer{false, row->second, amountOf(row->second)};
    }
    // With nothing in stock the row of order 3 is still shown, as sold out, or the highest order
    // if there is no third. The empty group was turned away above, so rbegin is valid.
    const auto last = rows->second.find(3);
    const auto& row = last != rows->second.end() ? last->second : rows->second.rbegin()->second;
    return SaleOffer{true, row, amountOf(row)};
}

void HeFuHuoDongModel::changeMergeActivityInfoStates(int32_t state) {
    // Claimed is final until the next activity reply replaces the info.
    if (mergeActivityInfo_.siege_fetch() != CLAIM_CLAIMED) mergeActivityInfo_.set_siege_fetch(state);
}

ItemList HeFuHuoDongModel::getFirstCastellanRewards() const {
    const auto siege = gameconfig::siege().find(1);
    if (!siege) return {};
    return GameUtil::getGiftById(siege->mergeReward().typeid_);
}

void HeFuHuoDongModel::setRecahrgeMulData(const moxproto::m_hefu_pay_return_info_toc& reply) {
    // Cleared first, so keys missing from the new reply do not linger.
    mulRechargeData_.clear();
    for (const auto& entry : reply.list()) mulRechargeData_.insert_or_assign(entry.key(), entry);
    multipleReturnList.emit();
}

void HeFuHuoDongModel::setPayInfo(const moxproto::m_pay_rebate_info_toc& info) {
    payInfo_ = PayInfo{.pay_money = info.pay_money(), .fetch_lst = {info.fetch_lst().begin(), info.fetch_lst().end()}};
}

void HeFuHuoDongModel::changePayInfo(const moxproto::m_pay_rebate_fetch_toc& reply) {
    // Before the first info reply there is no state to mark, and that reply brings the claimed
    // days itself. Marking a day twice changes nothing, as the days form a set.
    if (payInfo_) payInfo_->fetch_lst.insert(reply.pay_id());
}

ItemList HeFuHuoDongModel::getRechargeGiftRewards() const {
    constexpr size_t MOST_ITEMS = 9;
    const int64_t day = std::min(GameUtil::getFewDaysAfterOpenSever(), LAST_SALE_DAY);
    const auto* kind = gameconfig::payRebate2().find(RECHARGE_GIFT_PAY_TYPE);
    // The rows are keyed by pay type, then by day; if either is missing the gift is empty.
    const auto* row = kind ? kind->find(day) : nullptr;
    if (!row) return {};
    ItemList items;
    const auto add = [&items](const ItemList& cell) {
        for (const auto& item : cell) {
            // Common items go in first, so the cap cuts the class items: 7 common and 4 class
            // items give 7 and the first 2.
            if (items.size() == MOST_ITEMS) return;
            items.push_back({item.typeid_, item.num});
        }
    };
    add(row->reward());
    switch (myRole().category()) {
        case 1: add(row->warriorReward()); break;
        case 2: add(row->magicianReward()); break;
        case 3: add(row->taoismReward()); break;
        default: break;
    }
    return items;
}
