/*
 * Answers the gem panel's questions from three sources: the worn token, the role's inlaid gems and
 * bag, and the configuration tables. The functions keep no state of their own, so a caller that
 * wants fresh values asks again after an event. A missing token, table row or stack gives 0, null
 * or an empty result, so the views can draw without special cases.
 */
#include "features/forge/gemstone/GemstoneRules.h"

#include <algorithm>
#include <string_view>

#include "base/Text.h"
#include "config/derived/Forge.h"
#include "config/fixed/ChineseMapConfig.h"
#include "game/items/BagModel.h"
#include "game/items/WornModel.h"
#include "game/role/RoleModel.h"
#include "tables/stone_inlay.h"

namespace GemstoneRules {
namespace {

// The order matters: gemAttrs() reports in it, and attrLine() takes its number from the first
// attribute found.
constexpr std::array<std::string_view, 10> GEM_ATTRS{"attack", "magic",   "daoshu", "defense", "mofang",
                                                     "hp",     "amplify", "immune", "hit",     "dodge"};
constexpr int GEMSTONE_RULES_MATERIALS = 8;

}  // namespace

// Kind 174 stands third in KINDS and gives 3, the number that the panel's tables use.
int placeOfKind(int64_t kind) {
    for (size_t at = 0; at < KINDS.size(); ++at)
        if (KINDS[at].kind == kind) return static_cast<int>(at) + 1;
    return 0;
}

// The icon number is not the place: kind 173 is second but has icon 3.
std::string kindPicture(const GemKind& kind) {
    return "#gemstone/gem_" + text::number(kind.icon) + ".png";
}

GoodsPtr inlayTarget() {
    return WornModel::getInstance().getEquipsByLoadPosition(EQUIP_POS_SOUL);
}

int64_t maxPerKind() {
    const GoodsPtr target = inlayTarget();
    return target ? target->itemConfig().reserveField() : 0;
}

// Adds up num, whereas inlaidLines() counts records: one record with num 2 adds 2 here and 1
// there.
int64_t inlaidCount(int64_t kind) {
    int64_t count = 0;
    for (const auto& gem : RoleModel::getInstance().getCannotSeeEquips())
        if (gem.type() == kind) count += gem.num();
    return count;
}

std::vector<InlaidLine> inlaidLines(int64_t kind) {
    std::vector<std::pair<int64_t, std::string>> gems;
    for (const auto& gem : RoleModel::getInstance().getCannotSeeEquips())
        if (gem.type() == kind) gems.emplace_back(gem.typeid_(), gem.name());
    // Brings equal types together, which the grouping below relies on. Types 6015003, 6015002,
    // 6015002 become two lines, the first with 2 records.
    std::ranges::stable_sort(gems, {}, &std::pair<int64_t, std::string>::first);
    std::vector<InlaidLine> lines;
    int64_t last = 0;
    for (const auto& [typeId, name] : gems) {
        // The test for empty opens the first line whatever its type id, even one equal to the
        // starting value of last.
        if (lines.empty() || typeId != last) lines.push_back({.name = name});
        ++lines.back().records;
        last = typeId;
    }
    return lines;
}

GoodsList bagGemsOf(int64_t kind) {
    return BagModel::getInstance().getAllGodds([kind](const GoodsModel& goods) { return goods.kind() == kind; });
}

std::vector<GemAttr> gemAttrs(const GoodsModel& gem) {
    std::vector<GemAttr> attrs;
    if (!gem.hasConfig()) return attrs;
    for (std::string_view key : GEM_ATTRS) {
        const int64_t value = gem.itemConfig().cell(key).asInt();
        // Attributes of zero or less are left out, so the size of the result tells attrLine()
        // whether the gem has several.
        if (value > 0) attrs.push_back({std::string(chineseMapConfig::propertyMap(key).shortName), value});
    }
    return attrs;
}

std::string attrLine(const GoodsModel& gem, int category) {
    const auto attrs = gemAttrs(gem);
    // The empty text makes the panel hide the attribute line; it also keeps front() from being
    // called on an empty list.
    if (attrs.empty()) return "";
    std::string name = attrs.front().name;
    if (attrs.size() > 1) {
        const char* attack = category == 1 ? "attack" : category == 2 ? "magic" : "daoshu";
        name = std::string(chineseMapConfig::propertyMap(attack).shortName);
    }
    return name + ": " + text::number(attrs.front().value);
}

int64_t charmsFor(int64_t gemTypeId) {
    const auto row = gameconfig::stone_inlay().find(gemTypeId);
    return row ? row->item_num() : 0;
}

int64_t charmsHeld() {
    const GoodsList stacks = BagModel::getInstance().getBagGoodsByTypeid(INLAY_CHARM);
    return stacks.empty() ? 0 : stacks.front()->num();
}

std::vector<gameconfig::composeRow> recipesOf(const GemKind& kind, int category) {
    std::vector<gameconfig::composeRow> recipes;
    if (const auto* group = gameconfig::compose2().find(kind.name)) {
        // Role type 0 marks a recipe open to all classes.
        for (const auto& row : *group)
            if (row.roleType() == 0 || row.roleType() == category) recipes.push_back(row);
    }
    std::ranges::stable_sort(recipes, {}, &gameconfig::composeRow::id);
    return recipes;
}

// Stops at the first shortfall. Unused slots are skipped, so a recipe without materials passes for
// any count. With a need of 2 and a count of 3, 6 are wanted and a bag of 5 fails.
bool hasMaterialsFor(const gameconfig::composeRow& recipe, int64_t count) {
    auto& bag = BagModel::getInstance();
    for (int n = 1; n <= GEMSTONE_RULES_MATERIALS; ++n) {
        const int64_t material = recipe.material(n), need = recipe.num(n);
        if (material == 0 || need == 0) continue;
        if (need * count > bag.getAllGoodsBy410(material)) return false;
    }
    return true;
}

}  // namespace GemstoneRules
