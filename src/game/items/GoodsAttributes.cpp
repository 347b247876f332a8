// The attribute queries of GoodsModel.

#include "base/Containers.h"
#include "base/Log.h"
#include "base/Text.h"
#include "config/derived/Forge.h"
#include "config/fixed/ChineseMapConfig.h"
#include "game/items/GoodsModel.h"
#include "game/items/ItemHooks.h"
#include "runtime/Hook.h"
#include "runtime/state/DataGlobal.h"
#include "tables/equipShenHua.h"
#include "tables/equipTipin.h"
#include "tables/equip_fursuit_fight.h"
#include "tables/moyin_attr.h"
#include "tables/moyin_attr_name.h"

namespace {

constexpr std::string_view EQUIP_BASE_ATTR_KEYS[] = {
    "attack", "defense", "mofang", "hp", "mp", "children_hp", "children_attack", "children_defence", "dodge", "hit"};
constexpr std::string_view EQUIP_ELITE_ATTR_KEYS[] = {"crit", "crit_damage", "tough", "amplify", "immune"};
// Keys double as column names, so each list keeps the spelling of its own table: `defence` here,
// but `defense` for the item and fursuit tables.
constexpr std::string_view MOYIN_BASE_ATTR_KEYS[] = {"magic_defence", "defence", "max_attack"};
constexpr std::string_view FURSUIT_ATTR_KEYS[] = {"attack", "defense", "mofang", "hp"};

/// Only a seal's random attributes of this category are shown.
constexpr int64_t MOYIN_SHOWN_CATEGORY = 1;
constexpr Color MOYIN_CATEGORY_COLOUR{0, 255, 240};

EquipAttrLine lineOf(std::string_view key, int64_t value) {
    return {std::string(key), std::string(chineseMapConfig::propertyMap(key).shortName), value};
}

std::vector<EquipAttrLine> nonZeroLines(const config::Row& row, std::span<const std::string_view> keys) {
    std::vector<EquipAttrLine> lines;
    for (const auto key : keys) {
        // Negative values pass too; a caller that wants only gains has to filter them out, as
        // getAttrExceptMainAttr does.
        if (const int64_t value = row.cell(key).asInt()) lines.push_back(lineOf(key, value));
    }
    return lines;
}

/// From a row whose attribute columns list one value a level.
std::vector<EquipAttrLine> linesAtLevel(const std::optional<config::Row>& row, int64_t level) {
    std::vector<EquipAttrLine> lines;
    if (!row) return lines;
    for (const auto key : EQUIP_BASE_ATTR_KEYS) {
        const auto values = row->cell(key).asInts();
        // A column with values but none for this level is logged. An empty column and level 0 are
        // passed over in silence.
        if (const auto* value = nth(values, level)) {
            lines.push_back(lineOf(key, *value));
        } else if (!values.empty() && level != 0) {
            logWarning("no {} for equipment level {}", key, level);
        }
    }
    return lines;
}

int64_t lifeOf(const gameconfig::itemVORow& row) {
    // An item open to every class takes the class of the player who looks at it: with a limit of 0
    // and a player of category 3, the column read is `hp3`.
    const int64_t category = row.category_limit() != 0 ? row.category_limit() : dataGlobal().myCategory;
    return category == 1 ? row.hp() : row.cell("hp" + text::number(category)).asInt();
}

template <class RowsBySlot>
std::vector<int64_t> slotBonus(const GoodsModel& goods, const RowsBySlot& table, int64_t level) {
    // The row is chosen by the item's kind and then by level; level 0 or a missing row gives an
    // empty list and not a list of zeros.
    const auto* row = level > 0 ? table[goods.kind()].find(level) : nullptr;
    std::vector<int64_t> bonuses;
    if (!row) return bonuses;
    for (const auto& line : nonZeroLines(goods.itemConfig(), EQUIP_BASE_ATTR_KEYS)) {
        const bool defends = line.key == "defense" || line.key == "mofang";
        // There is one entry for each non-zero base attribute, in key order, with 0 where the slot
        // adds nothing, so entries pair with attributes by place. An item with attack, defense and
        // hp gets the row's attack, the row's defense and 0.
        bonuses.push_back(line.key == "attack" ? row->attack() : defends ? row->defense() : 0);
    }
    return bonuses;
}

}  // namespace

SlotLevels slotLevelsOf(const GoodsModel& goods) {
    const GoodsRecord& record = goods.p_goods();
    if (!goods.isEquiped()) return {};
    const bool mine = record.roleid == dataGlobal().myId;
    // Another role's item from chat carries the slot levels in its own record. For the other worn
    // items the hook is asked, and its last argument tells it that the wearer is not the player.
    if (!mine && record.isFormChat) return {record.reinforce, record.shenghua};
    return callHook(ItemHooks::getInstance().slotLevels, goods.kind(), !mine);
}

std::vector<EquipAttrLine> GoodsModel::getEquipBaseAttr(const EquipAttrOptions& options) const {
    if (isShouHunEquip()) return getShouhunEquipBaseAttr(options.level);
    if (!isEquipGoods() && !options.force) return {};
    // A tipin level above 0 replaces the item table's values and does not add to them.
    if (record_->tipin_level > 0) return linesAtLevel(gameconfig::equipTipin().find(typeId()), record_->tipin_level);

    std::vector<EquipAttrLine> lines;
    for (const auto key : EQUIP_BASE_ATTR_KEYS) {
        const int64_t value = row_.cell(key).asInt();
        // The plain `hp` column decides whether life is listed at all; lifeOf then supplies the
        // number for the class.
        if (value > 0) lines.push_back(lineOf(key, key == "hp" ? lifeOf(row_) : value));
    }
    return lines;
}

std::vector<EquipAttrLine> GoodsModel::getShouhunEquipBaseAttr(int64_t level) const {
    // The row depends on the level alone, so two such pieces at the same level list the same
    // values.
    const auto row = gameconfig::equip_fursuit_fight().find(level);
    std::vector<EquipAttrLine> lines;
    if (!isShouHunEquip() || !row) return lines;
    for (const auto key : FURSUIT_ATTR_KEYS) {
        const int64_t value = key == "hp" ? row->hp(dataGlobal().myCategory) : row->cell(key).asInt();
        if (value > 0) lines.push_back(lineOf(key, value));
    }
    return lines;
}

std::vector<int64_t> GoodsModel::getEquippedReinforceAttr() const {
    // The level belongs to the slot, while the item limits how much of it counts: a slot at 12
    // with an item maximum of 9 reads row 9.
    return slotBonus(*this, gameconfig::equipSlotReinforceBySlot(),
                     std::min(slotLevelsOf(*this).reinforce_lv, row_.maxReinforceLevel()));
}

std::vector<int64_t> GoodsModel::getEquippedSublimationAttr() const {
    return slotBonus(*this, gameconfig::equipSlotShenghuaBySlot(),
                     std::min(slotLevelsOf(*this).shenghua_lv, row_.maxShenghuaLevel()));
}

std::map<std::string, int64_t> GoodsModel::getEquipDeifyAttr() const {
    std::map<std::string, int64_t> values;
    if (!isEquipGoods()) return values;
    // Keyed by attribute, so the result is ordered by key name and not by the order of the key
    // list.
    for (const auto& line : linesAtLevel(gameconfig::equipShenHua().find(typeId()), record_->shenhua_level)) {
        if (line.baseVal > 0) values[line.key] = line.baseVal;
    }
    return values;
}

std::vector<EquipAttrLine> GoodsModel::getEquipEliteAttr() const {
    if (!isEquipGoods()) return {};
    return nonZeroLines(row_, EQUIP_ELITE_ATTR_KEYS);
}

std::vector<EquipAttrLine> GoodsModel::getAttrExceptMainAttr() const {
    if (!isEquipGoods()) return {};
    auto lines = nonZeroLines(row_, chineseMapConfig::propertyPercent());
    std::erase_if(lines, [](const auto& line) { return line.baseVal < 0; });
    // lineOf filled in the short name, which this list replaces with the long one.
    for (auto& line : lines) line.name = chineseMapConfig::propertyMap(line.key).longName;
    return lines;
}

MoYinInfo GoodsModel::getMoYinInfo() const {
    MoYinInfo info;
    if (const auto row = gameconfig::moyin_attr().find(typeId())) {
        info.base = nonZeroLines(*row, MOYIN_BASE_ATTR_KEYS);
        const std::string lifeName = std::string(chineseMapConfig::roleCategoryName(1)) + "HP";
        // Life goes first and stays even at 0, unlike the other base attributes, from which
        // nonZeroLines drops zeros.
        info.base.insert(info.base.begin(), {"max_hp_1", lifeName, row->max_hp_1()});
    }
    for (const auto& attr : record_->moyin_attr_list) {
        const auto row = gameconfig::moyin_attr_name().find(attr.skill_id);
        // Attributes without a name row are left out as well. Values are in hundredths of a
        // percent, so 250 means 2.5 percent.
        if (row && row->category() == MOYIN_SHOWN_CATEGORY)
            info.random.push_back({row->name(), text::number(attr.value / 100.0) + "%", MOYIN_CATEGORY_COLOUR});
    }
    return info;
}
