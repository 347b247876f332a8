#include <algorithm>
#include <array>

#include "config/InstanceMaps.h"
#include "devserver/domains/ActivityCalendar.h"
#include "devserver/domains/Bag.h"
#include "devserver/domains/Combat.h"
#include "devserver/domains/Maps.h"
#include "devserver/domains/Monsters.h"
#include "devserver/domains/Roles.h"
#include "devserver/domains/Standings.h"
#include "devserver/domains/TimedMaps.h"
#include "features/mail/server/RewardLetters.h"
#include "proto/cross_faction.pb.h"
#include "tables/cross_faction_finish_reward.h"
#include "tables/cross_faction_rank_reward.h"
#include "tables/cross_faction_score_reward.h"

namespace devserver {
namespace {

/// The faction war's row of the activity table.
constexpr int64_t FACTION_WAR = 80;
constexpr int64_t CHEST_PERIOD = 5 * 60;
constexpr int DEMONS = 1, GODS = 2;
/// The patrol soldiers that stand on the battlefield while the war runs, and where.
constexpr int64_t PATROL_SOLDIER = 6400101;
constexpr int PATROL_COUNT = 6, PATROL_SPREAD = 6;
constexpr int64_t SOLDIER_SCORE = 10, ENEMY_SCORE = 50;
constexpr int RANKED = 10;

/// The faction war by its window of the calendar (Tuesdays and Fridays, 20:00 to 20:30): the battlefield is a timed
/// map (`TimedMaps`), which lets roles in while the window runs; patrol soldiers stand on it, a soldier or an enemy
/// role killed there scores for the killer and its faction, and at the window's end every role that fought is told the
/// result and given its rewards by its score, its rank and its side's outcome.
class FactionWar : public Domain {
    struct Fighter {
        int faction = 0;
        std::string name;
        int64_t score = 0;
    };

    void init() override {
        domain<ActivityCalendar>().started.connect(*this, [this](int64_t id) {
            if (id == FACTION_WAR) begin();
        });
        domain<ActivityCalendar>().ended.connect(*this, [this](int64_t id) {
            if (id == FACTION_WAR) finish();
        });
        domain<Maps>().entered.connect(*this, [this](Player& player, MapCopy& copy) {
            if (copy.mapId != CROSS_FACTION_WAR_MAP_ID) return;
            if (!patrolled_) patrol(copy, player);
            Fighter& fighter = fighters_[player.id];
            fighter.faction = Roles::of(player).base().faction_id();
            fighter.name = Roles::of(player).base().role_name();
            player.send(info());
            player.send(rankFor(player));
        });
        domain<Monsters>().killed.connect(*this, [this](Player& player, MapCopy& copy, const auto& monster) {
            if (copy.mapId != CROSS_FACTION_WAR_MAP_ID || monster.typeid_() != PATROL_SOLDIER) return;
            if (score(player, SOLDIER_SCORE)) ++sideOf(player).soldiers;
            tell(copy);
        });
        domain<Combat>().roleDied.connect(*this, [this](Player& player, const Killer& killer) {
            MapCopy* copy = domain<Maps>().copyOf(player);
            if (!copy || copy->mapId != CROSS_FACTION_WAR_MAP_ID || !killer.player) return;
            const int faction = Roles::of(*killer.player).base().faction_id();
            if (faction == Roles::of(player).base().faction_id()) return;
            if (score(*killer.player, ENEMY_SCORE)) ++sideOf(*killer.player).enemies;
            tell(*copy);
        });
        on(&FactionWar::rank);
    }

    struct Side {
        int64_t score = 0;
        int64_t soldiers = 0;
        int64_t enemies = 0;
    };

    void begin() {
        sides_ = {};
        fighters_.clear();
        patrolled_ = false;
        endTime_ = domain<TimedMaps>().endOf(CROSS_FACTION_WAR_MAP_ID);
    }

    void patrol(MapCopy& copy, Player& arriving) {
        patrolled_ = true;
        const Cell around = domain<Maps>().cellOf(arriving);
        for (int n = 0; n < PATROL_COUNT; ++n)
            domain<Monsters>().spawn(copy, PATROL_SOLDIER, copy.freeCellNear(around, PATROL_SPREAD));
    }

    Side& sideOf(Player& player) { return sides_[Roles::of(player).base().faction_id() == GODS ? 1 : 0]; }

    /// False for a role of no faction, which scores for none.
    bool score(Player& player, int64_t points) {
        const int faction = Roles::of(player).base().faction_id();
        if (faction != DEMONS && faction != GODS) return false;
        fighters_[player.id].score += points;
        sideOf(player).score += points;
        return true;
    }

    moxproto::m_cross_faction_info_toc info() const {
        moxproto::m_cross_faction_info_toc info;
        info.set_end_time(endTime_);
        info.set_refresh_time((now() / CHEST_PERIOD + 1) * CHEST_PERIOD);
        const auto fill = [](moxproto::p_faction_info& faction, const Side& side) {
            faction.set_total_score(side.score);
            faction.set_monster_num(side.soldiers);
            faction.set_role_num(side.enemies);
        };
        fill(*info.mutable_info1(), sides_[0]);
        fill(*info.mutable_info2(), sides_[1]);
        return info;
    }

    /// The fighters by score, the higher first, the older role first among equals.
    Standings<int64_t, const Fighter*> ranking() const {
        Standings<int64_t, const Fighter*> ranking;
        for (const auto& [id, fighter] : fighters_)
            if (Player* role = server().findPlayer(id)) ranking.role(*role, fighter.score, &fighter);
        return ranking;
    }

    moxproto::m_cross_faction_rank_toc rankFor(const Player& player) const {
        moxproto::m_cross_faction_rank_toc reply;
        const auto ranked = ranking();
        const auto* own = ranked.of(player);
        reply.set_my_score(own ? own->score : 0);
        for (const auto& placed : ranked.first(RANKED)) {
            auto& entry = *reply.add_rank_list();
            entry.set_rank(placed.place);
            entry.set_role_id(placed.id);
            entry.set_faction_id(placed.line->faction);
            entry.set_role_name(placed.line->name);
            entry.set_score(placed.score);
        }
        return reply;
    }

    void rank(Player& player, const moxproto::m_cross_faction_rank_tos&) { player.send(rankFor(player)); }

    void tell(const MapCopy& copy) const {
        copy.broadcast(info());
        for (const auto& [id, player] : copy.players) player->send(rankFor(*player));
    }

    /// The war's end: each fighter still online hears the result and gets what it earned.
    void finish() {
        const int64_t demons = sides_[0].score, gods = sides_[1].score;
        const int winner = demons > gods ? DEMONS : gods > demons ? GODS : 0;
        const auto ranked = ranking();
        for (const auto& placed : ranked.places()) {
            Player* player = placed.role;
            const Fighter& fighter = *placed.line;
            const int place = placed.place;
            moxproto::m_cross_faction_finish_toc result;
            result.set_is_win(fighter.faction == winner);
            result.set_total_score1(demons);
            result.set_total_score2(gods);
            result.set_my_rank(place);
            result.set_my_score(fighter.score);
            const auto items = rewardsOf(fighter.score, place, result.is_win());
            for (const auto& item : items) {
                auto& reward = *result.add_rewards();
                reward.set_key(item.typeid_);
                reward.set_val(item.num);
                reward.set_val2(item.bind ? 1 : 0);
            }
            // A full bag keeps nothing from the player: the rewards come by mail.
            domain<Letters>().giveOrSend(*player, items, rewardLetters::FACTION_WAR);
            player->send(result);
        }
        fighters_.clear();
        sides_ = {};
        patrolled_ = false;
    }

    /// What the role earned by its score band, its rank band and its side, one entry an item: an item that two tables
    /// give comes once with the sum of its counts, where it first appears.
    static std::vector<config::Item> rewardsOf(int64_t score, int place, bool won) {
        std::vector<config::Item> items;
        const auto append = [&items](const std::vector<config::Item>& more) {
            for (const auto& item : more) {
                const auto same = std::ranges::find_if(items, [&item](const config::Item& held) {
                    return held.typeid_ == item.typeid_ && held.bind == item.bind;
                });
                if (same == items.end())
                    items.push_back(item);
                else
                    same->num += item.num;
            }
        };
        for (const auto& row : gameconfig::cross_faction_score_reward())
            if (score >= row.score1() && score <= row.score2()) append(row.rewards());
        for (const auto& row : gameconfig::cross_faction_rank_reward())
            if (place >= row.rank1() && place <= row.rank2()) append(row.rewards());
        for (const auto& row : gameconfig::cross_faction_finish_reward())
            append(won ? row.win_rewards() : row.lose_rewards());
        return items;
    }

    std::array<Side, 2> sides_{};
    std::map<int64_t, Fighter> fighters_;
    bool patrolled_ = false;
    int64_t endTime_ = 0;
};

}  // namespace

DEVSERVER_DOMAIN(FactionWar);

}  // namespace devserver
