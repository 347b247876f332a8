#pragma once

#include <cstdint>
#include <functional>
#include <iterator>
#include <span>
#include <string>
#include <type_traits>

#include "base/Singleton.h"
#include "config/codes/RoleConstants.h"
#include "game/role/RoleEvents.h"
#include "proto/role.pb.h"
#include "ui/model/BaseModel.h"

/// The player's own role as the server reports it. Read it through `myRole()`; watch it whole, or listen to the events
/// of RoleEvents.h. What it wears is kept with the items.
class RoleModel : public BaseModel, public Singleton<RoleModel> {
public:
    RoleModel();

    /// Takes the role of a login. The first raises no events; that of a relogin raises those of what differs.
    void setRoleDetail(const moxproto::p_role_detail& detail);
    /// Edits the role and raises the events of what has changed:
    ///     setModel([&](auto& role) { role.mutable_base()->set_pk_mode(mode); });
    void setModel(const std::function<void(moxproto::p_role_detail&)>& edit);
    void applyChange(const moxproto::m_role_attr_change_toc& change);

    const moxproto::p_role_detail& detail() const { return detail_; }
    const moxproto::p_role_base& base() const { return detail_.base(); }
    const moxproto::p_role_attr& attr() const { return detail_.attr(); }
    const moxproto::p_role_fight& fight() const { return detail_.fight(); }

    // The fields that are read everywhere; the others are in the three records.
    int64_t role_id() const { return base().role_id(); }
    const std::string& role_name() const { return base().role_name(); }
    int sex() const { return base().sex(); }
    int faction_id() const { return base().faction_id(); }
    /// When the role last joined or changed its faction, in server seconds.
    int64_t last_faction_time() const { return base().last_faction_time(); }
    int64_t family_id() const { return base().family_id(); }
    const std::string& family_name() const { return base().family_name(); }
    int64_t anti_family_id() const { return base().anti_family_id(); }
    int64_t family_contribute() const { return attr().family_contribute(); }
    int64_t team_id() const { return base().team_id(); }
    int pk_mode() const { return base().pk_mode(); }
    int64_t pk_points() const { return base().pk_points(); }
    int category() const { return attr().category(); }
    int level() const { return attr().level(); }
    int64_t exp() const { return attr().exp(); }
    int grade() const { return attr().grade(); }
    int64_t combat_power() const { return attr().combat_power(); }
    int64_t gold() const { return attr().gold(); }
    int64_t gold_bind() const { return attr().gold_bind(); }
    int64_t silver() const { return attr().silver(); }
    int64_t silver_bind() const { return attr().silver_bind(); }
    int64_t mojing() const { return attr().mojing(); }
    /// Strengthening stones.
    int64_t strong() const { return attr().strong(); }
    int64_t red_elite() const { return attr().red_elite(); }
    int64_t blue_elite() const { return attr().blue_elite(); }
    int64_t yellow_elite() const { return attr().yellow_elite(); }
    int64_t agate_elite() const { return attr().agate_elite(); }
    int64_t mystery_elite() const { return attr().mystery_elite(); }
    int64_t sun_elite() const { return attr().sun_elite(); }
    int64_t moon_elite() const { return attr().moon_elite(); }
    int64_t star_elite() const { return attr().star_elite(); }
    int64_t jade_elite() const { return attr().jade_elite(); }
    int vip_level() const { return attr().vip_level(); }
    int free_vip_level() const { return attr().free_vip_level(); }
    int super_vip_level() const { return attr().super_vip_level(); }
    /// The month card held: 0 none, 1 to 3. Also `dataGlobal().month_vip_lv`.
    int month_vip_level() const { return attr().month_vip_level(); }
    /// The battle pet's bonus to direct damage.
    int64_t zhanshen_direct_hurt() const { return attr().zhanshen_direct_hurt(); }
    const moxproto::p_skin& skin() const { return attr().skin(); }
    const auto& buffs() const { return detail_.buffs(); }
    const auto& cur_title() const { return detail_.cur_title(); }
    const auto& getCannotSeeEquips() const { return detail_.hidden_equips(); }

    /// Where the role stood when it logged in, as its record gives it: the map (`map_id`) and the cell (`pos`), where
    /// the world is entered. It does not follow the role: the map it stands on is `gameGlobal().map.mapId`.
    const moxproto::p_role_pos& loginPlace() const { return detail_.pos(); }

    bool isDead() const { return base().status() == ROLE_STATUS_DEAD; }
    bool checkTitle(int64_t titleId) const;

    /// What the role holds of one MoneyType; 0 for an unknown type. (The role field of each money kind.)
    int64_t money(int64_t type) const;
    /// Bound and unbound together.
    int64_t allGold() const { return gold() + gold_bind(); }
    int64_t allSilver() const { return silver() + silver_bind(); }

    enum Portrait { PORTRAIT_TILE = 2, PORTRAIT_HEAD = 3 };
    /// The portrait of a class and sex; values out of range count as the nearest.
    static std::string getRoleImg(int64_t category, Portrait kind, int64_t sex);

    // --- The seven growth lines, by wear position

    static constexpr int ZUOQILOADPOSITION = 124, CHIBANGLOADPOSITION = 123, JUEWEILOADPOSITION = 125,
                         ZHENFALOADPOSITION = 140, LINGHUOLOADPOSITION = 169, XINHUNLOADPOSITION = 170,
                         YIJINGLOADPOSITION = 171;

    /// Null when the server has sent none for the position.
    const moxproto::p_equip_upgrade_info* getEquipUpgradeInfos(int64_t position) const;
    /// The line's stage; 0 while it is not active.
    int upgradeOrder(int64_t position) const;
    /// Empty for a position that is no growth line.
    static std::string loadJinjieName(int64_t position);

    /// Tabs 1 to 7 are the lines in the order above; one is open once its line is active.
    bool isPanelTabOpened(int64_t tab) const;
    /// A tab for each line, and the role's own.
    static int getPanelTabNum();
    /// Where the cultivation panel shows the line of that tab.
    static int getPanelTabRealIndex(int tab) { return tab; }

    // --- Special rings, by item kind, which is also their wear position

    static std::span<const int> getSpecialRingLoadpositions();
    static bool isSpecialRing(int64_t kind) { return getSpecialRingIndexByKindid(kind) != 0; }
    static bool isSpecialRingByTypeid(int64_t typeId);
    /// The ring's tab, from 1; 0 for another kind.
    static int getSpecialRingIndexByKindid(int64_t kind);

private:
    void publish() const;

    moxproto::p_role_detail detail_;
};

inline const RoleModel& myRole() {
    return RoleModel::getInstance();
}

/// A table cell that holds a figure, an item or a name for each class reads the same way everywhere: a single value is
/// every class's; otherwise the value at the class's place, counted from 1; nothing (0, "") for a class past the list
/// or no class at all.
template <class List>
auto ofClass(const List& values, int64_t category) -> std::remove_cvref_t<decltype(*std::begin(values))> {
    const auto count = static_cast<int64_t>(std::size(values));
    if (category < 1 || count == 0) return {};
    if (count == 1) return *std::begin(values);
    if (category > count) return {};
    return *std::next(std::begin(values), category - 1);
}

/// `ofClass` for the player's own role.
template <class List>
auto ofMyClass(const List& values) {
    return ofClass(values, myRole().category());
}
