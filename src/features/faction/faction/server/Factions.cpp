/*
 * Handles the server's side of factions: a join or change request, the query for the cool-down,
 * and the recycling of faction pieces. One request serves joining and changing, and join tells
 * them apart by whether the role already has a faction. A change must pass payForChange before
 * setFaction writes the new faction, for the role alone or for each member of the guild it leads.
 * The faction and the time of its last setting are kept in the role's base data, the count of
 * changes in the player's counters, and both payForChange and info read them.
 */
#include "base/Random.h"
#include "config/codes/GuildTitles.h"
#include "devserver/domains/Bag.h"
#include "devserver/domains/Equipment.h"
#include "devserver/domains/GoodsErrors.h"
#include "devserver/domains/Roles.h"
#include "features/guild/family/server/Guilds.h"
#include "features/mail/server/RewardLetters.h"
#include "proto/family_faction.pb.h"
#include "proto/role2_faction.pb.h"
#include "proto/system.pb.h"
#include "tables/faction_equip_divide.h"
#include "tables/misc_config.h"

namespace devserver {
namespace {

// In a request NONE is a wish, not a state: random when joining, the other faction when changing.
constexpr int NONE = 0, DEMON = 1, GOD = 2;
constexpr const char* CHANGES = "faction.changes";
constexpr int64_t HELMET = 93107101, ARMOUR = 93207101, HELMET_GRADE_TWO = 93107102, NEXT_GRADE_HELMET = 93113101;
constexpr int64_t FACTION_IRON = 20505002, FACTION_BADGE = 20505001, CHANGE_TOKEN = 40100001;

// A missing row counts as 0, which means no cool-down or no silver cost.
int64_t setting(const char* key) {
    const auto row = gameconfig::misc_config().find(key);
    return row ? row->value().asInt() : 0;
}

std::vector<config::Item> itemsSetting(const char* key) {
    const auto row = gameconfig::misc_config().find(key);
    return row ? row->value().asItems() : std::vector<config::Item>{};
}

void refuse(Player& player, const std::string& reason) {
    moxproto::m_system_error_toc notice;
    notice.set_error_info(reason);
    player.send(notice);
}

/// Joining and changing a faction, alone or for a guild's leader with the whole guild, and the recycle of faction
/// pieces. The veteran belongs to the demon faction and wears and holds faction pieces.
class Factions : public Domain {
    void init() override {
        on(&Factions::join);
        on(&Factions::info);
        on(&Factions::divide);
    }

    void onCreateVeteran(Player& player) override {
        // Written directly and not through setFaction, so creating a veteran neither counts as a
        // change nor starts the cool-down.
        Roles::of(player).mutable_base()->set_faction_id(DEMON);
        Equipment::wearNew(player, HELMET);
        Equipment::wearNew(player, ARMOUR);
        domain<Bag>().addFitted(player, {{FACTION_IRON, 200},
                                         {FACTION_BADGE, 100},
                                         {HELMET, 2},
                                         {HELMET_GRADE_TWO, 1},
                                         {NEXT_GRADE_HELMET, 1},
                                         {CHANGE_TOKEN, 10}});
    }

    /// The guild of its leader; null for anyone else.
    moxproto::p_family_info* ledGuild(Player& player) {
        auto* guild = domain<Guilds>().guildOf(player);
        return guild && Guilds::titleOf(*guild, player) == FAMILY_TITLE_LEADER ? guild : nullptr;
    }

    void join(Player& player, const moxproto::m_role2_faction_tos& request) {
        const int old = Roles::of(player).base().faction_id();
        const int wanted = request.faction_id();
        // Other numbers are turned away here, since a wanted faction is later written to the role
        // as it came.
        if (wanted != NONE && wanted != DEMON && wanted != GOD) return refuse(player, "没有这个阵营");
        auto* guild = ledGuild(player);
        if (old != NONE) {
            // A role with a faction cannot name its target; it has to send 0 and gets the opposite
            // faction.
            if (wanted != NONE) return refuse(player, "已加入阵营");
            if (!guild && domain<Guilds>().guildOf(player)) return refuse(player, "转换阵营，请先退出帮派");
            // This comes last of the checks because it takes the payment when it succeeds: a
            // refusal after it would cost the player the price for nothing.
            if (const std::string problem = payForChange(player, guild); !problem.empty())
                return refuse(player, problem);
        }
        // With old 1 and wanted 0 this gives 2; with old 0 and wanted 2 it gives 2; with both 0 it
        // draws one at random.
        const int chosen = old != NONE ? (old == DEMON ? GOD : DEMON) : wanted != NONE ? wanted : randomFaction();
        // The bonus is for a random first join only, and goes to the asking player alone, even
        // when a whole guild joins.
        if (old == NONE && wanted == NONE)
            domain<Letters>().giveOrSend(player, itemsSetting("change_faction_gains_item"),
                                         rewardLetters::FACTION_JOINED);
        if (guild) {
            // The guild is of its leader's faction, so that the roles of that faction may find and join it.
            guild->set_faction_id(chosen);
            // The leader is set as one of these members too, since the branch for a single role is
            // not run; membersOf therefore has to include the leader.
            for (Player* member : domain<Guilds>().membersOf(*guild)) setFaction(*member, chosen);
        } else {
            setFaction(player, chosen);
        }
        moxproto::m_role2_faction_toc reply;
        reply.set_old_faction_id(old);
        reply.set_new_faction_id(chosen);
        player.send(reply);
        // Sent after every member has been set, and for a change only, not for a guild's first
        // join.
        if (guild && old != NONE) domain<Guilds>().tellMembers(*guild, moxproto::m_family_faction_toc());
    }

    // Works because DEMON and GOD are neighbouring numbers; a value between them would be drawn as
    // well.
    static int randomFaction() { return static_cast<int>(Random::between(DEMON, GOD)); }

    /// The cost of a change, for each member of the guild of a leader; the first change alone is free. Empty when
    /// paid, else why not.
    std::string payForChange(Player& player, moxproto::p_family_info* guild) {
        const int64_t lastChange = Roles::of(player).base().last_faction_time();
        // Stands before the free case, so the free change has to wait too. With a last setting at
        // 1000 and a limit of 600, a request at 1599 is refused and one at 1600 goes through.
        if (lastChange + setting("change_faction_limit_time") > now()) return "转换阵营冷却中";
        int64_t& changes = player.counters[CHANGES];
        if (!guild && changes == 0) return {};
        const int64_t members = guild ? std::max<int64_t>(guild->members_size(), 1) : 1;
        // A setting of 100 and a guild of 5 make 500; the leader alone pays it, in silver and in
        // materials.
        const int64_t silver = setting("change_faction_cost_silver") * members;
        if (Roles::lacks(player, MONEY_TYPE_SILVER, silver)) return "元宝不足";
        // All materials are counted before anything is taken, so a refusal leaves the player's
        // silver and bag untouched.
        for (const config::Item& item : itemsSetting("change_faction_cost_item"))
            if (Bag::count(player, item.typeid_) < item.num * members) return "材料不足";
        domain<Roles>().pay(player, MONEY_TYPE_SILVER, silver);
        for (const config::Item& item : itemsSetting("change_faction_cost_item"))
            domain<Bag>().remove(player, item.typeid_, item.num * members);
        return {};
    }

    void setFaction(Player& player, int faction) {
        // Has to look at the old faction before it is overwritten below. Going from 0 to 1 leaves
        // the count at 0, going from 1 to 2 makes it 1. In a guild's change each member's own
        // count rises, so a later change alone is no longer free for them.
        if (Roles::of(player).base().faction_id() != NONE) ++player.counters[CHANGES];
        domain<Roles>().change(player, [&](moxproto::p_role_detail& role) {
            role.mutable_base()->set_faction_id(faction);
            // The time is set on a first join as well, so joining already starts the cool-down.
            role.mutable_base()->set_last_faction_time(now());
        });
    }

    void info(Player& player, const moxproto::m_role2_faction_info_tos&) {
        const int64_t end = Roles::of(player).base().last_faction_time() + setting("change_faction_limit_time");
        moxproto::m_role2_faction_info_toc reply;
        // Seconds left, not a point in time: an end at 1600 asked for at 1500 gives 100, and an
        // end already past gives 0.
        reply.set_cd(std::max<int64_t>(end - now(), 0));
        reply.set_change_faction_times(player.counters[CHANGES]);
        player.send(reply);
    }

    // Pieces that are not in the bag or not faction pieces are passed over.
    void divide(Player& player, const moxproto::m_role2_faction_equip_divide_tos& request) {
        std::vector<config::Item> yields;
        std::vector<Bag::Taken> taken;
        int64_t exp = 0;
        for (const Bag::Taken& stack : Bag::wholeStacks(player, request.goods_id_list())) {
            const auto row = gameconfig::faction_equip_divide().find(Bag::container(player).find(stack.id)->typeid_());
            if (!row) continue;
            // Only stacks with a recycle row are noted, so the others stay in the bag and yield
            // nothing.
            taken.push_back(stack);
            for (const config::Item& item : row->recycle_items()) yields.push_back(item);
            exp += row->recycle_exp();
        }
        // The answer says only that it is done, so a refusal comes as the system's notice.
        if (!domain<Bag>().fits(player, yields, taken)) return refuseByNotice(player, ERR_BAG_POS_NOT_ENOUGH);
        // The stacks go before the yields come, matching the fits check above, which was given
        // both; the yields may need the places that are freed here.
        for (const Bag::Taken& stack : taken) domain<Bag>().take(player, stack.id);
        domain<Bag>().addFitted(player, yields);
        if (exp > 0) domain<Roles>().addExp(player, exp);
        player.send(moxproto::m_role2_faction_equip_divide_toc());
    }
};

}  // namespace

DEVSERVER_DOMAIN(Factions);

}  // namespace devserver
