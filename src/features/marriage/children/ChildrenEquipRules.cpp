/*
 * Works out what the equipment panels show and allow, from table rows and plain numbers, without
 * keeping any state. stepOf decides between a level, a grade and the top; the other functions give
 * the energy, power, kind word and star pictures that go with it.
 */
#include "features/marriage/children/ChildrenEquipRules.h"

#include "base/Capped.h"
#include "base/Text.h"
#include "tables/itemVO.h"

namespace ChildrenEquipRules {
namespace {

constexpr int64_t STARS = 8, MOST_TIER = 5;

}  // namespace

std::string kindWord(int64_t itemType) {
    static const char* const WORDS[] = {"武器", "衣服", "首饰"};
    return itemType >= 1 && itemType <= 3 ? WORDS[itemType - 1] : "";
}

int64_t energyOf(const std::vector<moxproto::p_children_equip_exp>& list, int64_t itemType) {
    for (const auto& entry : list)
        if (entry.key() == itemType) return entry.val();
    // A kind missing from the list counts as no energy.
    return 0;
}

std::vector<std::string> starPictures(int64_t level, int64_t levelMax) {
    // Levels past 8 stars times 5 tiers draw like 40, so no picture above level_5 is asked for.
    level = capped(level, {.most = STARS * MOST_TIER});
    const int64_t count = capped(levelMax, {.most = STARS});
    // Rounds up: level 8 is still tier 1, and level 9 begins tier 2.
    const int64_t tier = (level + STARS - 1) / STARS;
    std::vector<std::string> pictures;
    for (int64_t star = 1; star <= count; ++star) {
        // Level 11 is tier 2 with 11 - 8 = 3 stars filled, so stars 1 to 3 show tier 2 and stars 4
        // to 8 show tier 1.
        const int64_t shown = level == 0 ? 0 : star <= level - STARS * (tier - 1) ? tier : tier - 1;
        pictures.push_back("#children/level_" + text::number(shown) + ".png");
    }
    return pictures;
}

Step stepOf(int64_t level, const gameconfig::children_equip_lvRow& row) {
    if (level < row.level_max()) return Step::LevelUp;
    return row.upitem() != 0 ? Step::GradeUp : Step::Top;
}

int64_t energyToRaise(const gameconfig::children_equip_lvRow& row, int64_t level) {
    const std::vector<int64_t> needs = row.exp();
    // The cost is listed under the level being reached, so going from level 2 to 3 reads entry 3.
    return level + 1 >= 0 && level + 1 < std::ssize(needs) ? needs.at(static_cast<size_t>(level + 1)) : 0;
}

int64_t powerAt(int64_t typeId, int64_t level) {
    const auto item = gameconfig::itemVO().find(typeId);
    const auto row = gameconfig::children_equip_lv().find(typeId);
    const std::vector<int64_t> swords = row ? row->sword() : std::vector<int64_t>{};
    // A level outside the row's list adds nothing, and a type without an item row counts as 0.
    const int64_t extra = level >= 0 && level < std::ssize(swords) ? swords.at(static_cast<size_t>(level)) : 0;
    return (item ? item->combatPower() : 0) + extra;
}

}  // namespace ChildrenEquipRules
