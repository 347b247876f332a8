/*
 * Keeps the server's latest state and shop listings, and works out from the tables whether the
 * player can pay for a next step. Both setters store first and signal afterwards, so listeners can
 * read the new values through the getters. State signals only on a change, whereas every stored
 * listing signals. The red dot is not stored: each call compares the current stage with the role's
 * level, grade, silver and goods.
 */
#include "features/growth/shenqi/ShenQiModel.h"

#include <algorithm>

#include "config/InstanceMaps.h"
#include "game/items/BagModel.h"
#include "game/role/RoleModel.h"
#include "proto/shenqi.pb.h"
#include "proto/shop.pb.h"
#include "runtime/state/GameGlobal.h"
#include "tables/shenqiReinforceVO.h"
#include "tables/shenqiVO.h"

namespace {

/// Soul bead packs, quality-raise stones, the children's talent pills and skill books.
constexpr DiscountPopUp DISCOUNT_SHOPS[] = {
    {.type = 14, .shopId = ShenQiModel::SOUL_BEAD_DISCOUNT_SHOP, .title = "魂珠折扣礼包"},
    {.type = 16, .shopId = 8015, .title = "提品折扣礼包"},
    {.type = 200, .shopId = 8016, .title = "悟性丹特惠"},
    {.type = 201, .shopId = 8017, .title = "技能书特惠"},
};

}  // namespace

// The snowman's shop has no `type` in the table, so it is added by hand. The result is 8018, 8014,
// 8015, 8016, 8017.
std::vector<int64_t> ShenQiModel::keptShops() {
    std::vector<int64_t> shops{SNOWMAN_QUICK_SHOP};
    for (const DiscountPopUp& popUp : DISCOUNT_SHOPS) shops.push_back(popUp.shopId);
    return shops;
}

std::optional<DiscountPopUp> ShenQiModel::discountShopOf(int64_t type) {
    for (const DiscountPopUp& shop : DISCOUNT_SHOPS) {
        if (shop.type == type) return shop;
    }
    return std::nullopt;
}

const std::vector<DiscountEntry>& ShenQiModel::getDiscountDataByShopId(int64_t shopId) const {
    // The static empty list gives the returned reference something lasting to refer to. For a
    // listed shop the reference points into `byShop_`, and its entries are replaced by the shop's
    // next listing.
    static const std::vector<DiscountEntry> NONE;
    const auto found = byShop_.find(shopId);
    return found == byShop_.end() ? NONE : found->second;
}

bool ShenQiModel::hasDiscountOnOffer(int64_t shopId) const {
    return std::ranges::any_of(getDiscountDataByShopId(shopId),
                               [](const DiscountEntry& entry) { return entry.count != 0; });
}

void ShenQiModel::setDiscountData(const moxproto::m_shop_items_toc& reply) {
    std::vector<DiscountEntry> entries;
    // Three goods with two amounts give two entries. The times do not limit the count: an entry
    // beyond the end of that list gets 0 seconds.
    const int pairs = std::min(reply.sale_list_size(), reply.amount_list_size());
    for (int i = 0; i < pairs; ++i) {
        entries.push_back({.goodsId = reply.sale_list(i),
                           .count = reply.amount_list(i),
                           .secondsLeft = i < reply.time_list_size() ? reply.time_list(i) : 0});
    }
    byShop_[reply.shop_id()] = std::move(entries);
    notifyChanged();
    quickShopDataUpdate.emit(reply.shop_id());
}

void ShenQiModel::setInfo(const moxproto::m_shenqi_info_toc& info) {
    const int64_t stage = std::clamp<int64_t>(info.level(), 0, MAX_STAGE);
    const int64_t reinforce = std::clamp<int64_t>(info.reinforce_lv(), 0, MAX_REINFORCE);
    // Compared after clamping, so a reported level of 99 counts as 5 and signals nothing if the
    // stage is 5 already.
    if (stage == stage_ && reinforce == reinforce_) return;
    stage_ = stage;
    reinforce_ = reinforce;
    notifyChanged();
    shenqi_upgrade.emit();
}

bool ShenQiModel::getNotice() const {
    return canRaiseStage() || canReinforce();
}

// A stage is found by its number through the rows, as the table is keyed by the weapon's name.
bool ShenQiModel::canRaiseStage() const {
    for (const auto row : gameconfig::shenqiVO()) {
        // The first row of the next stage decides the answer. If no row has that number, the loop
        // runs out and the answer is false.
        if (row.level() != stage_ + 1) continue;
        return myRole().level() >= row.need_lv() && myRole().grade() >= row.need_grade() &&
               myRole().allSilver() >= row.sliver() &&
               BagModel::getInstance().getAllGoodsBy410(row.item1()) >= row.num1();
    }
    return false;
}

bool ShenQiModel::canReinforce() const {
    const auto next = gameconfig::shenqiReinforceVO().find(reinforce_ + 1);
    // Reinforcement waits for the stage: at stage 2 and level 8, the row for level 9 asks for
    // stage 3, so the answer is false whatever the bag holds.
    if (!next || next->need_shenqi_lv() > stage_) return false;
    return myRole().allSilver() >= next->sliver() &&
           BagModel::getInstance().getAllGoodsBy410(next->item1()) >= next->num1();
}

bool ShenQiModel::isInMap(int64_t mapId) {
    return DIVINE_ARTIFACT_MAPS.contains(mapId);
}

bool ShenQiModel::isInMap() {
    return isInMap(gameGlobal().map.mapId);
}
