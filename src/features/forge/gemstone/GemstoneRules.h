#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "game/items/GoodsModel.h"
#include "tables/compose.h"

/// The gems that go into the realm token: their five kinds, what an inlay costs, and the recipes that make them.
namespace GemstoneRules {

/// The wear position of the realm token, into which these gems go.
inline constexpr int64_t EQUIP_POS_SOUL = 170;
/// The charm that every inlay consumes.
inline constexpr int64_t INLAY_CHARM = 811000;

struct GemKind {
    int64_t kind;
    const char* name;  ///< also the menu of its recipes in the compose table
    int icon;          ///< its picture in the gem atlas
};
inline constexpr std::array<GemKind, 5> KINDS{{
    {171, "攻击宝石", 1},
    {173, "防御宝石", 3},
    {174, "魔防宝石", 4},
    {175, "增伤宝石", 5},
    {176, "减伤宝石", 6},
}};
/// The place (from 1) of a kind; 0 for one that is not a gem kind.
int placeOfKind(int64_t kind);
std::string kindPicture(const GemKind& kind);

/// The realm token worn, or null.
GoodsPtr inlayTarget();
/// How many gems of one kind the token holds; 0 without one.
int64_t maxPerKind();
/// The sum of `num` of the inlaid gems of the kind.
int64_t inlaidCount(int64_t kind);
/// One line per type of the inlaid gems of the kind, by type: its name and how many records it has.
struct InlaidLine {
    std::string name;
    int64_t records = 0;
};
std::vector<InlaidLine> inlaidLines(int64_t kind);

/// The main bag's gems of the kind.
GoodsList bagGemsOf(int64_t kind);

/// A gem's attributes, as the item row gives them, in the order of the gem attributes.
struct GemAttr {
    std::string name;
    int64_t value = 0;
};
std::vector<GemAttr> gemAttrs(const GoodsModel& gem);
/// "攻击: 80": a gem with several attributes is named by the class's attack.
std::string attrLine(const GoodsModel& gem, int category);
/// The charms of one inlay of the gem; 0 for none.
int64_t charmsFor(int64_t gemTypeId);
/// The count of the first bag stack of the charm.
int64_t charmsHeld();

/// The recipes of a kind that the class may use, in key order.
std::vector<gameconfig::composeRow> recipesOf(const GemKind& kind, int category);
/// Whether the bag holds the materials of `count` composes of the recipe.
bool hasMaterialsFor(const gameconfig::composeRow& recipe, int64_t count);

}  // namespace GemstoneRules
