/*
 * Keeps the slot records received for the ten wear positions and judges from them, the role, the
 * bag and the config tables what may be raised, smelted or quality-raised. Records are keyed by
 * display index, so ForgeSlotOrder translates positions on the way in and on lookups by position.
 * A full list goes through setSlotData, which signals once; a later single record goes through
 * updateSlotData, which needs its position to be held already. The dots for the two slot lines and
 * the automatic choice walk the held slots in scan order. For smelting, resetSmeltList fills the
 * list that getSmeltList then filters.
 */
#include "features/forge/forge/ForgeModel.h"

#include <algorithm>
#include "base/Text.h"

#include "config/derived/Forge.h"
#include "game/items/BagModel.h"
#include "game/items/WornModel.h"
#include "game/role/RoleModel.h"
#include "game/util/Equipment.h"
#include "proto/equip_slot_foster.pb.h"
#include "runtime/events/Dispatcher.h"
#include "tables/equipTipin.h"
#include "tables/ronglian.h"
#include "ui/basics/Colors.h"

namespace {

constexpr int64_t FORGE_MODEL_TIPIN_OPEN_SYSTEM = 7;
constexpr int64_t SMELT_LEAST_GRADE = 5;

// Counts the thresholds that the role level has reached, so the order of the list does not matter:
// with thresholds 1, 50 and 100, level 60 gives a cap of 2. A position without a ladder has a cap
// of 0.
int64_t capOf(const config::Groups<int64_t, int64_t>& ladders, int64_t position, int64_t roleLevel) {
    const auto* levels = ladders.find(position);
    if (!levels) return 0;
    return std::ranges::count_if(*levels, [&](int64_t needed) { return needed <= roleLevel; });
}

}  // namespace

std::optional<int64_t> ForgeSlotOrder::positionOf(int index) {
    // Display indexes start at 1 and the array at 0: index 9 reads POSITIONS[8], which is 101,
    // while 0 and 11 give nothing.
    if (index < 1 || index > SLOTS) return std::nullopt;
    return POSITIONS[index - 1];
}

std::optional<int> ForgeSlotOrder::indexOf(int64_t position) {
    const auto* found = std::ranges::find(POSITIONS, position);
    if (found == std::end(POSITIONS)) return std::nullopt;
    // The inverse of positionOf: 109 stands at offset 2, so its display index is 3.
    return static_cast<int>(found - std::begin(POSITIONS)) + 1;
}

EquipSlotRecord ForgeModel::recordOf(const moxproto::p_equip_slot& slot) {
    // The values are matched by place, so their order here has to follow the fields of
    // EquipSlotRecord.
    return {slot.slot(), slot.reinforce_lv(), slot.shenghua_lv(), slot.reinforce_power(), slot.shenghua_power()};
}

// --- Slots

void ForgeModel::setSlotData(const std::vector<EquipSlotRecord>& records) {
    // Clearing first makes a position that the new list lacks disappear instead of keeping its old
    // record.
    slotData_.clear();
    for (const EquipSlotRecord& record : records) {
        // When a position comes twice, the later record wins.
        if (const auto index = ForgeSlotOrder::indexOf(record.slot)) slotData_[*index] = record;
    }
    // Emitted after the loop so that listeners read the complete new set; an empty list is
    // announced as well.
    slotsChanged.emit();
}

void ForgeModel::updateSlotData(const EquipSlotRecord& record) {
    const auto index = ForgeSlotOrder::indexOf(record.slot);
    // A single record cannot add a slot. Before the first full list, or for a position outside the
    // ten, nothing is stored and no event goes out.
    if (!index || !slotData_.contains(*index)) return;
    slotData_[*index] = record;
    dispatchEvent<EventType::EQUIP_SLOT_UPDATE_SINGLE>(record);
}

// The pointer leads into slotData_: updateSlotData changes the record it points to, and
// setSlotData leaves it dangling, so don't keep it across a delivery.
const EquipSlotRecord* ForgeModel::getSlotInfoByIndex(int index) const {
    const auto found = slotData_.find(index);
    return found == slotData_.end() ? nullptr : &found->second;
}

const EquipSlotRecord* ForgeModel::getSlotInfoByKind(int64_t position) const {
    const auto index = ForgeSlotOrder::indexOf(position);
    return index ? getSlotInfoByIndex(*index) : nullptr;
}

// These records stay in a plain vector as they were handed over, hence the search by field. The
// pointer is valid until setOtherSlotData replaces the vector.
const EquipSlotRecord* ForgeModel::getOtherSlotDataByKind(int64_t position) const {
    const auto found = std::ranges::find(otherSlotData_, position, &EquipSlotRecord::slot);
    return found == otherSlotData_.end() ? nullptr : &*found;
}

int64_t ForgeModel::getSlotCanReinforceLv(int64_t position, int64_t roleLevel) {
    return capOf(*gameconfig::equipReinforceList(), position, roleLevel);
}

int64_t ForgeModel::getSlotCanShenghuaLv(int64_t position, int64_t roleLevel) {
    return capOf(*gameconfig::equipShenghuaList(), position, roleLevel);
}

int64_t ForgeModel::getPower(int kind) const {
    // An unknown kind sums to 0 here, whereas getLevelSumByType counts any kind but SLOT_SHENGHUA
    // as strengthening.
    if (kind != SLOT_REINFORCE && kind != SLOT_SHENGHUA) return 0;
    int64_t power = 0;
    for (const auto& [index, record] : slotData_)
        power += kind == SLOT_REINFORCE ? record.reinforce_power : record.shenghua_power;
    return power;
}

int64_t ForgeModel::getLevelSumByType(int kind) const {
    int64_t sum = 0;
    for (const auto& [index, record] : slotData_)
        sum += kind == SLOT_SHENGHUA ? record.shenghua_lv : record.reinforce_lv;
    return sum;
}

std::optional<int> ForgeModel::getCanUpgradeMinLvSlotIndex(int kind) const {
    if (kind != SLOT_REINFORCE && kind != SLOT_SHENGHUA) return std::nullopt;
    // With no records yet, a view still gets a slot to select.
    if (slotData_.empty()) return 1;
    const auto levelOf = [kind](const EquipSlotRecord& record) {
        return kind == SLOT_REINFORCE ? record.reinforce_lv : record.shenghua_lv;
    };
    const auto capOfSlot = [kind](const EquipSlotRecord& record) {
        return kind == SLOT_REINFORCE ? getSlotCanReinforceLv(record.slot, myRole().level())
                                      : getSlotCanShenghuaLv(record.slot, myRole().level());
    };
    const EquipSlotRecord* candidate = nullptr;
    int chosen = 1;
    for (const int index : ForgeSlotOrder::SCAN) {
        const EquipSlotRecord* record = getSlotInfoByIndex(index);
        if (!record) continue;
        // The comparison is strict, so among equal levels the slot met first in scan order stays
        // chosen: with 109 and 103 both at level 2, index 3 is reached before index 2 and wins.
        if (!candidate || (levelOf(*record) < levelOf(*candidate) && levelOf(*record) < capOfSlot(*record))) {
            candidate = record;
            chosen = index;
        }
    }
    return chosen;
}

// --- Red dots

/// Whether a slot, in scan order, has a next level in the ladder whose present level the role can pay for.
template <class Row, class Affordable>
bool ForgeModel::anySlotCanRise(const config::NestedIndex<int64_t, int64_t, Row>& ladder,
                                int64_t EquipSlotRecord::*level, Affordable affordable) const {
    for (const int index : ForgeSlotOrder::SCAN) {
        const EquipSlotRecord* record = getSlotInfoByIndex(index);
        if (!record) continue;
        const auto* cur = ladder[record->slot].find(record->*level);
        const auto* next = ladder[record->slot].find(record->*level + 1);
        // The row of the present level holds the price and the role level for leaving it, and the
        // next row merely has to exist. A slot at level 3 needs rows 3 and 4 but pays what row 3
        // says; at the top level there is no next row, so no dot.
        if (cur && next && cur->need_role_lv() <= myRole().level() && affordable(*cur)) return true;
    }
    return false;
}

bool ForgeModel::isNotice1() const {
    return anySlotCanRise(gameconfig::equipSlotReinforceBySlot(), &EquipSlotRecord::reinforce_lv, [](const auto& cur) {
        return cur.silver() <= myRole().allSilver() && cur.strong() <= myRole().strong();
    });
}

bool ForgeModel::isNotice2() const {
    return anySlotCanRise(gameconfig::equipSlotShenghuaBySlot(), &EquipSlotRecord::shenghua_lv,
                          [](const auto& cur) { return cur.gold() <= myRole().allGold(); });
}

bool ForgeModel::isNoticeLucky() const {
    for (const auto& [position, levels] : gameconfig::cfg_equip_lucky_levelByKind()) {
        const GoodsPtr worn = WornModel::getInstance().getEquipsByLoadPosition(position);
        // An item with id 0 or less counts as an empty place.
        if (!worn || worn->id() <= 0) continue;
        // Unlike the slot ladders, luck takes its cost from the row being reached: at luck 3 the
        // cost is read from row 4.
        const auto* next = levels.find(worn->p_goods().lucky_level + 1);
        if (!next) continue;
        const config::Item cost = next->cost();
        if (cost && cost.num <= BagModel::getInstance().getAllGoodsBy410(cost.typeid_)) return true;
    }
    return false;
}

const GoodsList& ForgeModel::resetSmeltList() {
    smeltList_.clear();
    for (const GoodsPtr& goods : BagModel::getInstance().getEquipInBag()) {
        const auto& row = goods->itemConfig();
        if (row.gradeNeed() >= SMELT_LEAST_GRADE && row.ronglian_attr() > 0) smeltList_.push_back(goods);
    }
    // Highest `ronglian` first, then lowest type id. The sort is stable, so equal items keep their
    // bag order and don't change places between rebuilds.
    std::ranges::stable_sort(smeltList_, [](const GoodsPtr& a, const GoodsPtr& b) {
        if (a->p_goods().ronglian != b->p_goods().ronglian) return a->p_goods().ronglian > b->p_goods().ronglian;
        return a->typeId() < b->typeId();
    });
    return smeltList_;
}

GoodsList ForgeModel::getSmeltList() const {
    GoodsList present;
    // Items whose id has become 0 since the last reset are left out of the copy; smeltList_ itself
    // keeps them until it is rebuilt.
    std::ranges::copy_if(smeltList_, std::back_inserter(present),
                         [](const GoodsPtr& goods) { return goods->id() != 0; });
    return present;
}

GoodsPtr ForgeModel::getSmeltTargetModel() const {
    // A chosen item whose id is 0 reads as no choice, though the member still holds it.
    return smeltTarget_ && smeltTarget_->id() != 0 ? smeltTarget_ : nullptr;
}

GoodsPtr ForgeModel::getSmeltCostModel() const {
    return smeltCost_ && smeltCost_->id() != 0 ? smeltCost_ : nullptr;
}

int64_t ForgeModel::getSmeltPower(const GoodsModel& goods) {
    const auto row = gameconfig::ronglian().find(goods.p_goods().ronglian);
    if (!row) return 0;
    std::map<std::string, int64_t> attrs;
    // The item's own attribute count decides how many column pairs are read, from attr1/num1 up to
    // attr7/num7 at most.
    for (int64_t i = 1; i <= std::min<int64_t>(goods.itemConfig().ronglian_attr(), 7); ++i) {
        const std::string n = std::to_string(i);
        const auto attr = GameUtil::getSmeltAttr(goods, row->cell("attr" + n).asText(), row->cell("num" + n).asInt());
        // If two columns yield the same key, the later value replaces the earlier one instead of
        // adding to it.
        attrs[attr.key] = attr.value;
    }
    const auto sum = [&](std::initializer_list<const char*> keys) {
        int64_t total = 0;
        // Looking up a missing key yields 0, so attributes that the item lacks add nothing.
        for (const char* key : keys) total += attrs[key];
        return total;
    };
    // Attack 30 and crit 2 alone give 10 * 30 + 200 * 2 = 700.
    return 10 * sum({"attack", "magic", "daoshu", "defense", "mofang"}) + 200 * sum({"crit", "tough"}) +
           300 * sum({"amplify", "immune"});
}

// --- Quality raise

ForgeModel::TiPinStatus ForgeModel::getEquipTiPinStatus(const GoodsModel& goods) {
    const auto& item = goods.itemConfig();
    const int64_t raised = goods.p_goods().tipin_level;
    const auto row = gameconfig::equipTipin().find(goods.typeId());
    if (item.gradeNeed() < 1 || !row)
        return {TIPIN_NEVER, "不可提品", text::number(item.level()) + "级", ui::color::red};
    const std::string raisedText = "已提品 +" + text::number(raised);
    // Has to come before the test for a raised item, since a fully raised one would pass that too.
    // Where the table allows 5, an item at 5 is full, one at 2 is raised and one at 0 can be
    // raised.
    if (row->tipin_level() <= raised) return {TIPIN_FULL, raisedText, "", ui::color::def1};
    if (raised > 0) return {TIPIN_RAISED, raisedText, "", ui::color::green};
    return {TIPIN_CAN, "可提品", text::number(item.gradeNeed()) + "转", ui::color::green};
}

int ForgeModel::getTiPinEquipNum(const std::optional<GoodsList>& goods) {
    // Leaving the argument out counts what is worn, but an empty list given on purpose counts 0.
    const GoodsList list = goods ? *goods : WornModel::getInstance().getAllLoadEquips();
    return std::ranges::count_if(list, [](const GoodsPtr& each) { return each && each->p_goods().tipin_level > 0; });
}

bool ForgeModel::hasEquipTiPinEnable() {
    return std::ranges::any_of(WornModel::getInstance().getAllLoadEquips(), [](const GoodsPtr& worn) {
        if (!worn || worn->itemConfig().gradeNeed() <= 0) return false;
        const auto row = gameconfig::equipTipin().find(worn->typeId());
        // True for the worn items that getEquipTiPinStatus would call raisable or raised; full
        // ones and those without a row don't count.
        return row && row->tipin_level() > worn->p_goods().tipin_level;
    });
}

GameUtil::OpenSysConditions ForgeModel::getOpenSysConditions() {
    return GameUtil::getOpenSysConditions(FORGE_MODEL_TIPIN_OPEN_SYSTEM);
}

// --- The compose push
