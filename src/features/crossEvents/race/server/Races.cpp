#include <fmt/format.h>

#include <algorithm>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "config/InstanceMaps.h"
#include "config/codes/RaceNotices.h"
#include "devserver/core/ErrorCodes.h"
#include "devserver/domains/ActivityCalendar.h"
#include "devserver/domains/GameMaster.h"
#include "devserver/domains/MapCopy.h"
#include "devserver/domains/Maps.h"
#include "devserver/domains/Roles.h"
#include "devserver/domains/Standings.h"
#include "features/mail/server/RewardLetters.h"
#include "proto/map.pb.h"
#include "proto/race.pb.h"
#include "proto/war_terminator.pb.h"
#include "tables/activity.h"
#include "tables/mapServerVO.h"
#include "tables/race.h"

namespace devserver {
namespace {

constexpr int64_t HONOUR = 8, TRIAL = 9;
constexpr int64_t RACE_SECONDS = 10 * 60;
/// The honour battle counts this long before the fight.
constexpr int64_t FIGHT_COUNT = 30;
constexpr double RACES_REPORT_EVERY = 10, RACES_REGROUP_EVERY = 30;
constexpr int64_t RACES_SCORE_A_REPORT = 12;
constexpr int RACES_OTHERS = 9;
constexpr int32_t HONOUR_FIELD = 40;

/// One role's race: which, when it ends, its score and its clocks.
struct Run {
    int64_t activity = 0;
    int64_t endTime = 0;
    int64_t score = 0;
    double sinceReport = 0, sinceRegroup = 0;
};

}  // namespace

/// The two races as the local server plays them: the trial scores each role on its map as time goes, against
/// contestants of its own, tells of regroupings and sends the final ranking at the end; the honour battle counts
/// before the fight and then its field thins. The developer's "race" ends the role's race now.
class Races : public Domain {
    void init() override {
        on(&Races::join);
        on(&Races::quit);
        on(&Races::rank2);
        domain<Maps>().entered.connect(*this, [this](Player& player, MapCopy& copy) {
            const auto found = runs_.find(player.id);
            if (found != runs_.end() && copy.mapId != mapOf(found->second.activity)) leave(player);
            // Its race went with its connection, or ended before it went: back where it came from.
            if (arriving_.erase(player.id) > 0 && found == runs_.end() &&
                (copy.mapId == SECRET_REALM_MAP_ID || copy.mapId == BATTLE_OF_HONOR_MAP_ID))
                comingBack_.push_back(player.id);
        });
        domain<GameMaster>().add({"race", "ends the role's race now, as if it had crossed the line"},
                                 [this](Player& player, const GameMaster::Arguments&) {
                                     const auto found = runs_.find(player.id);
                                     if (found == runs_.end()) throw GameMaster::Refusal{"不在竞赛之中"};
                                     finish(player, found->second);
                                 });
    }

    void onEnterGame(Player& player) override { arriving_.insert(player.id); }
    void onLogout(Player& player) override {
        runs_.erase(player.id);
        arriving_.erase(player.id);
    }

    void join(Player& player, const moxproto::m_race_join_tos& request) {
        moxproto::m_race_join_toc reply;
        const int64_t activity = request.activity_id();
        if ((activity != HONOUR && activity != TRIAL) || !runs(activity)) {
            reply.set_err_code(ERR_ACTIVITY_NOT_OPEN);
            return player.send(reply);
        }
        // The level that the race's page and its activity name, kept by its map's row.
        if (const auto map = gameconfig::mapServerVO().find(mapOf(activity));
            map && Roles::of(player).attr().level() < map->enter_level()) {
            reply.set_err_code(ERR_LEVEL_NOT_ENOUGH);
            return player.send(reply);
        }
        player.send(reply);
        domain<Maps>().moveTo(player, mapOf(activity));
        Run& run = runs_[player.id] = {.activity = activity, .endTime = now() + RACE_SECONDS};
        moxproto::m_map_option_toc option;
        option.set_countdown(run.endTime);
        player.send(option);
        moxproto::m_race_start_toc start;
        start.set_activity_id(static_cast<int32_t>(activity));
        if (activity == HONOUR) start.set_countdown(now() + FIGHT_COUNT);
        player.send(start);
        if (activity == TRIAL) report(player, run);
    }

    /// Whether a window of the race, an activity of that type, is open now.
    bool runs(int64_t type) const {
        return std::ranges::any_of(gameconfig::activity(), [this, type](const auto row) {
            return row.actType2() == type && domain<ActivityCalendar>().running(row.id());
        });
    }

    static int64_t mapOf(int64_t activity) { return activity == TRIAL ? SECRET_REALM_MAP_ID : BATTLE_OF_HONOR_MAP_ID; }

    /// The role is gone from its race before the end, by the race's quit or by any other way off its map: the honour
    /// battle tells it that it has left, with the reward for taking part.
    void leave(Player& player) {
        const auto found = runs_.find(player.id);
        if (found == runs_.end()) return;
        const bool honour = found->second.activity == HONOUR;
        runs_.erase(found);
        if (!honour) return;
        payHonour(player, false);
        moxproto::m_war_terminator_result_toc result;
        result.set_win_result(false);
        player.send(result);
    }

    void quit(Player& player, const moxproto::m_race_quit_tos&) {
        leave(player);
        player.send(moxproto::m_race_quit_toc());
        domain<Maps>().sendBack(player);
    }

    bool needsTick() const override { return !runs_.empty() || !comingBack_.empty(); }

    void tick(double seconds) override {
        for (const int64_t id : std::exchange(comingBack_, {}))
            if (Player* player = server().findPlayer(id)) domain<Maps>().sendBack(*player);
        std::vector<int64_t> over;
        for (auto& [id, run] : runs_) {
            Player* player = server().findPlayer(id);
            if (!player) continue;
            if (now() >= run.endTime) {
                over.push_back(id);
                continue;
            }
            play(*player, run, seconds);
        }
        for (const int64_t id : over)
            if (Player* player = server().findPlayer(id)) finish(*player, runs_.at(id));
    }

    void play(Player& player, Run& run, double seconds) {
        run.sinceReport += seconds;
        run.sinceRegroup += seconds;
        if (run.activity == HONOUR) {
            if (run.sinceReport < RACES_REPORT_EVERY) return;
            run.sinceReport = 0;
            moxproto::m_war_terminator_info_toc info;
            const int64_t gone = (now() - (run.endTime - RACE_SECONDS)) / 15;
            info.set_role_num(static_cast<int32_t>(std::max<int64_t>(1, HONOUR_FIELD - gone)));
            return player.send(info);
        }
        if (run.sinceRegroup >= RACES_REGROUP_EVERY) {
            run.sinceRegroup = 0;
            moxproto::m_race_notify_toc notice;
            notice.set_type(RACE_NOTICE_ENEMY);
            player.send(notice);
        }
        if (run.sinceReport < RACES_REPORT_EVERY) return;
        run.sinceReport = 0;
        run.score += RACES_SCORE_A_REPORT;
        report(player, run);
    }

    /// The role and the others, best first.
    moxproto::m_race_rank2_toc ranking(Player& player, const Run& run) const {
        struct Shown {
            std::string name;
            int64_t level = 0, power = 0;
        };
        Standings<int64_t, Shown> ranked;
        for (int other = 1; other <= RACES_OTHERS; ++other)
            ranked.standIn(-other, other * 20, {fmt::format("试炼者{}", other), 100 + other, 200000 + other * 1000});
        const auto& role = Roles::of(player);
        ranked.role(player, run.score, {role.base().role_name(), role.attr().level(), role.attr().combat_power()});
        moxproto::m_race_rank2_toc table;
        for (const auto& placed : ranked.places()) {
            auto& entry = *table.add_list();
            entry.set_rank(placed.place);
            entry.set_role_id(placed.id);
            entry.set_role_name(placed.line.name);
            entry.set_lv(static_cast<int32_t>(placed.line.level));
            entry.set_fight_power(placed.line.power);
            entry.set_score(placed.score);
        }
        return table;
    }

    void report(Player& player, const Run& run) {
        const auto table = ranking(player, run);
        moxproto::m_race_rank_toc live;
        moxproto::m_race_score_toc score;
        for (const auto& entry : table.list()) {
            auto& line = *live.add_list();
            line.set_role_id(entry.role_id());
            line.set_role_name(entry.role_name());
            line.set_score(entry.score());
            if (entry.role_id() == player.id) {
                score.set_rank(entry.rank());
                score.set_score(entry.score());
            }
        }
        player.send(live);
        player.send(score);
    }

    void finish(Player& player, Run& run) {
        last_[player.id] = ranking(player, run);
        moxproto::m_race_end_toc end;
        end.set_activity_id(static_cast<int32_t>(run.activity));
        player.send(end);
        if (run.activity == HONOUR) {
            payHonour(player, true);
            moxproto::m_war_terminator_result_toc result;
            result.set_win_result(true);
            player.send(result);
        }
        runs_.erase(player.id);
    }

    /// The honour battle's reward of its row of the race table, the winner's (`num1`) or the one for taking part
    /// (`num2`), "id|count". Its outcome points to the mail, where it comes.
    void payHonour(Player& player, bool won) {
        for (const auto& row : gameconfig::race()) {
            if (row.activity_id() != HONOUR) continue;
            const auto cell = won ? row.num1() : row.num2();
            if (cell.size() >= 2)
                domain<Letters>().send(player, rewardLetters::honourBattle(won, {{cell[0], cell[1], true}}));
            return;
        }
    }

    void rank2(Player& player, const moxproto::m_race_rank2_tos&) {
        const auto found = last_.find(player.id);
        player.send(found == last_.end() ? moxproto::m_race_rank2_toc() : found->second);
    }

    std::map<int64_t, Run> runs_;
    /// Those who came into the game; and of them, those who stood on a race's map without a race.
    std::set<int64_t> arriving_;
    std::vector<int64_t> comingBack_;
    std::map<int64_t, moxproto::m_race_rank2_toc> last_;
};

DEVSERVER_DOMAIN(Races);

}  // namespace devserver
