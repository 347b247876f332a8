/*
 * Splits a gem's type id into kind and level, decides from a config row and a role's standing
 * which holes are open, and joins the two in `oneKeyPlan`, a map from hole to bag gem. It only
 * plans and sums; nothing here sends a request. Only `myStanding` reads the live role, so the
 * other rules can be run on made-up roles.
 */
#include "features/forge/slotGems/SlotGemRules.h"

#include <array>
#include <set>
#include <string_view>

#include "game/role/RoleModel.h"
#include "tables/itemVO.h"

namespace SlotGemRules {
namespace {

constexpr int64_t KIND_ATTACK_1 = 101, KIND_ATTACK_2 = 102, KIND_ATTACK_3 = 103, KIND_DEFENSE = 104, KIND_PIERCE = 105,
                  KIND_DAMAGE = 106, KIND_REDUCTION = 107;
constexpr int64_t KIND_SCALE = 100, LEVEL_SCALE = 100;

/// The item columns that a gem's attributes are read from, in the order in which they are listed.
constexpr std::array<std::string_view, 9> BAO_SHI_ATTR{"attack",  "magic",  "daoshu", "defense", "mofang",
                                                       "amplify", "immune", "hit",    "dodge"};

}  // namespace

// For 28610403 the base leaves 10403, and whole division by 100 gives kind 104, while `levelOf`
// gives 3. Neither checks that the type is a gem's.
int64_t kindOf(int64_t typeId) {
    return (typeId - GEM_TYPE_BASE) / KIND_SCALE;
}

int64_t levelOf(int64_t typeId) {
    return typeId % LEVEL_SCALE;
}

std::optional<HoleNeed> holeNeed(const gameconfig::cfg_slot_stoneRow& row, int hole) {
    if (hole < 1 || hole > SuitModel::STONE_HOLES) return std::nullopt;
    // The rebirth tier comes first, then optionally the super VIP level: {5} asks for tier 5
    // alone, {0, 4} for super VIP 4. An empty list is a hole that opens for nobody.
    const std::vector<int64_t> needs = row.pos(hole);
    if (needs.empty()) return std::nullopt;
    return HoleNeed{.grade = needs.at(0), .superVip = needs.size() > 1 ? needs.at(1) : 0};
}

RoleStanding myStanding() {
    return {.grade = myRole().attr().grade(), .superVip = myRole().super_vip_level(), .category = myRole().category()};
}

bool isHoleOpen(const gameconfig::cfg_slot_stoneRow& row, int hole, const RoleStanding& role) {
    const auto need = holeNeed(row, hole);
    return need && role.grade >= need->grade && role.superVip >= need->superVip;
}

std::vector<int64_t> priorityOf(int category) {
    // Categories other than 2 and 3 take the first attack kind. The other two attack kinds are not
    // in the list, so they never go into an empty hole.
    const int64_t attack = category == 2 ? KIND_ATTACK_2 : category == 3 ? KIND_ATTACK_3 : KIND_ATTACK_1;
    return {attack, KIND_DEFENSE, KIND_DAMAGE, KIND_REDUCTION, KIND_PIERCE};
}

std::map<int, GoodsPtr> oneKeyPlan(const gameconfig::cfg_slot_stoneRow& row, const SuitModel::Stones& stones,
                                   const GoodsList& bagGems, const RoleStanding& role) {
    std::map<int64_t, GoodsPtr> best;
    for (const GoodsPtr& gem : bagGems) {
        if (!gem || gem->typeId() == 0 || !gem->isGemstone()) continue;
        GoodsPtr& held = best[kindOf(gem->typeId())];
        // At equal levels the gem that comes first in the bag stays.
        if (!held || levelOf(held->typeId()) < levelOf(gem->typeId())) held = gem;
    }
    std::set<int64_t> kindsIn;
    // Gems in closed holes count too. The set is not updated while planning; the cursor keeps a
    // planned kind from coming twice.
    for (const auto& [hole, typeId] : stones) kindsIn.insert(kindOf(typeId));

    const std::vector<int64_t> priority = priorityOf(role.category);
    size_t cursor = 0;
    std::map<int, GoodsPtr> plan;
    for (int hole = 1; hole <= SuitModel::STONE_HOLES; ++hole) {
        if (!isHoleOpen(row, hole, role)) continue;
        const auto in = stones.find(hole);
        if (in == stones.end()) {
            // For class 2 with nothing inlaid and kinds 102 and 104 in the bag, the first open
            // hole takes 102 and moves the cursor to 1, the next takes 104 and moves it to 2, and
            // later holes find nothing.
            for (size_t at = cursor; at < priority.size(); ++at) {
                const int64_t kind = priority[at];
                if (kindsIn.contains(kind) || !best.contains(kind)) continue;
                plan[hole] = best[kind];
                cursor = at + 1;
                break;
            }
            continue;
        }
        const auto stronger = best.find(kindOf(in->second));
        if (stronger != best.end() && levelOf(stronger->second->typeId()) > levelOf(in->second))
            plan[hole] = stronger->second;
    }
    return plan;
}

std::vector<AttrLine> attrSum(const SuitModel::Stones& stones) {
    std::vector<AttrLine> lines;
    for (std::string_view key : BAO_SHI_ATTR) {
        int64_t total = 0;
        for (const auto& [hole, typeId] : stones) {
            // A type without an item row adds nothing.
            if (const auto item = gameconfig::itemVO().find(typeId)) total += item->cell(key).asInt();
        }
        if (total > 0) lines.push_back({.key = std::string(key), .value = total});
    }
    return lines;
}

}  // namespace SlotGemRules
