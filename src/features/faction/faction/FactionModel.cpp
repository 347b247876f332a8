/*
 * Answers which compose recipes concern the role and whether one can be made now, which decides
 * the red dots. Menus are built from the recipe table at the first request for a title type and
 * then kept, while notices count the materials afresh at each call. A notice passes its gate
 * first, then the filters by class and faction, then the count.
 */
#include "features/faction/faction/FactionModel.h"

#include <algorithm>

#include "config/derived/Forge.h"
#include "features/forge/forge/ForgeModel.h"
#include "game/items/BagModel.h"
#include "game/role/RoleModel.h"
#include "game/util/OpenGate.h"
#include "game/widgets/goods/ComposeCard.h"
#include "runtime/state/DataGlobal.h"

namespace {

constexpr int64_t ROLE_TYPE_ALL = 0;
constexpr int64_t THUNDER_SYSTEM = 22, ZODIAC_MENU_SYSTEM = 24, ARSENAL_SYSTEM = 16, ZODIAC_SYSTEM = 19;

// Only these two menus need a joined faction and are narrowed to its recipes.
bool isFactionMenu(int64_t titleType) {
    return titleType == FactionTitle::MAKE || titleType == FactionTitle::ADVANCE;
}

bool isOpen(int64_t systemId) {
    return GameUtil::getOpenSysConditions(systemId).isOpen();
}

// A recipe without materials has no count and so never lights a dot.
bool canMakeOnce(const gameconfig::composeRow& row) {
    const auto count = FactionModel::makeableCount(row);
    return count && *count > 0;
}

}  // namespace

std::string factionName(int factionId) {
    switch (factionId) {
        case FACTION_DEMON: return "魔族";
        case FACTION_GOD: return "神族";
        default: return "";
    }
}

bool FactionModel::isOwnClassRow(const gameconfig::composeRow& row) {
    const int64_t type = row.roleType();
    // Both factions' types pass here, whichever the role has joined; takesPart narrows them where
    // it matters.
    return type == ROLE_TYPE_ALL || std::ranges::find(FACTION_ROLE_TYPES, type) != FACTION_ROLE_TYPES.end() ||
           type == dataGlobal().myCategory;
}

bool FactionModel::isOwnFactionRow(const gameconfig::composeRow& row) {
    const int faction = myRole().faction_id();
    // The bounds keep the index inside the array, and 0 is refused so that a role without a
    // faction does not match recipes for everyone. Faction 2 matches roleType 4.
    return faction > FACTION_NONE && faction < std::ssize(FACTION_ROLE_TYPES) &&
           row.roleType() == FACTION_ROLE_TYPES[static_cast<size_t>(faction)];
}

std::optional<int64_t> FactionModel::makeableCount(const gameconfig::composeRow& row) {
    const ItemList materials = materialsOf(row);
    if (materials.empty()) return std::nullopt;
    return GameUtil::makeableCount(materials);
}

std::optional<gameconfig::faction_equip_divideRow> FactionModel::getCurrInfoById(int64_t typeId) {
    return gameconfig::faction_equip_divide().find(typeId);
}

// The role's class must be known before the first call for a title type, since the filtered result
// is kept.
void FactionModel::initMakeConfig(int64_t titleType) {
    // Indexing creates both entries even if no recipe matches, so the getters' at() finds an empty
    // menu instead of throwing.
    auto& list = makeConfig_[titleType];
    auto& dict = makeConfigDict_[titleType];
    for (const auto& [name, rows] : gameconfig::compose2()) {
        for (const auto& row : rows) {
            // The first row of a sortid stands for its menu: sortids 3, 1, 3 leave two entries,
            // sorted below to 1, 3.
            if (row.titleType() != titleType || !isOwnClassRow(row) || dict.contains(row.sortid())) continue;
            dict.emplace(row.sortid(), MakeConfigEntry{row});
            list.push_back(MakeConfigEntry{row});
        }
    }
    std::ranges::stable_sort(list, {}, [](const MakeConfigEntry& entry) { return entry.val.sortid(); });
}

const std::vector<MakeConfigEntry>& FactionModel::getComposeConfig(int64_t titleType) {
    if (!makeConfig_.contains(titleType)) initMakeConfig(titleType);
    return makeConfig_.at(titleType);
}

const std::map<int64_t, MakeConfigEntry>& FactionModel::getComposeConfig2(int64_t titleType) {
    if (!makeConfigDict_.contains(titleType)) initMakeConfig(titleType);
    return makeConfigDict_.at(titleType);
}

bool FactionModel::takesPart(const gameconfig::composeRow& row, int64_t titleType) {
    return isOwnClassRow(row) && (!isFactionMenu(titleType) || isOwnFactionRow(row));
}

bool FactionModel::isNoticeComposeType(int64_t titleType, int64_t sortid) {
    const auto& menus = getComposeConfig2(titleType);
    const auto entry = menus.find(sortid);
    if (entry == menus.end()) return false;
    // Only the group named by the menu's entry is searched, and a group may hold several sortids,
    // hence the comparison.
    return std::ranges::any_of(gameconfig::compose2()[entry->second.val.titleName()], [&](const auto& row) {
        return row.sortid() == sortid && takesPart(row, titleType) && canMakeOnce(row);
    });
}

bool FactionModel::isNoticeComposeType2(int64_t titleType) const {
    // The handle lives to the end of the statement, which reads the rows of its group.
    return std::ranges::any_of((*gameconfig::compose5())[titleType],
                               [&](const auto& row) { return takesPart(row, titleType) && canMakeOnce(row); });
}

// A title type without a gate here, such as ARSENAL, goes straight to its recipes; its system is
// checked by isNoticeArsenal.
bool FactionModel::isNotice(int64_t titleType) const {
    if (isFactionMenu(titleType) && myRole().faction_id() == FACTION_NONE) return false;
    if (titleType == FactionTitle::THUNDER && !isOpen(THUNDER_SYSTEM)) return false;
    if (titleType == FactionTitle::ZODIAC && !isOpen(ZODIAC_MENU_SYSTEM)) return false;
    return isNoticeComposeType2(titleType);
}

bool FactionModel::isNoticeArsenal() const {
    return isOpen(ARSENAL_SYSTEM) && isNotice(FactionTitle::ARSENAL);
}

bool FactionModel::isNoticeZodiac() const {
    // The zodiac passes two gates, system 19 here and system 24 inside isNotice.
    return isOpen(ZODIAC_SYSTEM) && isNotice(FactionTitle::ZODIAC);
}

const std::vector<gameconfig::faction_equip_divide_showRow>& FactionModel::getRecyclingList() {
    // A flag, not emptiness, marks the list as read, so an empty table is not read again.
    if (!isRecyclingListConfig_) {
        for (const auto row : gameconfig::faction_equip_divide_show()) recyclingList_.push_back(row);
        isRecyclingListConfig_ = true;
    }
    return recyclingList_;
}
