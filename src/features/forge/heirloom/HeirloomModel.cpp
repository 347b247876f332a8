/*
 * Answers every question about the two sets from the worn pieces, the bag and the config tables. A
 * set leads from a wear position to the worn piece, from its item type to a level, and from
 * position and level to the table row that carries the cost. The notices build on that chain,
 * first for a position, then for a set, then for the whole feature. The whole-feature notice asks
 * the opening conditions first, so a closed feature costs no search.
 */
#include "features/forge/heirloom/HeirloomModel.h"

#include "game/items/BagModel.h"
#include "game/items/WornModel.h"
#include "tables/cfg_equip_heirloom_recycle_type.h"

namespace {

constexpr int64_t OPEN_SYSTEM = 30;

const HeirloomSet ZHANSHEN{HEIRLOOM_ZHANSHEN, 1401, gameconfig::cfg_equip_heirloom_listByPosition,
                           gameconfig::cfg_equip_heirloom_list2};
const HeirloomSet SHENGMO{HEIRLOOM_SHENGMO, 1601, gameconfig::cfg_equip_shengmo_listByPosition,
                          gameconfig::cfg_equip_shengmo_list2};

}  // namespace

// Any type other than the holy-demon one yields the war-god set. Both sets live at namespace
// scope, so callers may keep the reference.
const HeirloomSet& heirloomSet(int type) {
    return type == HEIRLOOM_SHENGMO ? SHENGMO : ZHANSHEN;
}

std::array<int64_t, HeirloomSet::PIECES> HeirloomSet::positions() const {
    std::array<int64_t, PIECES> all{};
    for (int place = 0; place < PIECES; ++place) all[place] = firstPosition + place;
    return all;
}

// Null for an unknown position and for a level without a row. Callers ask for level + 1 and take
// null to mean that the piece is at the top.
const gameconfig::EquipLineLevelEntry* HeirloomSet::entry(int64_t position, int64_t level) const {
    const auto* levels = byPosition().find(position);
    return levels ? levels->find(level) : nullptr;
}

int64_t HeirloomSet::levelOf(int64_t typeId) const {
    const auto* found = byType().find(typeId);
    return found ? found->level : 0;
}

GoodsPtr HeirloomSet::wornAt(int64_t position) {
    GoodsPtr worn = WornModel::getInstance().getEquipsByLoadPosition(position);
    return worn && worn->id() > 0 ? worn : nullptr;
}

int64_t HeirloomSet::wornLevel(int64_t position) const {
    const GoodsPtr worn = wornAt(position);
    return worn ? levelOf(worn->typeId()) : 0;
}

SuitInfo HeirloomModel::suitInfo(const HeirloomSet& set) {
    SuitInfo info;
    int64_t lowest = 0;
    for (const int64_t position : set.positions()) {
        const GoodsPtr worn = HeirloomSet::wornAt(position);
        if (!worn) continue;
        const int64_t level = set.levelOf(worn->typeId());
        // The first worn piece sets the minimum outright, because `lowest` starts at 0 and
        // std::min would never leave it.
        lowest = info.worn == 0 ? level : std::min(lowest, level);
        ++info.worn;
    }
    if (info.worn == HeirloomSet::PIECES) info.tier = lowest;
    return info;
}

// An empty cost counts as held, so a caller that needs a real cost must rule that case out first,
// as isPositionNotice does.
bool HeirloomModel::holdsAll(const std::vector<config::Item>& costs) {
    for (const config::Item& cost : costs)
        if (heldInBag(cost.typeid_) < cost.num) return false;
    return true;
}

bool HeirloomModel::isPositionNotice(const HeirloomSet& set, int64_t position) {
    const GoodsPtr worn = HeirloomSet::wornAt(position);
    // A wear position doubles as the item kind of its pieces, so it serves directly as the key for
    // the bag search.
    if (!worn) return BagModel::getInstance().hasBagGoodsByKind(position);
    const auto* entry = set.entry(position, set.levelOf(worn->typeId()));
    // At the top level there is nothing more to pay for.
    if (!entry || entry->item_costs.empty() || entry->item_costs.front().typeid_ <= 0) return false;
    return holdsAll(entry->item_costs);
}

bool HeirloomModel::isSetNotice(const HeirloomSet& set) {
    for (const int64_t position : set.positions())
        if (isPositionNotice(set, position)) return true;
    return false;
}

bool HeirloomModel::isNoticeRecycleType(int64_t kindId) const {
    const auto* rows = gameconfig::cfg_equip_heirloom_recycleByKind().find(kindId);
    if (!rows) return false;
    for (const auto& row : *rows)
        if (heldInBag(row.type_id()) > 0) return true;
    return false;
}

bool HeirloomModel::isNoticeRecycle() const {
    for (const auto row : gameconfig::cfg_equip_heirloom_recycle_type())
        if (isNoticeRecycleType(row.kind_id())) return true;
    return false;
}

GameUtil::OpenSysConditions HeirloomModel::openConditions() {
    return GameUtil::getOpenSysConditions(OPEN_SYSTEM);
}

bool HeirloomModel::isNotice() const {
    if (!openConditions().isOpen()) return false;
    return isNoticeRecycle() || isNoticeZhanshenEquip() || isNoticeShengmoEquip();
}
