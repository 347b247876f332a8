#pragma once

#include <cstdint>
#include <optional>
#include <set>
#include <string>

#include "tables/levelDrug.h"

class GoodsModel;

/// Judgements of items and equipment.
namespace GameUtil {

/// Whether the player's class can wear it and it beats what is worn in its place.
bool isHaveBestEquip(const GoodsModel& goods);
/// Whether a weapon or armour has a magic box inlaid.
bool isLoadedMoHe(const GoodsModel& goods);
bool isEquipToken(const GoodsModel& goods);

struct SmeltAttr {
    std::string key;
    int64_t value = 0;
};
/// Resolves a smelt row's attribute for an item. `keys` may name one for each class, as "attack|magic|daoshu"; the
/// value of a main attribute is in ten-thousandths of the item's own.
SmeltAttr getSmeltAttr(const GoodsModel& goods, const std::string& keys, int64_t value);

bool isEquip(int64_t kind);
/// The kinds that the forge does not take.
const std::set<int64_t>& exceptEquipTblInForge();
bool isExceptEquipInForge(int64_t kind);

constexpr bool isBetweenArea(int64_t low, int64_t high, int64_t value) {
    return low <= value && value <= high;
}
constexpr bool isGoodEquip(int64_t kind) {
    return kind == 101;
}
constexpr bool isGoodClothes(int64_t kind) {
    return kind == 102;
}
bool isPropertyType(std::string_view name);

/// The level potion for the role's level, and how many of it the bag holds.
std::optional<gameconfig::levelDrugRow> getLevelDrug();
int64_t getLevelDrugNum();

}  // namespace GameUtil
