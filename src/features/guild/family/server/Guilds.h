#pragma once

#include <optional>
#include <set>

#include <string>
#include <vector>

#include "base/Geometry.h"
#include "base/Signal.h"
#include "config/codes/FamilyNoteKinds.h"
#include "devserver/core/Domain.h"
#include "devserver/domains/Followers.h"
#include "proto/equip_token.pb.h"
#include "proto/family.pb.h"
#include "proto/goods.pb.h"

namespace devserver {

/// Refuses a guild request, whose reply kind says so by `succ`.
template <class Reply>
void refuseGuildRequest(Player& player, const std::string& reason) {
    Reply reply;
    reply.set_succ(false);
    reply.set_reason(reason);
    player.send(reply);
}

/// The error code of a guild reply refused with a reason of its own, which the client shows.
constexpr int GUILD_REFUSED = 1;

/// The guilds of the world: their members, posts, applications, notices, funds and level. A guild's record is saved
/// with the role that founded it, whose id is the guild's; each member's guild is its `Peers::GUILD` count, and its
/// contribution the role's `family_contribute`.
class Guilds : public Domain {
public:
    /// After a role has joined a guild or left it.
    Signal<Player&> membershipChanged;
    /// After a guild's level has changed.
    Signal<const moxproto::p_family_info&> levelChanged;
    /// A guild dismissed by its leader, by its id. What a domain keeps of it goes with it: a guild that the same
    /// role founds again has the same id, and starts anew.
    Signal<int64_t> dissolved;

    /// Null for a player outside a guild.
    moxproto::p_family_info* guildOf(Player& player);
    /// The guild of that id; null for none.
    moxproto::p_family_info* guildById(int64_t familyId);
    /// The members' roles, those that the server keeps.
    std::vector<Player*> membersOf(const moxproto::p_family_info& guild);
    /// The member's post; 0 for one outside the guild.
    static int32_t titleOf(const moxproto::p_family_info& guild, const Player& player);
    /// The roles of the guild's own contribution.
    void addContribution(Player& player, int64_t amount);
    /// Sends to every member in the world.
    void tellMembers(const moxproto::p_family_info& guild, const google::protobuf::Message& message);
    /// The members in the game but `except`: those whom news of `except` reaches.
    std::vector<Player*> othersInGame(const moxproto::p_family_info& guild, const Player& except);
    /// Sends to every member in the game but `except`.
    void tellOthers(const moxproto::p_family_info& guild, const Player& except,
                    const google::protobuf::Message& message);
    /// Makes `leader` the leader of a new guild of that name, with whoever else `members` names.
    moxproto::p_family_info& found(Player& leader, const std::string& name, const std::vector<Player*>& members = {});
    /// Writes an entry of the guild's event log, of a kind and with the numbers that the client reads.
    void note(const moxproto::p_family_info& guild, FamilyNoteKind type, const std::string& roleName,
              std::vector<int64_t> args = {});
    /// An entry of one of the item kinds, for the item as the depot holds it: its type, smelt level and set.
    void noteItem(const moxproto::p_family_info& guild, FamilyNoteKind type, const std::string& roleName,
                  const moxproto::p_goods& goods);

private:
    /// The role's record of the guild's own.
    static constexpr const char* RECORD = "family";

    void init() override;
    void onEnterGame(Player& player) override;
    void onLogout(Player& player) override;

    static int64_t memberLimit(int64_t level);
    /// The member of that role; null for none.
    static moxproto::p_family_member* memberIn(moxproto::p_family_info& guild, int64_t roleId);
    /// Whether the role had applied.
    static bool eraseApplicant(moxproto::p_family_info& guild, int64_t roleId);
    moxproto::p_family_member memberRecord(Player& player, int32_t title);
    /// The record with its members' names, levels, contribution and presence as they are now.
    moxproto::p_family_info current(const moxproto::p_family_info& guild);
    void join(moxproto::p_family_info& guild, Player& player);
    void removeMember(moxproto::p_family_info& guild, Player& player);
    /// Tells the other members the role's record as it stands, its presence with it: the server counts a role in the
    /// game before its entry is told and out of it before its logout is.
    void tellRecordOf(Player& player);
    void ensureSampleGuilds(Player& asking);
    std::vector<moxproto::p_family_info*> allGuilds();
    /// A name for a guild that the developer command founds, which no guild bears yet.
    std::string freeGuildName();

    void list(Player& player, const moxproto::m_family_list_tos& request);
    void create(Player& player, const moxproto::m_family_create_tos& request);
    void apply(Player& player, const moxproto::m_family_request_tos& request);
    void self(Player& player, const moxproto::m_family_self_tos& request);
    void rename(Player& player, const moxproto::m_family_rename_tos& request);
    void publicNotice(Player& player, const moxproto::m_family_update_pub_notice_tos& request);
    void privateNotice(Player& player, const moxproto::m_family_update_pri_notice_tos& request);
    void levelUp(Player& player, const moxproto::m_family_uplevel_tos& request);
    /// The developer's `guildlevel N`: the role's guild at that level, whatever its funds, told to its members as a
    /// raise is.
    void setLevel(Player& player, int64_t level);
    void donate(Player& player, const moxproto::m_family_donate_tos& request);
    void exchange(Player& player, const moxproto::m_family_exchange_tos& request);
    void dismiss(Player& player, const moxproto::m_family_dismiss_tos& request);
    void setTitle(Player& player, const moxproto::m_family_set_title_tos& request);
    void setOwner(Player& player, const moxproto::m_family_set_owner_tos& request);
    void fire(Player& player, const moxproto::m_family_fire_tos& request);
    void leave(Player& player, const moxproto::m_family_leave_tos& request);
    void agreeApplicant(Player& player, const moxproto::m_family_agree_f_tos& request);
    void refuseApplicant(Player& player, const moxproto::m_family_refuse_f_tos& request);
    void autoAgree(Player& player, const moxproto::m_family_auto_agree_tos& request);
    void joinSetting(Player& player, const moxproto::m_family_change_request_tos& request);
    void invite(Player& player, const moxproto::m_family_invite_tos& request);
    void acceptInvitation(Player& player, const moxproto::m_family_agree_tos& request);
    void declineInvitation(Player& player, const moxproto::m_family_refuse_tos& request);
    void advert(Player& player, const moxproto::m_family_advert_tos& request);
    /// A leader's or deputy's declaration of war on another guild.
    void declareWar(Player& player, const moxproto::m_family_battle_start_tos& request);
    void notes(Player& player, const moxproto::m_family_note_tos& request);
    void horn(Player& player, const moxproto::m_family_marquee_tos& request);
    /// The guild call item: the other members in the world are asked to come to where the caller stands.
    int call(Player& caller);
    /// When the escorts' carts report.
    bool needsTick() const override;
    void tick(double seconds) override;
    void raiseToken(Player& player, const moxproto::m_equip_token_level_up_tos& request);
    void tellEscort(Player& player);
    void escortInfo(Player& player, const moxproto::m_family_yabiao_info_tos& request);
    void escort(Player& player, const moxproto::m_family_yabiao_do_tos& request);
    void watchEscorts();
    /// The escort's cart: put on the player's map at `cell` or beside him, in place of one elsewhere; it follows him.
    void placeCart(Player& player, std::optional<Cell> cell = {});
    void removeCart(const Player& player);
    /// Whether the monster is the cart of an escort under way and the role of another guild, to whom it is prey.
    bool isRival(Player& role, const moxproto::p_map_monster& monster);
    /// The cart has fallen to the robber: the run ends with the part of its reward that is left.
    void rob(Player& robber, const moxproto::p_map_monster& cart);
    void tellCart(Player& player, int64_t mapId, Cell cell);
    /// The role that keeps the guild's record, and its counts of the day.
    Player* holderOf(const moxproto::p_family_info& guild);
    void tellStatue(Player& player);
    void statue(Player& player, const moxproto::m_family_consume_info_tos& request);
    void sacrifice(Player& player, const moxproto::m_family_consume_pay_tos& request);
    void claimStatueReward(Player& player, const moxproto::m_family_consume_reward_tos& request);
    /// Pushes the day's missions to a member.
    void tellMissions(Player& player);
    int64_t missionProgress(Player& player, int64_t missionId);
    /// Counts the missions of the kinds that other domains tell of: kills and recharges.
    void countMissions();
    void missions(Player& player, const moxproto::m_family_mission_info_tos& request);
    void claimMission(Player& player, const moxproto::m_family_mission_fetch_tos& request);
    void jobRewards(Player& player, const moxproto::m_family_job_reward_info_tos& request);
    void claimJobReward(Player& player, const moxproto::m_family_job_reward_fetch_tos& request);
    moxproto::p_family_skill skillOf(Player& player, int64_t skillType);
    void skills(Player& player, const moxproto::m_family_skill_list_tos& request);
    void raiseSkill(Player& player, const moxproto::m_family_skill_upgrade_tos& request);
    void activateOlderSkill(Player& player, const moxproto::m_family_skill_active_tos& request);

    /// The guild that invited each role, by the role's id.
    std::map<int64_t, int64_t> invitations_;
    /// Each guild's event log, the newest first, by the guild's id.
    std::map<int64_t, std::vector<moxproto::p_family_log>> logs_;
    /// Each guild's latest sacrifices, the oldest first.
    std::map<int64_t, std::vector<moxproto::p_family_consume_log>> statueLogs_;
    /// The older skill types that each guild has activated with its funds, by the guild's id.
    std::map<int64_t, std::set<int64_t>> activeOlderSkills_;
    /// The cart on the road of each escorting role, by the role's id.
    std::optional<Followers> carts_;
};

}  // namespace devserver
