/*
 * Judges items by their kind number, config row and own record, and against the role's state.
 * Kinds are plain numbers tested against inclusive ranges or a fixed set. Worn items, role level
 * and bag are read afresh on each call, so an answer holds only until one of them changes.
 */
#include "game/util/Equipment.h"

#include "base/Log.h"
#include "base/Text.h"
#include "game/items/BagModel.h"
#include "game/items/WornModel.h"
#include "game/role/RoleModel.h"

namespace GameUtil {

bool isHaveBestEquip(const GoodsModel& goods) {
    if (!goods.isEquipGoods() || !goods.fitsMyClass()) return false;
    const GoodsPtr worn = WornModel::getInstance().getEquipsByLoadPosition(goods.kind());
    const auto worth = [](const GoodsModel& each) {
        // Pairs compare combat power first and level only on a tie; an item equal in both does not
        // count as better.
        return std::pair(each.itemConfig().combatPower(), each.p_goods().level);
    };
    // An empty place shows as no item or as one with type id 0, and any wearable item beats it.
    return !worn || worn->typeId() == 0 || worth(goods) > worth(*worn);
}

bool isLoadedMoHe(const GoodsModel& goods) {
    if (!isGoodEquip(goods.kind()) && !isGoodClothes(goods.kind())) return false;
    // An item counts as inlaid when its stones include the id of a hidden equip of type 6001 to
    // 6003.
    return std::ranges::any_of(myRole().getCannotSeeEquips(), [&](const auto& hidden) {
        return isBetweenArea(6001, 6003, hidden.type()) && contains(goods.p_goods().stones, hidden.id());
    });
}

bool isEquipToken(const GoodsModel& goods) {
    return goods.kind() == RoleModel::XINHUNLOADPOSITION || goods.isLingEquip();
}

SmeltAttr getSmeltAttr(const GoodsModel& goods, const std::string& keys, int64_t value) {
    constexpr double WHOLE = 10000;
    const auto choices = text::split(keys, "|");
    // nth counts from 1, so class 2 takes "magic" from "attack|magic|daoshu". A class limit
    // without an entry falls back to the first name.
    const auto* ofClass = nth(choices, goods.itemConfig().category_limit());
    const std::string key = ofClass ? *ofClass : keys.substr(0, keys.find('|'));
    // Any other attribute is a flat amount and passes through unscaled.
    if (!isOneOf(key, {"attack", "daoshu", "defense", "magic", "mofang"})) return {key, value};

    if (!goods.hasConfig()) {
        gprint("无效的属性 key = {}", key);
        return {key, value};
    }
    // Negating before and after the floor rounds up: an attribute of 250 at value 1500 gives 37.5,
    // returned as 38.
    return {key, -text::floorToInt(-goods.itemConfig().cell(key).asReal() * static_cast<double>(value) / WHOLE)};
}

bool isEquip(int64_t kind) {
    // Both ends of a range belong to it; kinds in the gaps, such as 142 to 146, are not equipment.
    static constexpr std::pair<int, int> KINDS[] = {{100, 141}, {147, 199}, {283, 283}, {501, 507}, {601, 604},
                                                    {720, 721}, {801, 806}, {901, 911}, {921, 940}};
    return std::ranges::any_of(KINDS,
                               [kind](const auto& range) { return isBetweenArea(range.first, range.second, kind); });
}

const std::set<int64_t>& exceptEquipTblInForge() {
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid.
    static const std::set<int64_t> KINDS = {121, 122, 123, 124, 125, 127, 139, 140, 141, 147, 148, 149,
                                            150, 151, 152, 170, 171, 172, 173, 174, 175, 176, 177, 178};
    return KINDS;
}

bool isExceptEquipInForge(int64_t kind) {
    return exceptEquipTblInForge().contains(kind);
}

bool isPropertyType(std::string_view name) {
    return isOneOf(name, {"max_attack", "max_magic", "defence", "magic_defence", "fury", "deadly", "broken", "shield",
                          "worsen", "counter"});
}

std::optional<gameconfig::levelDrugRow> getLevelDrug() {
    for (const auto row : gameconfig::levelDrug()) {
        // Both bounds are inclusive, and the first matching row wins if bands overlap.
        if (isBetweenArea(row.minlevel(), row.maxlevel(), myRole().level())) return row;
    }
    return std::nullopt;
}

int64_t getLevelDrugNum() {
    const auto drug = getLevelDrug();
    return drug ? BagModel::getInstance().getAllGoodsBy410(drug->typeId()) : 0;
}

}  // namespace GameUtil
