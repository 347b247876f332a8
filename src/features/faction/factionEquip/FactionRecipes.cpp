/*
 * Turns the compose tables and the bag into the lists that the faction equipment tabs show:
 * recipes grouped by product colour for making, and by grade for upgrading. Rows for another class
 * or faction are dropped first. The counts are snapshots taken during the call, so callers ask
 * again after the bag changes, whereas composeOne checks the materials at the moment it is called.
 */
#include "features/faction/factionEquip/FactionRecipes.h"

#include <algorithm>

#include "base/Text.h"
#include "config/derived/Forge.h"
#include "features/faction/faction/FactionModel.h"
#include "features/forge/forge/ForgeController.h"
#include "features/forge/forge/ForgeModel.h"
#include "game/items/BagModel.h"
#include "game/role/RoleModel.h"
#include "tables/itemVO.h"
#include "ui/basics/Colors.h"
#include "ui/notices/Tips.h"

namespace FactionRecipes {
namespace {

// Grade n stands for tier 7 + (n - 1) * 6: grade 1 is 7, grade 2 is 13 and grade 8 is 49.
constexpr int64_t FIRST_GRADE_TIER = 7, TIERS_A_GRADE = 6;

struct LinePrefix {
    int64_t sortid;
    // Used for the demon faction; every other faction gets the word in `other`.
    const char* demon;
    const char* other;
};
constexpr LinePrefix LINE_PREFIXES[] = {{100, "煞", "炼"}, {101, "戮", "粹"}, {102, "冥", "御"}};

/// The places of the kinds in the count-selector layout's order; a kind outside it goes last.
constexpr std::pair<int64_t, int> KIND_RANKS[] = {{101, 1},  {102, 2},  {106, 3},  {103, 4},  {104, 5},  {105, 6},
                                                  {109, 7},  {110, 8},  {107, 9},  {108, 10}, {931, 11}, {932, 12},
                                                  {933, 13}, {934, 14}, {938, 15}, {939, 16}};
// One more than the highest rank above; it has to stay so when kinds are added, or unlisted kinds
// would no longer go last.
constexpr int UNRANKED = 17;

int rankOf(int64_t kind) {
    const auto* found = std::ranges::find(KIND_RANKS, kind, &std::pair<int64_t, int>::first);
    return found == std::end(KIND_RANKS) ? UNRANKED : found->second;
}

// An id without an item row gives 0, so such products form a quality group of their own and such
// materials sort as colour 0.
int64_t colorOf(int64_t typeId) {
    const auto row = gameconfig::itemVO().find(typeId);
    return row ? row->color() : 0;
}

int64_t kindOf(int64_t typeId) {
    const auto row = gameconfig::itemVO().find(typeId);
    return row ? row->kind() : 0;
}

bool isOwnRow(const gameconfig::composeRow& row) {
    return FactionModel::isOwnClassRow(row) && FactionModel::isOwnFactionRow(row);
}

/// More held first; then, of one kind, the lower colour; else the kinds in the order asked for.
bool comesFirst(const GradeRecipe& a, const GradeRecipe& b, KindOrder order) {
    // Holding 5 goes before holding 2 whatever the kinds are; kind and colour matter only between
    // equal counts.
    if (a.bagNum != b.bagNum) return a.bagNum > b.bagNum;
    const int64_t kindA = kindOf(a.row.material1()), kindB = kindOf(b.row.material1());
    if (kindA == kindB) return colorOf(a.row.material1()) < colorOf(b.row.material1());
    return order == KindOrder::Ranked ? rankOf(kindA) < rankOf(kindB) : kindA < kindB;
}

}  // namespace

// Recipes whose products share a colour go into one entry. If two of them can make 2 and 3, the
// total is 5; each is counted by itself, so a material that both use counts for both.
std::vector<QualityEntry> qualityEntries(const std::string& titleName) {
    std::vector<QualityEntry> entries;
    for (const auto& row : gameconfig::compose2()[titleName]) {
        if (!isOwnRow(row)) continue;
        const int64_t color = colorOf(row.composeId());
        auto entry = std::ranges::find(entries, color, &QualityEntry::color);
        // insert may move the entries, so the iterator it returns replaces the old one.
        if (entry == entries.end()) entry = entries.insert(entries.end(), QualityEntry{.color = color});
        entry->recipes.push_back(row);
        entry->total += FactionModel::makeableCount(row).value_or(0);
    }
    return entries;
}

std::string qualityLabel(const QualityEntry& entry) {
    const std::string word = ui::color_names(entry.color);
    return entry.total > 0 ? word + "(" + text::number(entry.total) + ")" : word;
}

std::array<GradeList, GRADES> gradeLists(int64_t sortid, KindOrder order) {
    std::array<GradeList, GRADES> lists;
    const auto byTitle = gameconfig::compose5();
    for (const auto& row : (*byTitle)[FactionTitle::ADVANCE]) {
        if (row.titleType() != FactionTitle::ADVANCE || !isOwnRow(row) || row.sortid() != sortid) continue;
        // The grade is used as an array index below, so rows outside 1 to 8 have to be left out.
        if (row.gradeOrder() < 1 || row.gradeOrder() > GRADES) continue;
        GradeList& list = lists[row.gradeOrder() - 1];
        const int64_t bagNum = BagModel::getInstance().getAllGoodsBy410(row.material1());
        list.recipes.push_back({row, bagNum});
        // Whole pieces only: 5 held at 2 a piece adds 2. A row with num1 0 is still listed but
        // adds nothing, which also avoids a division by zero.
        if (row.num1() > 0) list.count += bagNum / row.num1();
    }
    for (GradeList& list : lists) {
        // Stable, so recipes that compare as equal keep their order in the table.
        std::ranges::stable_sort(
            list.recipes, [order](const GradeRecipe& a, const GradeRecipe& b) { return comesFirst(a, b, order); });
    }
    return lists;
}

std::string linePrefix(int64_t sortid, std::string_view separator) {
    const auto* prefix = std::ranges::find(LINE_PREFIXES, sortid, &LinePrefix::sortid);
    // A line without a word gets no separator either, so its label starts with the name itself.
    if (prefix == std::end(LINE_PREFIXES)) return "";
    return std::string(myRole().faction_id() == FACTION_DEMON ? prefix->demon : prefix->other) + std::string(separator);
}

std::string gradeName(int grade) {
    return text::number(FIRST_GRADE_TIER + (grade - 1) * TIERS_A_GRADE) + "转装备";
}

void composeOne(const gameconfig::composeRow& recipe) {
    // A row without a product is ignored silently, while missing materials bring up a tip. A
    // makeable count without a value is treated as 0 and brings up the tip too.
    if (recipe.composeId() == 0) return;
    if (FactionModel::makeableCount(recipe).value_or(0) < 1) return ui::showTip("材料不足");
    ForgeController::sendCastingRequest(recipe.composeId(), 1);
}

}  // namespace FactionRecipes
