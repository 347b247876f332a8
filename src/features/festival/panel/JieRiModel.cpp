/*
 * Keeps the festival state that server replies deliver and answers the panel's questions by
 * joining it with the configuration tables. A festival list is rebuilt whole, while claim flags,
 * shop goods and turntable info each replace what was held before. Only the festival list and the
 * shop goods announce their change from here; the setters for flags and turntable info just store.
 * The table readers hold no state and return fresh copies.
 */
#include "features/festival/panel/JieRiModel.h"

#include <algorithm>

#include "config/derived/Shops.h"
#include "runtime/state/GameGlobal.h"
#include "tables/jieri_denglu.h"

namespace {

/// The position of each type's claim flag in the server's list, from 1.
constexpr std::array<std::pair<int64_t, int>, 6> FLAG_POSITIONS{{{FestivalType::LOGIN, 1},
                                                                 {FestivalType::PER_DAY_RECHARGE, 2},
                                                                 {FestivalType::LOTTERY, 3},
                                                                 {FestivalType::HONG_BAO, 4},
                                                                 {FestivalType::XUNBAO_YOULI, 5},
                                                                 {FestivalType::LEIJIXIAOFEI, 6}}};

// A goods missing from the table is priced 0, which places it behind the positively priced goods
// of its group.
int64_t priceOf(const ShenmiShopEntry& entry) {
    const auto* row = gameconfig::shop3().find(entry.goodsId);
    return row ? row->price() : 0;
}

}  // namespace

bool JieRiModel::updateFestivalList(const google::protobuf::RepeatedPtrField<moxproto::p_festival_detail>& details) {
    // Everything is cleared first, so a festival absent from the new list disappears, and an empty
    // list means that none runs.
    festivalByType_.clear();
    jieRiAllInfo_.clear();
    festivalRunning_ = false;
    const int64_t now = gameGlobal().serverTime;
    for (const auto& record : details) {
        const auto row = gameconfig::jieri_all2().find(record.id());
        if (!row) continue;
        // Stored before the date check, so getFestivalDataByType also finds festivals that have
        // not begun or are over. A later record of the same type replaces the earlier one.
        festivalByType_[row->type()] = {record.id(), record.start_date(), record.end_date(), row->type()};
        // Both ends count as running: with dates 100 to 200, the times 100 and 200 pass and 201
        // does not.
        if (record.start_date() > now || now > record.end_date()) continue;
        // A row with tab id 100 or more gives no tab, yet it still makes the festival count as
        // running below.
        if (row->tab_id() < LAST_TAB_ID) jieRiAllInfo_.push_back(*row);
        festivalRunning_ = true;
    }
    notifyChanged();
    return festivalRunning_;
}

std::optional<FestivalDetail> JieRiModel::getFestivalDataByType(int64_t type) const {
    const auto found = festivalByType_.find(type);
    return found == festivalByType_.end() ? std::nullopt : std::optional(found->second);
}

void JieRiModel::updateRewardList(std::vector<int> flags) {
    rewardList_ = std::move(flags);
}

bool JieRiModel::getRewardFlagByType(int64_t type) const {
    const auto* position = std::ranges::find(FLAG_POSITIONS, type, &std::pair<int64_t, int>::first);
    if (position == FLAG_POSITIONS.end()) return false;
    // Positions count from 1 and the list from 0. XUNBAO_YOULI has position 5 and reads index 4;
    // if the server sent only four flags, the answer is false.
    const auto index = static_cast<size_t>(position->second - 1);
    return index < rewardList_.size() && rewardList_[index] == 1;
}

ItemList JieRiModel::getJieRiDengLuItems() {
    std::vector<int64_t> gifts;
    for (auto row : gameconfig::jieri_denglu()) gifts.push_back(row.reward_id());
    return GameUtil::getGiftByCategory(gifts);
}

std::vector<gameconfig::jieri_sellRow> JieRiModel::getJieRiSellVOByType(int64_t type) {
    std::vector<gameconfig::jieri_sellRow> rows;
    for (auto row : gameconfig::jieri_sell())
        if (row.type() == type) rows.push_back(row);
    return rows;
}

std::vector<gameconfig::jieri_bossRow> JieRiModel::getJieRiBossVO() {
    std::vector<gameconfig::jieri_bossRow> rows;
    for (auto row : gameconfig::jieri_boss()) rows.push_back(row);
    return rows;
}

bool JieRiModel::canStillBuy(const ShenmiShopEntry& entry) {
    const auto* row = gameconfig::shop3().find(entry.goodsId);
    if (!row) return false;
    // A limit of 0 or less means no limit. With a daily limit of 3, two bought today still passes
    // and three does not. The total limit and the stock check follow the same pattern, and all
    // three must hold.
    const bool today = row->totalNum() <= 0 || entry.todayBought < row->totalNum();
    const bool total = row->restrictNum() <= 0 || entry.totalBought < row->restrictNum();
    // The amount is the stock left, as the shop's cell shows it.
    const bool stock = row->saleNum() <= 0 || entry.amount > 0;
    return today && total && stock;
}

void JieRiModel::updateShenmiShopData(std::vector<ShenmiShopEntry> entries) {
    // Goods of equal standing and price keep the order they came in. Prices 50 and 200 that can be
    // bought and 300 that cannot end up as 200, 50, 300.
    std::ranges::stable_sort(entries, [](const ShenmiShopEntry& a, const ShenmiShopEntry& b) {
        const bool buyA = canStillBuy(a), buyB = canStillBuy(b);
        if (buyA != buyB) return buyA;
        return priceOf(a) > priceOf(b);
    });
    shenmiShopData_ = std::move(entries);
    // Emitted after the list is stored, so listeners that call getShopItem see the new order.
    shenmiShopDataChanged.emit(shenmiShopData_);
}

std::optional<ShenmiShopEntry> JieRiModel::getShopItem(int index) const {
    // The lower bound is tested before the cast, since a negative index would turn into a huge
    // size_t. With four goods, 1 to 4 are valid, and 0 and 5 give none.
    if (index < 1 || static_cast<size_t>(index) > shenmiShopData_.size()) return std::nullopt;
    return shenmiShopData_[static_cast<size_t>(index - 1)];
}

void JieRiModel::setTurnInfo(const moxproto::m_festival_turn_info_toc& info) {
    turnInfo_ = info;
}
