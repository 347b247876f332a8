/*
 * Works out suit levels, counts and bonuses on demand from worn pieces and slot data, and caches
 * no result. Piece levels come through wornAt, which picks the player's WornModel or the list left
 * by setOtherRole, while slot levels and gems sit in maps that the setters fill. Set the other
 * role before asking with isOther, or the answers describe the one looked up before. The slot
 * setters store first and signal afterwards, so listeners read the new state.
 */
#include "game/items/SuitModel.h"

#include <algorithm>
#include <numeric>

#include "base/Containers.h"
#include "config/derived/Forge.h"
#include "game/items/BagModel.h"
#include "game/items/WornModel.h"
#include "tables/equipLevelVo.h"
#include "tables/part_suit.h"

namespace {

constexpr int64_t FIRST_DRAGON_SLOT = 1001;
constexpr const char* PART_SUIT_KEYS[] = {"attack", "magic", "daoshu", "defense", "mofang", "hp", "hp2", "hp3"};

// Consecutive slot numbers: 1001 with the default count gives 1001 to 1010.
std::vector<int64_t> slotsFrom(int64_t first, size_t count = SuitModel::SUIT_PARTS) {
    std::vector<int64_t> slots(count);
    std::iota(slots.begin(), slots.end(), first);
    return slots;
}

}  // namespace

void SuitModel::setOtherRole(int category, GoodsList worn) {
    otherCategory_ = category;
    otherWorn_ = std::move(worn);
}

GoodsPtr SuitModel::wornAt(int64_t position, bool isOther) const {
    // The player's own gear is read live; the other role's is a list searched by kind, which
    // serves as the wear position.
    if (!isOther) return WornModel::getInstance().getEquipsByLoadPosition(position);
    const auto* found = findIf(otherWorn_, [&](const GoodsPtr& each) { return each->kind() == position; });
    return found ? *found : nullptr;
}

int64_t SuitModel::getEquipsParsTaoZuangLvlByKind(Line line, int64_t kind, bool isOther) const {
    const GoodsPtr worn = wornAt(kind, isOther);
    if (!worn) return 0;
    return line == TYPE_SHEN_HUA ? worn->p_goods().shenhua_level : worn->p_goods().tipin_level;
}

std::vector<GoodsRecord::Gem> SuitModel::getBaoShiListByKind(int64_t kind, bool isOther) const {
    const GoodsPtr worn = wornAt(kind, isOther);
    return worn ? worn->p_goods().baoshi_list : std::vector<GoodsRecord::Gem>{};
}

// The lowest of the ten slots decides, and an empty slot counts as 0, so one missing piece brings
// the suit to 0.
int64_t SuitModel::getSuitLevel(Line line, bool isOther) const {
    auto levels = slotsFrom(EQUIP_POS_WEAPON);
    for (int64_t& each : levels) each = getEquipsParsTaoZuangLvlByKind(line, each, isOther);
    return std::ranges::min(levels);
}

int SuitModel::getEquipPartNumByLevel(Line line, int64_t level, bool isOther) const {
    return std::ranges::count_if(slotsFrom(EQUIP_POS_WEAPON), [&](int64_t slot) {
        return getEquipsParsTaoZuangLvlByKind(line, slot, isOther) >= level;
    });
}

SuitModel::DragonSuit SuitModel::getQinglongSuitNum(bool isOther) const {
    DragonSuit suit;
    for (const int64_t slot : slotsFrom(FIRST_DRAGON_SLOT)) {
        const GoodsPtr worn = wornAt(slot, isOther);
        if (!worn) continue;
        const int64_t level = getEquipLevel(worn->typeId());
        // The first piece sets the level, since a minimum taken against the initial 0 would stay
        // 0. Pieces of level 5 and 3 give count 2 and level 3.
        suit.level = suit.count++ == 0 ? level : std::min(suit.level, level);
    }
    return suit;
}

std::optional<SuitModel::PartSuit> SuitModel::getPartSuitAttr(const GoodsModel& goods) const {
    const int64_t grade = goods.itemConfig().gradeNeed();
    const auto reaches = [&](int64_t slot) {
        const GoodsPtr worn = wornAt(slot, goods.is_other_equip);
        return worn && worn->itemConfig().gradeNeed() >= grade;
    };
    for (const auto row : gameconfig::part_suit()) {
        const auto grades = row.equipGrade();
        if (!isOneOf(goods.kind(), {row.slot1(), row.slot2()}) || !contains(grades, grade)) continue;

        PartSuit suit{.kindA = row.slot1(), .kindB = row.slot2()};
        // State stays 0 until the piece's own slot reaches the grade, even if the partner slot
        // has. As the own slot is one of the two, the sum is then 1 or 2.
        if (reaches(goods.kind())) suit.state = reaches(suit.kindA) + reaches(suit.kindB);
        // The one-based place of the grade picks the value in each attribute column: with grades
        // {3, 5, 7}, grade 5 is place 2. A column with no value there adds no entry.
        const int64_t place = std::ranges::find(grades, grade) - grades.begin() + 1;
        for (const char* key : PART_SUIT_KEYS) {
            const auto values = row.cell(key).asInts();
            if (const int64_t* value = nth(values, place)) suit.attrs[key] = *value;
        }
        return suit;
    }
    return std::nullopt;
}

int64_t SuitModel::getEquipLevel(int64_t typeId) {
    const auto row = gameconfig::equipLevelVo().find(typeId);
    return row ? row->level() : 0;
}

SuitModel::Levels SuitModel::getTabEquipLevel(const std::vector<int64_t>& kinds) const {
    Levels levels;
    for (const int64_t kind : kinds) {
        const GoodsPtr worn = wornAt(kind, false);
        levels[kind] = worn ? getEquipLevel(worn->typeId()) : 0;
    }
    return levels;
}

std::optional<gameconfig::equip_zhuzai_suitRow> SuitModel::getSuitBuffConfig(int64_t kind, int64_t level) {
    for (const auto row : gameconfig::equip_zhuzai_suit()) {
        if (row.level() == level && contains(row.kind(), kind)) return row;
    }
    return std::nullopt;
}

SuitModel::Levels SuitModel::getZodiacLvList() const {
    return getTabEquipLevel(slotsFrom(FIRST_ZODIAC_SLOT, LAST_ZODIAC_SLOT - FIRST_ZODIAC_SLOT + 1));
}

// Sorted from high to low, the sixth value is the level that at least six slots reach, and the
// twelfth the one that twelve reach. Seven slots at 3 and five at 2 give six = 3 and twelve = 2.
// The resize pads a shorter map with zeros, which keeps both indexes valid.
SuitModel::ZodiacSuit SuitModel::getZodiacSuit(const Levels& levels) {
    std::vector<int64_t> best;
    for (const auto& [slot, level] : levels) best.push_back(level);
    std::ranges::sort(best, std::greater());
    best.resize(12);
    return {.six = best[5], .twelve = best[11]};
}

int64_t SuitModel::getShenglingLv(int64_t kind) const {
    return valueOr(shenglingLevels_, kind);
}

int64_t SuitModel::getSlotLevel(Line line, int64_t position) const {
    const auto levels = slotLevels_.find(line);
    return levels == slotLevels_.end() ? 0 : valueOr(levels->second, position);
}

void SuitModel::setSlotLevels(Line line, Levels levels) {
    slotLevels_[line] = std::move(levels);
    slotInfoChanged.emit();
}

void SuitModel::setSlotLevel(Line line, int64_t position, int64_t level) {
    slotLevels_[line][position] = level;
    slotInfoChanged.emit();
}

// Unlike getSuitLevel, this reads the level kept for the position, so taking a piece off changes
// nothing.
int64_t SuitModel::getTiPinSuitLevel() const {
    auto levels = slotsFrom(EQUIP_POS_WEAPON);
    for (int64_t& each : levels) each = getSlotLevel(TYPE_TI_PIN, each);
    return std::ranges::min(levels);
}

int SuitModel::getSlotPartNumByLevel(Line line, int64_t level) const {
    return std::ranges::count_if(slotsFrom(EQUIP_POS_WEAPON),
                                 [&](int64_t slot) { return getSlotLevel(line, slot) >= level; });
}

bool SuitModel::isCanTiPin(int64_t position) const {
    const auto* row = gameconfig::cfg_slot_deify_byId()[TYPE_TI_PIN].find(position);
    if (!row) return false;
    const int64_t level = getSlotLevel(TYPE_TI_PIN, position);
    const std::vector<int64_t> needs = row->num();
    // The costs are indexed by the present level: level 0 reads the first entry, level 2 the
    // third. This check must come before at(), which throws past the end.
    if (level >= row->max_level() || level >= std::ssize(needs)) return false;
    return BagModel::getInstance().getAllGoodsBy410(row->cost_id()) >= needs.at(level);
}

bool SuitModel::hasCanTiPinEquip() const {
    return std::ranges::any_of(slotsFrom(EQUIP_POS_WEAPON), [this](int64_t slot) { return isCanTiPin(slot); });
}

SuitModel::Stones SuitModel::getSlotStones(int64_t slot) const {
    const auto found = stones_.find(slot);
    return found == stones_.end() ? Stones{} : found->second;
}

void SuitModel::setAllSlotStones(std::map<int64_t, Stones> all) {
    stones_ = std::move(all);
    stonesChanged.emit();
}

void SuitModel::setSlotStones(int64_t slot, Stones stones) {
    // An empty map may be stored; getSlotStones answers the same as for no entry.
    stones_[slot] = std::move(stones);
    stonesChanged.emit();
}

std::vector<gameconfig::cfg_slot_stoneRow> SuitModel::getSeqStoneConfig() {
    std::vector<gameconfig::cfg_slot_stoneRow> rows(gameconfig::cfg_slot_stone().begin(),
                                                    gameconfig::cfg_slot_stone().end());
    // Sorts a copy of the table's rows; rows with the same seq keep their table order.
    std::ranges::stable_sort(rows, {}, &gameconfig::cfg_slot_stoneRow::seq);
    return rows;
}
