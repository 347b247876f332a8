#pragma once

#include <array>
#include <map>

#include "base/Singleton.h"
#include "tables/compose.h"
#include "tables/faction_equip_divide.h"
#include "tables/faction_equip_divide_show.h"
#include "ui/model/BaseModel.h"

constexpr int FACTION_NONE = 0, FACTION_DEMON = 1, FACTION_GOD = 2;

/// Compose menus of the faction and thunder equipment.
namespace FactionTitle {
constexpr int64_t ADVANCE = 14, MAKE = 19, THUNDER = 20, ZODIAC = 21, ARSENAL = 8;
}

/// "魔族", "神族"; empty for no faction.
std::string factionName(int factionId);
/// The recipes' `roleType` of each faction's own equipment, by faction value: the demons' 5, the gods' 4 (entry 0, of
/// no faction, matches no recipe of a faction).
inline constexpr std::array<int64_t, 3> FACTION_ROLE_TYPES = {0, 5, 4};

/// One make menu: the recipe that stands for it, whose `titleName` keys its recipes.
struct MakeConfigEntry {
    gameconfig::composeRow val;
};

/// The faction make menus built from the compose recipes, the recycle categories, and the red dots of the faction
/// and thunder equipment. The faction itself is the role's.
class FactionModel : public BaseModel, public Singleton<FactionModel> {
public:
    /// For every role (0), a faction (4, 5) or the role's own class.
    static bool isOwnClassRow(const gameconfig::composeRow& row);
    /// Of the role's own faction; never without one.
    static bool isOwnFactionRow(const gameconfig::composeRow& row);
    /// The least, over the pairs in use, of held over needed; none for a recipe without a pair.
    static std::optional<int64_t> makeableCount(const gameconfig::composeRow& row);

    static std::optional<gameconfig::faction_equip_divideRow> getCurrInfoById(int64_t typeId);

    /// One entry a `sortid` of the title type's recipes for this class, both factions', in `sortid` order.
    const std::vector<MakeConfigEntry>& getComposeConfig(int64_t titleType);
    const std::map<int64_t, MakeConfigEntry>& getComposeConfig2(int64_t titleType);

    /// Whether a recipe of one make menu can be made once.
    bool isNoticeComposeType(int64_t titleType, int64_t sortid);
    /// Whether a recipe of the title type can be made once.
    bool isNoticeComposeType2(int64_t titleType) const;
    /// The same behind the gate of the title type: a faction joined, or its system open.
    bool isNotice(int64_t titleType) const;
    bool isNoticeArsenal() const;
    bool isNoticeZodiac() const;

    /// The same list at every call.
    const std::vector<gameconfig::faction_equip_divide_showRow>& getRecyclingList();

private:
    void initMakeConfig(int64_t titleType);
    static bool takesPart(const gameconfig::composeRow& row, int64_t titleType);

    std::map<int64_t, std::vector<MakeConfigEntry>> makeConfig_;
    std::map<int64_t, std::map<int64_t, MakeConfigEntry>> makeConfigDict_;
    std::vector<gameconfig::faction_equip_divide_showRow> recyclingList_;
    bool isRecyclingListConfig_ = false;
};
