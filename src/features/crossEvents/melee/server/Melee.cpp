#include <fmt/format.h>

#include "config/InstanceMaps.h"
#include "config/codes/BattleRankKinds.h"
#include "devserver/domains/Combat.h"
#include "devserver/domains/GameMaster.h"
#include "devserver/domains/Maps.h"
#include "devserver/domains/Roles.h"
#include "devserver/domains/Standings.h"
#include "devserver/domains/TimedMaps.h"
#include "features/crossEvents/server/ContestDeeds.h"
#include "features/crossEvents/server/CopyStates.h"
#include "features/mail/server/Letters.h"
#include "proto/cross_fighting.pb.h"
#include "tables/cross_fighting_reward.h"

namespace devserver {
namespace {

constexpr double MELEE_REPORT_EVERY = 10, MELEE_REGROUP_EVERY = 60;
constexpr int64_t MELEE_SCORE_A_REPORT = 15;
/// What a role scores for each other role it kills, as the melee's rules promise ("击杀玩家可获得积分").
constexpr int64_t MELEE_SCORE_A_KILL = 30;
constexpr int MELEE_OTHERS = 11;
constexpr int64_t MELEE_OTHERS_LEVEL = 300;
/// The end of the window of the last melee whose rewards a role was paid.
constexpr const char* MELEE_PAID_KEY = "melee.paidFor";

/// One melee on one copy of its map: the roles' scores and the clock.
struct Melee {
    int64_t endTime = 0;
    /// The end of the window that the melee was opened in, which a developer's early end leaves as it was.
    int64_t windowEnd = 0;
    double sinceReport = 0, sinceRegroup = 0;
    std::map<int64_t, int64_t> scores;  ///< by role
    /// By role: when it first came.
    std::map<int64_t, int64_t> arrivedAt;
    ContestDeeds deeds;
    bool over = false;
};

/// The melee battlefield as the local server plays it: a timed map (`TimedMaps`), on which each role scores as time
/// goes and for each role it kills, the camps are regrouped each minute, and the final ranking goes out at the window's
/// end, or at the developer's "melee end". Its rewards come by mail as it ends.
class MeleeBattlefield : public Domain {
    void init() override {
        on(&MeleeBattlefield::rank);
        domain<Maps>().entered.connect(*this, [this](Player& player, MapCopy& copy) {
            if (copy.mapId != CROSS_MELEE_MAP_ID) return;
            Melee& melee = melees_.of(copy);
            if (melee.endTime == 0) melee.endTime = melee.windowEnd = domain<TimedMaps>().endOf(copy.mapId);
            melee.scores.try_emplace(player.id, 0);
            melee.arrivedAt.try_emplace(player.id, now());
            reportAll(copy, melee);
        });
        domain<Combat>().roleDied.connect(*this, [this](Player& player, const Killer& killer) {
            const MapCopy* copy = domain<Maps>().copyOf(player);
            Melee* melee = copy && copy->mapId == CROSS_MELEE_MAP_ID ? melees_.find(*copy) : nullptr;
            if (!melee || melee->over || !killer.player) return;
            melee->deeds.fell(player, *killer.player);
            // The killer hears its new score and place at once, not at the next report, and those it passed their
            // places.
            if (killer.player == &player || !melee->scores.contains(killer.player->id)) return;
            melee->scores[killer.player->id] += MELEE_SCORE_A_KILL;
            reportAll(*copy, *melee);
        });
        domain<GameMaster>().add({"melee", "ends the cross-server melee on the role's map now, with its final ranking"},
                                 [this](Player& player, const GameMaster::Arguments&) {
                                     MapCopy* copy = domain<Maps>().copyOf(player);
                                     Melee* melee = copy ? melees_.find(*copy) : nullptr;
                                     if (!melee) throw GameMaster::Refusal{"不在跨服大乱斗中"};
                                     if (melee->over) throw GameMaster::Refusal{"跨服大乱斗已结束"};
                                     finish(*copy, *melee);
                                 });
    }

    bool needsTick() const override { return !melees_.empty(); }

    void tick(double seconds) override {
        melees_.prune();
        for (MapCopy* copy : domain<Maps>().copies()) {
            Melee* melee = copy->mapId == CROSS_MELEE_MAP_ID ? melees_.find(*copy) : nullptr;
            if (melee && !melee->over) play(*copy, *melee, seconds);
        }
    }

    void play(MapCopy& copy, Melee& melee, double seconds) {
        if (now() >= melee.endTime) return finish(copy, melee);
        melee.sinceRegroup += seconds;
        if (melee.sinceRegroup >= MELEE_REGROUP_EVERY) {
            melee.sinceRegroup = 0;
            copy.broadcast(moxproto::m_cross_fighting_battle_change_toc());
        }
        melee.sinceReport += seconds;
        if (melee.sinceReport < MELEE_REPORT_EVERY) return;
        melee.sinceReport = 0;
        // Every score counts before any place is told, so that two roles level on score read the places that the
        // ranking gives them.
        for (const auto& [id, player] : copy.players) melee.scores[id] += MELEE_SCORE_A_REPORT;
        reportAll(copy, melee);
    }

    /// The roles on the map and the others of the battle, best first.
    moxproto::m_cross_fighting_rank_toc rankingOf(const MapCopy& copy, const Melee& melee, int kind) const {
        struct Line {
            std::string server, name;
            int64_t level = 0, power = 0;
        };
        Standings<int64_t, Line> lines;
        for (int other = 1; other <= MELEE_OTHERS; ++other)
            lines.standIn(-other, other * 40,
                          {fmt::format("S{}", other), fmt::format("斗士{}", other), MELEE_OTHERS_LEVEL,
                           2'000'000 + other * 40'000});
        for (const auto& [id, player] : copy.players) {
            const auto& attr = Roles::of(*player).attr();
            lines.role(*player, melee.scores.at(id), {"本服", player->name, attr.level(), attr.combat_power()});
        }
        moxproto::m_cross_fighting_rank_toc reply;
        reply.set_kind(kind);
        for (const auto& placed : lines.places()) {
            auto& entry = *reply.add_rank_list();
            entry.set_rank(placed.place);
            entry.set_role_id(placed.id);
            entry.set_server_name(placed.line.server);
            entry.set_role_name(placed.line.name);
            entry.set_role_level(placed.line.level);
            entry.set_power(placed.line.power);
            entry.set_score(placed.score);
        }
        return reply;
    }

    /// Tells each role on the map its score and its place, all from one ranking.
    void reportAll(const MapCopy& copy, const Melee& melee) {
        const auto ranking = rankingOf(copy, melee, BATTLE_RANK_ON_DEMAND);
        for (const auto& entry : ranking.rank_list()) {
            const auto found = copy.players.find(entry.role_id());
            if (found == copy.players.end()) continue;
            moxproto::m_cross_fighting_info_toc info;
            info.set_score(entry.score());
            info.set_rank(entry.rank());
            info.set_remain_time(std::max<int64_t>(0, melee.endTime - now()));
            found->second->send(info);
        }
    }

    void rank(Player& player, const moxproto::m_cross_fighting_rank_tos&) {
        MapCopy* copy = domain<Maps>().copyOf(player);
        Melee* melee = copy ? melees_.find(*copy) : nullptr;
        player.send(melee ? rankingOf(*copy, *melee, BATTLE_RANK_ON_DEMAND) : moxproto::m_cross_fighting_rank_toc());
    }

    void finish(MapCopy& copy, Melee& melee) {
        melee.over = true;
        melee.endTime = now();
        reportAll(copy, melee);
        const auto ranking = rankingOf(copy, melee, BATTLE_RANK_FINAL);
        copy.broadcast(ranking);
        for (const auto& entry : ranking.rank_list()) {
            Player* player = entry.role_id() > 0 ? copy.players.at(entry.role_id()) : nullptr;
            if (player) pay(*player, melee, entry.rank());
        }
    }

    /// Each reward that the role earned in the melee, in its own letter: its final place, its stay on the map, the
    /// times it fell to other roles and the roles it killed, each as the row's threshold says. Once a window: a role
    /// that comes into another melee of the same window after a developer's early end is paid nothing more.
    void pay(Player& player, const Melee& melee, int64_t place) {
        if (!firstPayment(player, MELEE_PAID_KEY, melee.windowEnd)) return;
        const std::map<std::string, int64_t, std::less<>> reached{
            {"rank", place},
            {"stay", now() - melee.arrivedAt.at(player.id)},
            {"be_killed", ContestDeeds::of(melee.deeds.deaths, player)},
            {"kill_role", ContestDeeds::of(melee.deeds.kills, player)},
        };
        for (const auto& row : gameconfig::cross_fighting_reward()) {
            const auto found = reached.find(row.reward_type());
            if (found == reached.end()) continue;
            const bool earned = row.reward_type() == "rank" ? found->second == row.para() : found->second >= row.para();
            if (earned)
                domain<Letters>().send(
                    player, {.title = row.letter_title(), .text = row.letter_context(), .goods = row.rewards()});
        }
    }

    CopyStates<Melee> melees_;
};

}  // namespace

DEVSERVER_DOMAIN(MeleeBattlefield);

}  // namespace devserver
