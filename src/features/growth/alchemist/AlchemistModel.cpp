/*
 * Answers the panels' questions from the player's state, the alchemist tables and the goods in the
 * bag or on the role. A lookup that finds no row gives a plain fallback instead of failing. The
 * goods lists are each built in the same steps: filter, copy, then pad with empty items, so a
 * panel gets at least the count it asked for and more if there are more goods. They are rebuilt at
 * each call, while the star screening rows are read once and kept.
 */
#include "features/growth/alchemist/AlchemistModel.h"

#include <algorithm>
#include <array>
#include <map>

#include "base/Log.h"
#include "game/items/BagModel.h"
#include "game/items/GoodsRecord.h"
#include "game/items/WornModel.h"
#include "tables/alchemist_focus.h"
#include "tables/alchemist_level.h"
#include "tables/alchemist_misc.h"
#include "tables/alchemist_screening_star.h"

namespace {

constexpr int64_t MISC_ROW = 1;
constexpr std::array<const char*, AlchemistModel::SPECIALIZATIONS> LONG_NAMES = {"武器专精", "战甲专精", "配件专精",
                                                                                 "首饰专精"};
constexpr std::array<const char*, AlchemistModel::SPECIALIZATIONS> SHORT_NAMES = {"武器", "战甲", "配件", "首饰"};
constexpr const char* FALLBACK_SHORT_NAME = "武器";

// Guards the name arrays: specialisations count from 1 and the arrays from 0, so 1 reads index 0
// and 4 reads index 3.
bool isSpecialization(int64_t n) {
    return n >= 1 && n <= AlchemistModel::SPECIALIZATIONS;
}

/// A copy that a list may mark without touching the bag's or the role's item.
GoodsPtr alchemistModelCopyOf(const GoodsModel& goods) {
    // The record itself is copied, not its pointer; otherwise the summing in getMaterialList would
    // change the count of the bag's own stack.
    return GoodsModel::createWithPGoods(makeRecord(GoodsRecord(goods.p_goods())));
}

// Pads but never cuts: with a count of 32, 5 items gain 27 empty ones, and 40 items stay 40. A
// count of 0 adds nothing.
GoodsList filledUpTo(GoodsList list, size_t count) {
    while (list.size() < count) list.push_back(GoodsModel::create());
    return list;
}

}  // namespace

std::optional<std::string> AlchemistModel::getTypeName(int64_t n) const {
    // While the player has chosen none, 0 stays 0 here and the check below turns it into no name.
    const int64_t which = n == 0 ? getSpecialization() : n;
    if (!isSpecialization(which)) return std::nullopt;
    return LONG_NAMES.at(which - 1);
}

std::optional<std::string> AlchemistModel::getShortName(int64_t n) const {
    const int64_t which = n == 0 ? getSpecialization() : n;
    if (!isSpecialization(which)) return std::nullopt;
    return SHORT_NAMES.at(which - 1);
}

std::vector<int64_t> AlchemistModel::getEquipType(int64_t n) const {
    const auto row = gameconfig::alchemist_focus().find(n == 0 ? getSpecialization() : n);
    if (!row) {
        gprint("还未选专精。");
        // With no positions getEquipList matches nothing and returns padding alone.
        return {};
    }
    return row->equip_type();
}

std::vector<int64_t> AlchemistModel::getMaterialType() const {
    const auto row = gameconfig::alchemist_misc().find(MISC_ROW);
    if (!row) {
        gprint("找不到配置");
        return {};
    }
    return row->cost_items();
}

int64_t AlchemistModel::getNeedCoin() const {
    const auto row = gameconfig::alchemist_level().find(getLevel());
    if (!row) {
        gprint("找不到配置");
        return 0;
    }
    return row->coin().amount;
}

int64_t AlchemistModel::getEquipGrade(std::optional<int64_t> n) const {
    // Here a missing n stands for the player's own segment; 0 does not, and is looked up as
    // segment 0.
    const auto row = gameconfig::alchemist_level().find(n.value_or(getLevel()));
    return row ? row->grade() : 1;
}

int64_t AlchemistModel::getMinEquipGrade(std::optional<int64_t> n) const {
    const auto row = gameconfig::alchemist_level().find(n.value_or(getLevel()));
    return row ? row->min_grade() : 1;
}

int64_t AlchemistModel::getNeedExp() const {
    const auto row = gameconfig::alchemist_level().find(getLevel());
    return row ? row->exp() : 0;
}

AlchemistModel::Potions AlchemistModel::getNeedMetarial() const {
    const auto row = gameconfig::alchemist_level().find(getLevel());
    // The fallback is 1, not 0, so that a player without potions does not pass suffice().
    const int64_t needed = row && row->cost_num() ? row->cost_num().num : 1;
    return {.owned = BagModel::getInstance().getAllGoodsBy410(POTION), .needed = needed};
}

std::string AlchemistModel::getSpecializationDesc(const GoodsModel& goods) const {
    const GoodsRecord& record = goods.p_goods();
    // Values set on the item win over the player's: 5 in reinforce_result and 3 in engrave give
    // "5段配件" whatever the player has.
    const int64_t segment = record.reinforce_result != 0 ? record.reinforce_result : getLevel();
    const int64_t which = record.engrave != 0 ? record.engrave : getSpecialization();
    // which is 0 when neither the item nor the player has a specialisation; -1 then yields no name
    // and the fallback is used, as for a number above 4.
    return std::to_string(segment) + "段" + getShortName(which == 0 ? -1 : which).value_or(FALLBACK_SHORT_NAME);
}

GoodsList AlchemistModel::getEquipList(size_t count, int64_t n) const {
    const std::vector<int64_t> positions = getEquipType(n);
    GoodsList list;
    for (const GoodsPtr& worn : WornModel::getInstance().getAllLoadEquips()) {
        if (std::ranges::find(positions, worn->p_goods().loadposition) == positions.end()) continue;
        // Pieces without a rebirth tier requirement are left out.
        if (worn->id() == 0 || worn->itemConfig().gradeNeed() <= 0) continue;
        list.push_back(alchemistModelCopyOf(*worn));
    }
    return filledUpTo(std::move(list), count);
}

GoodsList AlchemistModel::getRinsedEquip(size_t count) const {
    GoodsList list;
    for (const GoodsPtr& goods : BagModel::getInstance().getAllBagEquip())
        if (!goods->p_goods().alchemist_prop_list.empty()) list.push_back(alchemistModelCopyOf(*goods));
    return filledUpTo(std::move(list), count);
}

GoodsList AlchemistModel::getMaterialList(size_t count) const {
    const std::vector<int64_t> types = getMaterialType();
    std::map<int64_t, GoodsPtr> summed;  // by typeid
    // Contracts stay one by one, since each may carry its own segment and specialisation, which a
    // summed entry would lose.
    GoodsList contracts;
    for (const GoodsPtr& goods : BagModel::getInstance().getAllBagGoods()) {
        if (std::ranges::find(types, goods->typeId()) == types.end()) continue;
        if (goods->typeId() == CONTRACT) {
            contracts.push_back(alchemistModelCopyOf(*goods));
        } else if (auto [entry, added] = summed.try_emplace(goods->typeId(), nullptr); added) {
            // The first stack of a type becomes the entry, replacing the null that try_emplace put
            // there.
            entry->second = alchemistModelCopyOf(*goods);
        } else {
            // Stacks of 5 and 7 become one entry of 12; the bag's stacks keep their numbers.
            entry->second->p_goods().num += goods->num();
        }
    }
    GoodsList list;
    for (const auto& [typeId, goods] : summed) list.push_back(goods);
    list.insert(list.end(), contracts.begin(), contracts.end());
    // Moves the contracts, appended last, to their place by typeid and keeps their bag order.
    // Padding must come after this, as empty items have typeid 0 and would sort to the front.
    std::ranges::stable_sort(list, {}, &GoodsModel::typeId);
    return filledUpTo(std::move(list), count);
}

const std::vector<AlchemistModel::ScreeningStar>& AlchemistModel::getScreeningStarList() {
    // A flag marks the reading as done, so even an empty table is read just once.
    if (!isScreeningStarListConfig_) {
        for (const auto row : gameconfig::alchemist_screening_star())
            screeningStarList_.push_back({.id = row.id(), .title = row.title(), .star = row.star()});
        isScreeningStarListConfig_ = true;
    }
    return screeningStarList_;
}
