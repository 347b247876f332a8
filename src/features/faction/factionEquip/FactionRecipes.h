#pragma once

#include <array>
#include <vector>

#include "tables/compose.h"

/// The recipes of the faction equipment tabs, grouped as the tabs show them. Each is read from the bag when asked.
namespace FactionRecipes {

/// The recipes of one product quality of a make menu, for the role's faction.
struct QualityEntry {
    int64_t color = 0;
    std::vector<gameconfig::composeRow> recipes;
    int64_t total = 0;  ///< of what its recipes can make
};
/// In the order the qualities are first met.
std::vector<QualityEntry> qualityEntries(const std::string& titleName);
/// "紫色(3)", or the bare colour word when nothing can be made.
std::string qualityLabel(const QualityEntry& entry);

constexpr int GRADES = 8;
/// An upgrade recipe with what the bag held of its first material when the list was made.
struct GradeRecipe {
    gameconfig::composeRow row;
    int64_t bagNum = 0;
};
struct GradeList {
    std::vector<GradeRecipe> recipes;
    int64_t count = 0;  ///< of what the first materials make
};
/// How recipes that hold as much of their first material are ordered: of different kinds, by the kind's wear
/// position, or by the rank table of the count-selector layout.
enum class KindOrder { WearPosition, Ranked };
/// The upgrade recipes of one line (`sortid`) by grade, grade 1 at index 0.
std::array<GradeList, GRADES> gradeLists(int64_t sortid, KindOrder order = KindOrder::WearPosition);
/// "煞.", "炼.", ... by the role's faction; empty for a line without one. `separator` is the dot after the word.
std::string linePrefix(int64_t sortid, std::string_view separator = ".");
/// "7转装备" for grade 1, up to "49转装备".
std::string gradeName(int grade);

/// Composes one when every material is held at this moment, else says "材料不足".
void composeOne(const gameconfig::composeRow& recipe);

}  // namespace FactionRecipes
