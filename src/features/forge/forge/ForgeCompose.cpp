// The forge's compose recipes: which the role may make, their menus in the forge's tab and the compose panel, their
// red dots, and the main screen's compose push.

#include <algorithm>

#include "config/derived/Forge.h"
#include "features/forge/forge/ForgeModel.h"
#include "features/mainScreen/MainUIModel.h"
#include "game/items/BagModel.h"
#include "game/role/RoleModel.h"
#include "runtime/events/Dispatcher.h"
#include "runtime/state/DataGlobal.h"
#include "tables/itemVO.h"
#include "tables/levelVO.h"

namespace {

// Recipes with one of these role types suit every role. With another value, the type must equal
// the role's own category.
constexpr int64_t ROLE_TYPE_ANY[] = {0, 4, 5};
// The delay before the push is worked out, which lets a burst of changes settle into one check.
constexpr double COMPOSE_CHECK_SECONDS = 5;

// The compose categories with rules of their own.
constexpr int64_t FORGE_MODEL_TITLE_LEVEL_DRUG = 16, TITLE_HIDDEN = 14;
constexpr int64_t FORGE_MODEL_LEVEL_DRUG_LEAST_LEVEL = 100;
constexpr int64_t HIGH_DRUG_KIND = 305, HIGH_DRUG_LEVEL = 2400;

// The top is found from the table, not from a constant: when levels run to 500, a role at 500
// finds no row for 501. Adding rows moves the top by itself.
bool isAtTopLevel() {
    return !gameconfig::levelVO().find(myRole().level() + 1);
}

/// The level drugs are offered from level 100 until the top level.
bool forgeModelMayComposeLevelDrugs() {
    // Guards the forge tab's red dot alone; the compose panel's dots do not ask it.
    return myRole().level() >= FORGE_MODEL_LEVEL_DRUG_LEAST_LEVEL && !isAtTopLevel();
}

/// A level drug counts for the role only while its product suits the role's level.
bool suitsRoleLevel(const gameconfig::composeRow& recipe) {
    // A product with a need of 100 and a maximum of 200 suits levels 100 to 199 and drops out at
    // 200. A grade order or level need of 0 lifts the limits. Products of the high kind that need
    // 2400 or more stay in for a role of at least 2400, even past their maximum.
    const auto product = gameconfig::itemVO().find(recipe.composeId());
    if (!product) return false;
    const int64_t level = myRole().level();
    return recipe.gradeOrder() == 0 || product->levelNeed() == 0 ||
           (product->levelNeed() <= level && level < product->maxLevel()) ||
           (product->kind() == HIGH_DRUG_KIND && product->levelNeed() >= HIGH_DRUG_LEVEL && level >= HIGH_DRUG_LEVEL);
}

}  // namespace

bool isOwnRecipe(const gameconfig::composeRow& recipe) {
    return std::ranges::find(ROLE_TYPE_ANY, recipe.roleType()) != std::end(ROLE_TYPE_ANY) ||
           recipe.roleType() == dataGlobal().myCategory;
}

// The two modes differ when an empty column stands between full ones. With (A, 2), (0, 0), (B, 3),
// `untilGap` gives A alone, and otherwise the result is A and B. A pair without a material or a
// number never reaches the list, so callers can divide by the number.
ItemList materialsOf(const gameconfig::composeRow& recipe, bool untilGap) {
    ItemList materials;
    // The red dots ask this of every recipe whenever the role or the bag changes, so the columns are read by place.
    for (int pair = 1; pair <= gameconfig::composeRow::materialColumns; ++pair) {
        const int64_t material = recipe.material(pair), num = recipe.num(pair);
        if (material == 0 || num == 0) {
            if (untilGap) break;
            continue;
        }
        materials.push_back({material, num});
    }
    return materials;
}

// The scarcest material decides. Holding 7 of one that takes 2 and 9 of one that takes 4 gives
// min(3, 2) = 2.
int64_t makeableCount(const gameconfig::composeRow& recipe) {
    const ItemList materials = materialsOf(recipe);
    // Without this a recipe with no materials would come out as INT64_MAX and light every dot.
    if (materials.empty()) return 0;
    int64_t most = INT64_MAX;
    for (const config::Item& material : materials) {
        if (material.num < 0) return 0;
        most = std::min(most, BagModel::getInstance().getAllGoodsBy410(material.typeid_) / material.num);
    }
    return most;
}

// Answers for the forge's own compose tab, whose categories come from getComposeConfig.
bool ForgeModel::isNotice3() {
    return std::ranges::any_of(getComposeConfig(),
                               [this](const auto& entry) { return isNoticeComposeType(entry.first); });
}

// Answers for the compose panel. The menus must be built first, since composeMenu_ is read here
// directly and would be empty on a first call.
bool ForgeModel::isNotice4() {
    buildComposePanelMenus();
    return std::ranges::any_of(composeMenu_, [this](const auto& entry) { return isNoticeComposeNewType(entry.first); });
}

bool ForgeModel::isListedForRole(const gameconfig::composeRow& recipe) {
    if (!isOwnRecipe(recipe)) return false;
    if (recipe.titleType() == FORGE_MODEL_TITLE_LEVEL_DRUG) return suitsRoleLevel(recipe);
    return recipe.titleType() != TITLE_HIDDEN;
}

// The entry only lends its title name; the recipes checked are all those filed under that name.
// The forge's tab applies the stricter rule, which also leaves out hidden recipes and unsuitable
// level drugs.
bool ForgeModel::isNoticeComposeGroup(const gameconfig::composeRow& entry, bool forgeTab) {
    const auto* group = gameconfig::compose2().find(entry.titleName());
    if (!group) return false;
    return std::ranges::any_of(*group, [forgeTab](const gameconfig::composeRow& recipe) {
        const bool counts = forgeTab ? isListedForRole(recipe) : isOwnRecipe(recipe);
        return counts && makeableCount(recipe) > 0;
    });
}

bool ForgeModel::isNoticeComposeType(int64_t titleType) {
    // The level gate comes first, so below level 100 or at the top level this category shows no
    // dot whatever the bag holds.
    if (titleType == FORGE_MODEL_TITLE_LEVEL_DRUG && !forgeModelMayComposeLevelDrugs()) return false;
    const auto& config = getComposeConfig();
    const auto entry = config.find(titleType);
    return entry != config.end() && isNoticeComposeGroup(entry->second, true);
}

bool ForgeModel::isNoticeComposeNewType(int64_t titleType) {
    const gameconfig::composeRow* entry = getComposeMenuConfig(titleType);
    return entry && isNoticeComposeGroup(*entry, false);
}

bool ForgeModel::isNoticeComposeNewByKindId(int64_t titleType, int64_t kindId) {
    return std::ranges::any_of(getComposeListByKind(titleType, kindId), [](const gameconfig::composeRow& recipe) {
        return isOwnRecipe(recipe) && makeableCount(recipe) > 0;
    });
}

bool ForgeModel::isNoticeComposeNewByIndexId(int64_t indexId) {
    const auto* titles = getComposeTabList(indexId);
    return titles && std::ranges::any_of(*titles, [this](int64_t title) { return isNoticeComposeNewType(title); });
}

// Looks at materials only, not at role type or level. An unknown id counts as not enough.
bool ForgeModel::isEnoughComposeById(int64_t composeId) {
    const auto recipes = gameconfig::compose4();
    const auto* recipe = recipes->find(composeId);
    return recipe && makeableCount(*recipe) > 0;
}

// --- Compose menus

const std::map<int64_t, gameconfig::composeRow>& ForgeModel::getComposeConfig() {
    // Built on the first call and kept, so the role's category must be known by then.
    if (composeConfig_) return *composeConfig_;
    auto& config = composeConfig_.emplace();
    for (const auto& [title, recipes] : gameconfig::compose2()) {
        for (const gameconfig::composeRow& recipe : recipes) {
            // try_emplace keeps the first matching recipe of a category. That one stands for the
            // whole category, and its title name later leads isNoticeComposeGroup to the others.
            if (recipe.show() == 1 && isOwnRecipe(recipe) && recipe.titleType() != TITLE_HIDDEN)
                config.try_emplace(recipe.titleType(), recipe);
        }
    }
    return config;
}

void ForgeModel::buildComposePanelMenus() {
    // Sets the flag and reads its old value in one step. A second pass would append every title
    // and recipe to the lists again.
    if (std::exchange(isComposeConfigNewInit_, true)) return;
    std::set<int64_t> offered;
    for (const auto tab : gameconfig::composeTab()) {
        // Creates the tab's entry even when its type list is empty, so getComposeTabList then
        // returns an empty list and not null.
        auto& titles = composeTabList_[tab.indexId()];
        for (const int64_t title : tab.typelist()) {
            titles.push_back(title);
            offered.insert(title);
        }
    }
    for (const auto& [title, recipes] : gameconfig::compose2()) {
        for (const gameconfig::composeRow& recipe : recipes) {
            // Needs the complete set of offered titles, which is why the tabs are gone through
            // first.
            if (!offered.contains(recipe.titleType()) || !isOwnRecipe(recipe)) continue;
            composeMenu_.try_emplace(recipe.titleType(), recipe);
            composeKindConfig_[recipe.titleType()][recipe.kindId()].push_back(recipe);
        }
    }
}

// Null when no tab offers the category or the role has no recipe in it. Otherwise the pointer
// leads into the model's own map, so callers must not keep it beyond the model.
const gameconfig::composeRow* ForgeModel::getComposeMenuConfig(int64_t titleType) {
    buildComposePanelMenus();
    const auto found = composeMenu_.find(titleType);
    return found == composeMenu_.end() ? nullptr : &found->second;
}

const std::vector<int64_t>* ForgeModel::getComposeTabList(int64_t indexId) {
    buildComposePanelMenus();
    const auto found = composeTabList_.find(indexId);
    return found == composeTabList_.end() ? nullptr : &found->second;
}

// Hands out a copy, which callers may sort or filter without touching the menus.
std::vector<gameconfig::composeRow> ForgeModel::getComposeListByKind(int64_t titleType, int64_t kindId) {
    buildComposePanelMenus();
    const auto title = composeKindConfig_.find(titleType);
    if (title == composeKindConfig_.end()) return {};
    const auto kind = title->second.find(kindId);
    return kind == title->second.end() ? std::vector<gameconfig::composeRow>{} : kind->second;
}

// --- Smelting

void ForgeModel::checkComposeIcon() {
    // Calls during the wait are dropped, yet nothing is lost, because the bag is read when the
    // timer fires. Changes at 0, 1 and 4 seconds lead to one check at 5.
    if (composeCheck_.running()) return;
    composeCheck_ = after(this, COMPOSE_CHECK_SECONDS, [this] { showComposePush(); });
}

void ForgeModel::showComposePush() {
    auto& mainUI = MainUIModel::getInstance();
    // Also clears a push shown earlier, once the materials for it are gone.
    if (!isNotice3()) return mainUI.removePush(PUSH_TYPE_COMPOSE);
    mainUI.addPush({PUSH_TYPE_COMPOSE, [] {
                        dispatchEvent<EventType::OPEN_CLOSE_FORGE_VIEW>(
                            {.index = FORGE_TAB_COMPOSE, .options = ForgeOpenOptions{.isdefault = true}});
                    }});
}
