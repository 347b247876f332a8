#include <algorithm>
#include <map>
#include <set>
#include <utility>
#include <vector>

#include "config/InstanceMaps.h"
#include "config/codes/Arena3v3Codes.h"
#include "config/codes/ScoreKinds.h"
#include "devserver/core/ErrorCodes.h"
#include "devserver/domains/Bag.h"
#include "devserver/domains/Maps.h"
#include "devserver/domains/Roles.h"
#include "features/mail/server/RewardLetters.h"
#include "proto/broadcast.pb.h"
#include "proto/cross_4v4.pb.h"

namespace devserver {
namespace {

constexpr size_t TEAM_SIZE = ARENA3V3_TEAM_SIZE;
constexpr int64_t MATCHING_SECONDS = 5, FIGHT_SECONDS = 120, DECIDED_AFTER = 20;
constexpr int64_t WIN_HONOUR = 30, WIN_EXP = 100000, WIN_PROP = 22700101;
/// The least streak of wins and the honour that it adds to each win, the longest first.
constexpr std::pair<int64_t, int64_t> STREAK_BONUSES[] = {{20, 30}, {10, 20}, {3, 10}};
/// The other side of every match: three fighters of another server.
constexpr int64_t RIVAL_TEAM = 999, ARENA3V3_RIVALS[] = {990001, 990002, 990003};
/// The world channel's line that links to the lobby, the arena's only way in, and the level from which it does. It
/// comes a while after the entry, once the entry's own lines and offers have passed, so that it is not lost among them.
constexpr int64_t LOBBY_LINE = 1211, LOBBY_LINE_AFTER = 60;
constexpr int LOBBY_LEVEL = 120;

struct Team {
    int64_t id = 0;
    int type = ARENA3V3_SOLO;
    int64_t owner = 0;
    std::vector<int64_t> members;
    /// When the matched team is taken into the arena; 0 while not signed up.
    int64_t enterTime = 0;
};

struct Fight {
    int64_t teamId = 0;
    std::vector<int64_t> members;
    int64_t decidedAt = 0;
};

/// The teams of the 3v3 arena between the roles of this server, their sign-up and a match against a team of
/// another server, which they win once the fight has lasted a while.
class Arena3v3 : public Domain {
    void init() override {
        on(&Arena3v3::info);
        againOnNewDay(&Arena3v3::info);
        on(&Arena3v3::create);
        on(&Arena3v3::join);
        on(&Arena3v3::leave);
        on(&Arena3v3::kick);
        on(&Arena3v3::invite);
        on(&Arena3v3::refuse);
        on(&Arena3v3::ready);
        on(&Arena3v3::cancel);
        domain<Maps>().entered.connect(*this, [this](Player& player, MapCopy& copy) {
            // Its match went on without it, or is over: a role that comes into the game on the arena goes back.
            if (arriving_.erase(player.id) > 0 && copy.mapId == CROSS_3V3_MAP_ID && !fights(player.id))
                comingBack_.push_back(player.id);
        });
    }

    bool needsTick() const override {
        return !fights_.empty() || !lobbyLineAt_.empty() || !comingBack_.empty() ||
               std::ranges::any_of(teams_, [](const auto& each) { return each.second.enterTime != 0; });
    }

    void tick(double) override {
        for (const int64_t id : std::exchange(comingBack_, {}))
            if (Player* player = server().findPlayer(id)) domain<Maps>().sendBack(*player);
        std::erase_if(lobbyLineAt_, [this](const auto& each) {
            if (now() < each.second) return false;
            if (Player* player = server().findPlayer(each.first)) tellOfTheLobby(*player);
            return true;
        });
        for (auto& [id, team] : teams_) {
            if (team.enterTime != 0 && now() >= team.enterTime) startFight(team);
        }
        std::erase_if(fights_, [this](const Fight& fight) {
            if (now() < fight.decidedAt) return false;
            endFight(fight);
            return true;
        });
    }

    void onLogout(Player& player) override {
        removeMember(player.id);
        lobbyLineAt_.erase(player.id);
        arriving_.erase(player.id);
    }

    /// The lobby opens from a link only: a role that may take part is told of the arena after it comes into the game.
    void onEnterGame(Player& player) override {
        lobbyLineAt_[player.id] = now() + LOBBY_LINE_AFTER;
        arriving_.insert(player.id);
    }

    bool fights(int64_t roleId) const {
        return std::ranges::any_of(fights_, [roleId](const Fight& fight) {
            return std::ranges::find(fight.members, roleId) != fight.members.end();
        });
    }

    static void tellOfTheLobby(Player& player) {
        if (Roles::of(player).attr().level() < LOBBY_LEVEL) return;
        moxproto::m_broadcast_show_off_toc line;
        line.set_template_(LOBBY_LINE);
        player.send(line);
    }

    Team* teamOf(int64_t roleId) {
        const auto found = teamOf_.find(roleId);
        if (found == teamOf_.end()) return nullptr;
        const auto team = teams_.find(found->second);
        return team == teams_.end() ? nullptr : &team->second;
    }

    moxproto::p_cross_4v4_team record(const Team* team) {
        moxproto::p_cross_4v4_team out;
        if (!team) return out;
        out.set_team_id(team->id);
        out.set_team_type(team->type);
        out.set_owner_id(team->owner);
        for (int64_t id : team->members) {
            auto& member = *out.add_member_list();
            member.set_role_id(id);
            if (Player* player = server().findPlayer(id)) {
                const auto& role = Roles::of(*player);
                member.set_role_name(role.base().role_name());
                member.set_sex(role.base().sex());
                member.set_category(role.attr().category());
                // The lobby draws each member's figure in what it wears.
                const auto& worn = role.attr().skin();
                member.mutable_skin()->set_weapon(worn.weapon());
                member.mutable_skin()->set_clothes(worn.clothes());
                member.mutable_skin()->set_fashion_wing(worn.fashion_wing());
                member.mutable_skin()->set_stamp(worn.stamp());
            }
        }
        return out;
    }

    void tellMembers(const Team& team) {
        for (int64_t id : team.members) {
            if (Player* member = server().findPlayer(id)) info(*member, {});
        }
    }

    void info(Player& player, const moxproto::m_cross_4v4_team_info_tos&) {
        moxproto::m_cross_4v4_team_info_toc reply;
        *reply.mutable_self_team() = record(teamOf(player.id));
        for (const auto& [id, team] : teams_) {
            if (team.type == ARENA3V3_SOLO || teamOf(player.id) == &team) continue;
            auto& brief = *reply.add_team_list();
            brief.set_team_id(id);
            brief.set_team_name(record(&team).member_list(0).role_name() + "的战队");
            brief.set_member_num(static_cast<int32_t>(team.members.size()));
            brief.set_team_status(team.enterTime != 0 ? 1 : 0);
        }
        reply.set_today_times(static_cast<int32_t>(player.daily("arena3v3.fights")));
        reply.set_lianshen(static_cast<int32_t>(player.counters["arena3v3.streak"]));
        player.send(reply);
    }

    template <class Reply>
    void answer(Player& player, int error = 0) {
        Reply reply;
        reply.set_err_code(error);
        if (!error) *reply.mutable_team_info() = record(teamOf(player.id));
        player.send(reply);
    }

    void create(Player& player, const moxproto::m_cross_4v4_team_create_tos& request) {
        if (teamOf(player.id)) return answer<moxproto::m_cross_4v4_team_create_toc>(player, ERR_CONDITION_NOT_MET);
        const int64_t id = ++lastTeam_;
        teams_[id] = {.id = id, .type = request.type(), .owner = player.id, .members = {player.id}};
        teamOf_[player.id] = id;
        answer<moxproto::m_cross_4v4_team_create_toc>(player);
    }

    void join(Player& player, const moxproto::m_cross_4v4_team_join_tos& request) {
        const auto team = teams_.find(request.team_id());
        if (teamOf(player.id) || team == teams_.end() || team->second.type == ARENA3V3_SOLO ||
            team->second.members.size() >= TEAM_SIZE || team->second.enterTime != 0)
            return answer<moxproto::m_cross_4v4_team_join_toc>(player, ERR_CONDITION_NOT_MET);
        team->second.members.push_back(player.id);
        teamOf_[player.id] = team->first;
        answer<moxproto::m_cross_4v4_team_join_toc>(player);
        tellMembers(team->second);
    }

    /// Takes the role out of its team; the next member leads, and a team without members is gone.
    void removeMember(int64_t roleId) {
        Team* team = teamOf(roleId);
        teamOf_.erase(roleId);
        if (!team) return;
        std::erase(team->members, roleId);
        team->enterTime = 0;
        if (team->members.empty()) {
            teams_.erase(team->id);
            return;
        }
        if (team->owner == roleId) team->owner = team->members.front();
        tellMembers(*team);
    }

    void leave(Player& player, const moxproto::m_cross_4v4_team_leave_tos&) {
        removeMember(player.id);
        answer<moxproto::m_cross_4v4_team_leave_toc>(player);
    }

    void kick(Player& player, const moxproto::m_cross_4v4_team_kick_tos& request) {
        Team* team = teamOf(player.id);
        if (!team || team->owner != player.id || request.kick_id() == player.id || teamOf(request.kick_id()) != team)
            return answer<moxproto::m_cross_4v4_team_kick_toc>(player, ERR_CONDITION_NOT_MET);
        removeMember(request.kick_id());
        if (Player* kicked = server().findPlayer(request.kick_id()))
            answer<moxproto::m_cross_4v4_team_kick_toc>(*kicked);
        answer<moxproto::m_cross_4v4_team_kick_toc>(player);
    }

    void invite(Player& player, const moxproto::m_cross_4v4_team_invite_tos& request) {
        moxproto::m_cross_4v4_team_invite_toc invitation;
        Team* team = teamOf(player.id);
        Player* invitee = server().findPlayer(request.invit_roleid());
        if (!team || team->owner != player.id || !invitee) {
            invitation.set_err_code(ERR_CONDITION_NOT_MET);
            return player.send(invitation);
        }
        invitation.set_owner_name(Roles::of(player).base().role_name());
        invitation.set_team_id(team->id);
        invitee->send(invitation);
        player.send(invitation);
    }

    void refuse(Player& player, const moxproto::m_cross_4v4_team_refuse_tos& request) {
        moxproto::m_cross_4v4_team_refuse_toc refusal;
        refusal.set_role_id(player.id);
        refusal.set_role_name(Roles::of(player).base().role_name());
        const auto team = teams_.find(request.team_id());
        if (team != teams_.end()) {
            if (Player* owner = server().findPlayer(team->second.owner)) owner->send(refusal);
        }
        player.send(refusal);
    }

    void ready(Player& player, const moxproto::m_cross_4v4_team_ready_tos&) {
        moxproto::m_cross_4v4_team_ready_toc reply;
        Team* team = teamOf(player.id);
        if (!team) {
            reply.set_err_code(ERR_CONDITION_NOT_MET);
            return player.send(reply);
        }
        team->enterTime = now() + MATCHING_SECONDS;
        reply.set_enter_time(team->enterTime);
        for (int64_t id : team->members) {
            if (Player* member = server().findPlayer(id)) member->send(reply);
        }
    }

    void cancel(Player& player, const moxproto::m_cross_4v4_team_cancel_tos&) {
        moxproto::m_cross_4v4_team_cancel_toc reply;
        Team* team = teamOf(player.id);
        if (!team || team->enterTime == 0) reply.set_err_code(ERR_CONDITION_NOT_MET);
        if (team) team->enterTime = 0;
        player.send(reply);
    }

    /// The team and its rivals are taken into the arena, and hear who fights.
    void startFight(Team& team) {
        team.enterTime = 0;
        moxproto::m_cross_4v4_map_info_toc roster;
        roster.set_left_seconds(now() + FIGHT_SECONDS);
        for (int64_t id : team.members) {
            auto& fighter = *roster.add_role_list();
            fighter.set_role_id(id);
            fighter.set_team_id(team.id);
        }
        for (int64_t rival : ARENA3V3_RIVALS) {
            auto& fighter = *roster.add_role_list();
            fighter.set_role_id(rival);
            fighter.set_team_id(RIVAL_TEAM);
        }
        // The match is under way before they arrive, so that the arena keeps them.
        fights_.push_back({.teamId = team.id, .members = team.members, .decidedAt = now() + DECIDED_AFTER});
        for (int64_t id : team.members) {
            Player* member = server().findPlayer(id);
            if (!member) continue;
            domain<Maps>().moveTo(*member, CROSS_3V3_MAP_ID);
            member->send(roster);
        }
    }

    /// The honour of a win that makes the streak so long: the lobby's rules add 10 from the third in a row, 20 from the
    /// tenth and 30 from the twentieth.
    static int64_t honourOfWin(int64_t streak) {
        for (const auto& [least, bonus] : STREAK_BONUSES)
            if (streak >= least) return WIN_HONOUR + bonus;
        return WIN_HONOUR;
    }

    void endFight(const Fight& fight) {
        moxproto::m_cross_4v4_game_end_toc result;
        result.set_result(ARENA3V3_RESULT_WON);
        result.set_reward_exp(WIN_EXP);
        result.add_prop_list()->set_prop_id(WIN_PROP);
        for (int64_t id : fight.members) {
            Player* member = server().findPlayer(id);
            if (!member) continue;
            ++member->daily("arena3v3.fights");
            const int64_t honour = honourOfWin(++member->counters["arena3v3.streak"]);
            result.set_reward_score(honour);
            domain<Roles>().addScore(*member, ScoreType::HONOUR, honour);
            domain<Roles>().addExp(*member, WIN_EXP);
            // A full bag keeps nothing from the player: the item comes by mail.
            domain<Letters>().giveOrSend(*member, {{WIN_PROP, 1}}, rewardLetters::ARENA_3V3);
            // The match is over: its fighters go back where they came from, where the result finds them, and the
            // next match takes them into the arena anew.
            const MapCopy* copy = domain<Maps>().copyOf(*member);
            if (copy && copy->mapId == CROSS_3V3_MAP_ID) domain<Maps>().sendBack(*member);
            member->send(result);
        }
    }

    std::map<int64_t, Team> teams_;
    std::map<int64_t, int64_t> teamOf_;
    std::vector<Fight> fights_;
    /// When each role that has just come into the game is told of the lobby.
    std::map<int64_t, int64_t> lobbyLineAt_;
    /// Those who came into the game; and of them, those who stood on the arena without a match.
    std::set<int64_t> arriving_;
    std::vector<int64_t> comingBack_;
    int64_t lastTeam_ = 0;
};

}  // namespace

DEVSERVER_DOMAIN(Arena3v3);

}  // namespace devserver
