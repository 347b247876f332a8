/*
 * Runs the ranked ladder on the local server: it answers the ladder's requests and plays out its
 * fights on the tick. challenge() moves the role to the ladder's map and lists a fight, which
 * leaves the list in one of three ways: tick() finds its time over and calls win(), the map
 * handler sees the role enter another map and calls lose(), or onLogout() drops it without a
 * result. Standing, offer and challenge log are saved protocol messages that also go out as the
 * replies. The developer's command sets standings, records fights and ends seasons.
 */
#include <fmt/format.h>

#include <algorithm>
#include <set>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "config/InstanceMaps.h"
#include "config/codes/RoleConstants.h"
#include "config/derived/CrossServer.h"
#include "devserver/core/Calendar.h"
#include "devserver/core/ErrorCodes.h"
#include "devserver/domains/Bag.h"
#include "devserver/domains/GameMaster.h"
#include "devserver/domains/Maps.h"
#include "devserver/domains/Roles.h"
#include "devserver/domains/Standings.h"
#include "features/mail/server/RewardLetters.h"
#include "proto/cross_rankmatch.pb.h"
#include "tables/cross_rankmatch.h"

namespace devserver {
namespace {

// MIRRORS must not exceed the length of SERVERS, because offerMirrors() takes the server name
// straight by slot, without wrapping round.
constexpr int64_t CHALLENGES_A_DAY = 15, FREE_REFRESHES = 2, REFRESH_GOLD = 200, MIRRORS = 4;
constexpr int64_t REFRESH_SECONDS = 1800, SEASON_DAYS = 28;
/// Seconds before the fight starts, and its length on the local server, where the role always wins.
constexpr int64_t SETOUT_SECONDS = 4, FIGHT_SECONDS = 6;
// The three rewards are the types by which pay() finds a row in the reward table. Only the
// season's reward is looked up by dan; the two for challenges use dan 0.
constexpr int64_t TOP_DAN = 6, SEASON_REWARD = 1, WON_CHALLENGE_REWARD = 2, LOST_CHALLENGE_REWARD = 3;
constexpr int OTHERS_RANKED = 20;
/// The most challenges that the developer's command records at once.
constexpr int64_t MOST_RECORDED = 100;
constexpr const char* SERVERS[] = {"S2", "S3", "S5", "S8"};
constexpr const char* NAMES[] = {"霜刃", "烬歌", "寒鸦", "北风", "孤狼", "落雪", "长歌", "夜枭"};

// A running fight on the ladder's map. endTime is on the clock of now(), in seconds, and is the
// same end that the client was told.
struct Fight {
    int64_t playerId = 0;
    int64_t mirrorId = 0;
    int64_t endTime = 0;
};

/// The ranked ladder as the local server keeps it: each role's dan, season and mirrors, the challenges a day and the
/// refreshes, a fight on the ladder's map that the role wins, and the season's end at the developer's
/// "ladder season", which pays the season reward of the dan. "ladder DAN LEVEL STARS" sets the standing.
class Ladder : public Domain {
    void init() override {
        on(&Ladder::info);
        on(&Ladder::cycleInfo);
        on(&Ladder::crossRank);
        on(&Ladder::localRank);
        on(&Ladder::mirrorInfo);
        on(&Ladder::refresh);
        on(&Ladder::buy);
        on(&Ladder::challenge);
        on(&Ladder::log);
        // This hears of every map a role enters, not just the ladder's. A role with a fight that
        // turns up on another map has left the fight and loses it. A role that has just come into
        // the game and stands on the ladder's map without a fight is only queued here; the next
        // tick sends it back.
        domain<Maps>().entered.connect(*this, [this](Player& player, MapCopy& copy) {
            const bool onTheLadder = copy.mapId == CROSS_QUALIFYING_MAP_ID;
            const auto fight = std::ranges::find(fights_, player.id, &Fight::playerId);
            if (fight != fights_.end() && !onTheLadder) {
                // The iterator is void after this. The condition further down asks for onTheLadder
                // before it compares the iterator, and that is false whenever this has run, so the
                // order of its tests matters.
                fights_.erase(fight);
                lose(player);
            }
            // Its fight went with its connection: back where it came from.
            if (arriving_.erase(player.id) > 0 && onTheLadder && fight == fights_.end())
                comingBack_.push_back(player.id);
        });
        domain<GameMaster>().add({"ladder DAN LEVEL STARS",
                                  "sets the role's standing on the ranked ladder; \"ladder season\" ends its season, "
                                  "paying the dan's reward; \"ladder fights WON LOST\" records that many challenges "
                                  "of the season fought, with their reports"},
                                 [this](Player& player, const GameMaster::Arguments& a) {
                                     // The two words are tried first; anything else is read as
                                     // numbers. "ladder 3 2 2" gives dan 3, level 2 and two stars,
                                     // and the new standing goes to the client at once.
                                     if (a.word(1) == "season") return endSeason(player);
                                     if (a.word(1) == "fights")
                                         return recordFights(player, a.number(2, MOST_RECORDED),
                                                             a.number(3, MOST_RECORDED));
                                     auto& standing = standingOf(player);
                                     standing.set_dan(static_cast<int32_t>(a.number(1, TOP_DAN)));
                                     standing.set_dan_level(static_cast<int32_t>(a.number(2, 5)));
                                     standing.set_star_num(a.number(3, 99999));
                                     player.send(standing);
                                 });
    }

    // Hands out the saved message itself, so what a caller changes in it stays changed. A dan of 0
    // marks a role that has never stood on the ladder; it starts at dan 1, level 1, without stars.
    moxproto::m_cross_rankmatch_info_toc& standingOf(Player& player) {
        auto& standing = player.saved<moxproto::m_cross_rankmatch_info_toc>();
        if (standing.dan() == 0) {
            standing.set_dan(1);
            standing.set_dan_level(1);
        }
        return standing;
    }

    // Seasons count from 1, and a counter still at 0 is raised to 1 on first use. As a reference
    // comes back, endSeason() can step the season with a plain increment.
    int64_t& cycleOf(Player& player) {
        int64_t& cycle = player.counters["ladder.cycle"];
        if (cycle == 0) cycle = 1;
        return cycle;
    }

    void info(Player& player, const moxproto::m_cross_rankmatch_info_tos&) { player.send(standingOf(player)); }

    void cycleInfo(Player& player, const moxproto::m_cross_rankmatch_cycle_info_tos&) {
        moxproto::m_cross_rankmatch_cycle_info_toc reply;
        const int64_t cycle = cycleOf(player);
        // Seasons follow each other without a gap from the server's opening: the third starts 2 *
        // 28 = 56 days after it. These dates only inform the client; the season's number moves on
        // in endSeason().
        const int64_t start = server().calendar().openedTime() + (cycle - 1) * SEASON_DAYS * Calendar::SECONDS_A_DAY;
        reply.set_cycle_no(static_cast<int32_t>(cycle));
        reply.set_win_num(static_cast<int32_t>(player.counters["ladder.wins"]));
        reply.set_total_num(static_cast<int32_t>(player.counters["ladder.fights"]));
        reply.set_start_time(start);
        reply.set_end_time(start + SEASON_DAYS * Calendar::SECONDS_A_DAY);
        player.send(reply);
    }

    /// Dan, its level and the stars, the higher first in that order.
    using Rank = std::tuple<int32_t, int32_t, int64_t>;

    /// A line of the ranking as it goes out, but for its place and standing.
    static moxproto::p_rankmatch_rank lineOf(int64_t roleId, std::string name, std::string server, int category,
                                             int sex, int64_t level) {
        moxproto::p_rankmatch_rank line;
        line.set_role_id(roleId);
        line.set_role_name(std::move(name));
        line.set_server_name(std::move(server));
        line.set_category(category);
        line.set_sex(sex);
        line.set_role_level(static_cast<int32_t>(level));
        return line;
    }

    /// The stand-ins of the ladder and every role that stands on it, the role that asks among them, by standing.
    template <class Reply>
    void ranking(Player& player, bool crossServer) {
        Standings<Rank, moxproto::p_rankmatch_rank> ranking;
        for (int place = 1; place <= OTHERS_RANKED; ++place) {
            const auto dan = static_cast<int32_t>(std::max<int64_t>(1, TOP_DAN - place / 4));
            ranking.standIn(-place, {dan, 1, 30 - place},
                            lineOf(-place, NAMES[place % std::size(NAMES)],
                                   crossServer ? SERVERS[place % std::size(SERVERS)] : "本服", place % 3 + 1,
                                   place % 2 + 1, 400 - place));
        }
        const auto add = [&ranking](Player& role, const moxproto::m_cross_rankmatch_info_toc& standing) {
            const auto& base = Roles::of(role);
            ranking.role(
                role, {standing.dan(), standing.dan_level(), standing.star_num()},
                lineOf(role.id, role.name, "本服", base.attr().category(), base.base().sex(), base.attr().level()));
        };
        // Asking for the ranking is enough to be on it: standingOf() gives the role a first
        // standing if it has none. The loop below uses findSaved() instead and passes over the
        // others who have never stood on the ladder.
        add(player, standingOf(player));
        for (Player* role : server().players())
            if (const auto* standing = role->findSaved<moxproto::m_cross_rankmatch_info_toc>();
                standing && standing->dan() > 0)
                add(*role, *standing);
        Reply reply;
        for (const auto& placed : ranking.places()) {
            // The line was made without place and standing. The place comes from the sorted
            // ranking and the standing from the score it was sorted by, so the two can't disagree.
            auto& entry = *reply.add_mirror_list() = placed.line;
            entry.set_rank_index(placed.place);
            const auto& [dan, danLevel, stars] = placed.score;
            entry.set_dan(dan);
            entry.set_dan_level(danLevel);
            entry.set_star_num(stars);
        }
        player.send(reply);
    }

    void crossRank(Player& player, const moxproto::m_cross_rankmatch_cross_rank_tos&) {
        ranking<moxproto::m_cross_rankmatch_cross_rank_toc>(player, true);
    }
    void localRank(Player& player, const moxproto::m_cross_rankmatch_local_rank_tos&) {
        ranking<moxproto::m_cross_rankmatch_local_rank_toc>(player, false);
    }

    // Gives the saved offer and makes a first one when the list is empty. It doesn't look at the
    // offer's age; sendMirrors() does that.
    moxproto::m_cross_rankmatch_mirror_info_toc& mirrorsOf(Player& player) {
        auto& mirrors = player.saved<moxproto::m_cross_rankmatch_mirror_info_toc>();
        if (mirrors.mirror_list_size() == 0) offerMirrors(player, mirrors);
        return mirrors;
    }

    // Replaces the whole offer, and with it the marks of mirrors already challenged. The ids come
    // from a round number that grows with every offer: round 3 gives 301 to 304. An id from an
    // earlier offer therefore finds nothing in challenge(). The mirrors stand at the role's own
    // dan and level, with power from 1,500,000 to 2,100,000.
    void offerMirrors(Player& player, moxproto::m_cross_rankmatch_mirror_info_toc& mirrors) {
        const auto& own = standingOf(player);
        const int64_t round = ++player.counters["ladder.offers"];
        mirrors.clear_mirror_list();
        for (int64_t slot = 0; slot < MIRRORS; ++slot) {
            auto& mirror = *mirrors.add_mirror_list();
            mirror.set_role_id(round * 100 + slot + 1);
            mirror.set_role_name(NAMES[(round + slot) % std::size(NAMES)]);
            mirror.set_server_name(SERVERS[slot]);
            mirror.set_category(static_cast<int32_t>(slot % 3 + 1));
            mirror.set_dan(own.dan());
            mirror.set_dan_level(own.dan_level());
            mirror.set_power(1'500'000 + slot * 200'000);
        }
        mirrors.set_auto_refresh_now(now() + REFRESH_SECONDS);
    }

    // Brings the offer up to date before it goes out. An offer whose half hour is over is replaced
    // here without using up one of the day's refreshes, and both remaining counts are worked out
    // anew for each send.
    void sendMirrors(Player& player) {
        auto& mirrors = mirrorsOf(player);
        if (now() >= mirrors.auto_refresh_now()) offerMirrors(player, mirrors);
        mirrors.set_free_mirror_num(
            static_cast<int32_t>(player.leftToday("ladder.refreshes", FREE_REFRESHES + player.daily("ladder.bought"))));
        mirrors.set_free_challenge_num(static_cast<int32_t>(player.leftToday("ladder.challenges", CHALLENGES_A_DAY)));
        player.send(mirrors);
    }

    void mirrorInfo(Player& player, const moxproto::m_cross_rankmatch_mirror_info_tos&) { sendMirrors(player); }

    void refresh(Player& player, const moxproto::m_cross_rankmatch_refresh_mirror_tos&) {
        moxproto::m_cross_rankmatch_refresh_mirror_toc reply;
        // The limit is the free refreshes plus those bought today: after one purchase three
        // refreshes pass and the fourth is refused. sendMirrors() counts with the same sum, so a
        // change to one has to be made in the other.
        if (player.daily("ladder.refreshes") >= FREE_REFRESHES + player.daily("ladder.bought")) {
            reply.set_err_code(ERR_TIMES_NOT_ENOUGH);
            return player.send(reply);
        }
        ++player.daily("ladder.refreshes");
        offerMirrors(player, mirrorsOf(player));
        // The client gets the answer to its request first, then the new offer as a message of its
        // own.
        player.send(reply);
        sendMirrors(player);
    }

    void buy(Player& player, const moxproto::m_cross_rankmatch_buy_refresh_num_tos& request) {
        moxproto::m_cross_rankmatch_buy_refresh_num_toc reply;
        const auto row = gameconfig::cross_rankmatch().find(1);
        // A missing, zero or negative number buys one. Three refreshes cost 600 gold at the
        // fallback price of 200, which applies when the table has no row 1.
        const int64_t count = std::max(1, request.buy_num());
        if (const int error =
                domain<Roles>().pay(player, MONEY_TYPE_GOLD, count * (row ? row->refresh_gold() : REFRESH_GOLD))) {
            reply.set_err_code(error);
            return player.send(reply);
        }
        // Counted only once the payment has gone through; a failed one returns above with its
        // error and changes nothing here.
        player.daily("ladder.bought") += count;
        reply.set_buy_num(static_cast<int32_t>(count));
        player.send(reply);
    }

    void challenge(Player& player, const moxproto::m_cross_rankmatch_challenge_tos& request) {
        moxproto::m_cross_rankmatch_challenge_toc reply;
        auto& mirrors = mirrorsOf(player);
        // This points into the saved offer, which offerMirrors() clears. No new offer may be made
        // between here and the last use of the mirror below.
        moxproto::p_rankmatch_mirror* mirror = nullptr;
        for (auto& each : *mirrors.mutable_mirror_list())
            if (each.role_id() == request.mirror_role_id()) mirror = &each;
        // An id that isn't in the offer is answered with the unmet condition; a mirror already
        // challenged, or a day's fifteen challenges used up, with the lack of times.
        if (!mirror || mirror->is_challenge() || player.daily("ladder.challenges") >= CHALLENGES_A_DAY) {
            reply.set_err_code(mirror ? ERR_TIMES_NOT_ENOUGH : ERR_CONDITION_NOT_MET);
            return player.send(reply);
        }
        mirror->set_is_challenge(true);
        ++player.daily("ladder.challenges");
        player.send(reply);
        domain<Maps>().moveTo(player, CROSS_QUALIFYING_MAP_ID);
        moxproto::m_cross_rankmatch_map_enter_toc enter;
        // A challenge at second 1000 starts its attack at 1004 and ends at 1010. The end goes into
        // the fight's entry too, so the client's count-down and tick() work to the same time.
        enter.set_start_attack_time(now() + SETOUT_SECONDS);
        enter.set_end_attack_time(now() + SETOUT_SECONDS + FIGHT_SECONDS);
        player.send(enter);
        fights_.push_back({player.id, mirror->role_id(), enter.end_attack_time()});
        // The report is written as won when the fight begins. win() leaves it alone, and lose()
        // turns the last entry into a loss.
        auto& entry = *player.saved<moxproto::m_cross_rankmatch_challenge_log_toc>().add_log_list();
        entry.set_server_name(mirror->server_name());
        entry.set_role_name(mirror->role_name());
        entry.set_is_win(true);
    }

    // Marks the role until its first map entry, where the handler in init() takes the mark off.
    // Later map changes thus don't count as an arrival.
    void onEnterGame(Player& player) override { arriving_.insert(player.id); }
    // A fight cut off by leaving the game ends without win() or lose(): no star, no reward and no
    // count in the season's fights.
    void onLogout(Player& player) override {
        arriving_.erase(player.id);
        std::erase_if(fights_, [&player](const Fight& fight) { return fight.playerId == player.id; });
    }

    // Both lists are worked off by tick(), so whatever else is to wait for the tick must be asked
    // for here as well.
    bool needsTick() const override { return !fights_.empty() || !comingBack_.empty(); }

    void tick(double) override {
        // The list is emptied before the loop, because sending a role back can make it enter a
        // map, and the handler for that may add to this same list. A role that has gone in the
        // meantime is skipped.
        for (const int64_t id : std::exchange(comingBack_, {}))
            if (Player* player = server().findPlayer(id)) domain<Maps>().sendBack(*player);
        // Off the list before the win takes the role off the map, which looks for its fight.
        std::vector<Fight> ended;
        std::erase_if(fights_, [this, &ended](const Fight& fight) {
            if (now() < fight.endTime) return false;
            // Only collected here. win() sends the role to another map, whose handler searches
            // fights_, and that must not happen while erase_if is still rearranging it.
            ended.push_back(fight);
            return true;
        });
        for (const Fight& fight : ended)
            if (Player* player = server().findPlayer(fight.playerId)) win(*player);
    }

    /// A star more, and the next level or dan when the level's stars are full.
    void win(Player& player) {
        auto& standing = standingOf(player);
        const auto* levels = gameconfig::cross_rankmatch_danByLevel().find(standing.dan());
        const auto* row = levels ? levels->find(standing.dan_level()) : nullptr;
        standing.set_star_num(standing.star_num() + 1);
        // A level may stand with all its stars lit; the win after that moves on. With three stars
        // needed, the third win fills the level, and the fourth makes 4 > 3 and becomes the first
        // star of the next one. In the top dan, or without a row, the stars just go on counting.
        if (row && standing.dan() < TOP_DAN && standing.star_num() > row->need_star()) {
            standing.set_star_num(1);
            // The table decides where a dan ends: if it has no next level, the role goes to level
            // 1 of the next dan. With three levels of three stars, dan 1, level 3, three stars
            // becomes dan 2, level 1, one star.
            if (levels->find(standing.dan_level() + 1)) {
                standing.set_dan_level(standing.dan_level() + 1);
            } else {
                standing.set_dan(standing.dan() + 1);
                standing.set_dan_level(1);
            }
        }
        ++player.counters["ladder.wins"];
        ++player.counters["ladder.fights"];
        // What the result shows as won: the row of the won challenges, which names no dan.
        pay(player, WON_CHALLENGE_REWARD, 0);
        domain<Maps>().sendBack(player);
        tellResult(player, true);
    }

    /// Challenges of the season fought against others of the ranking, the won ones first, each with its report; the
    /// standing stays as it is.
    void recordFights(Player& player, int64_t won, int64_t lost) {
        // Adds to what the season already has. "ladder fights 14 9" raises the wins by 14 and the
        // fights by 23; of the new entries, 0 to 13 are won and 14 to 22 lost.
        player.counters["ladder.wins"] += won;
        player.counters["ladder.fights"] += won + lost;
        auto& log = player.saved<moxproto::m_cross_rankmatch_challenge_log_toc>();
        for (int64_t fight = 0; fight < won + lost; ++fight) {
            auto& entry = *log.add_log_list();
            entry.set_server_name(SERVERS[fight % std::size(SERVERS)]);
            entry.set_role_name(NAMES[fight % std::size(NAMES)]);
            entry.set_is_win(fight < won);
        }
    }

    /// A role that leaves the ladder's map before its fight ends loses it: no star, and the reward of a lost challenge.
    void lose(Player& player) {
        ++player.counters["ladder.fights"];
        pay(player, LOST_CHALLENGE_REWARD, 0);
        // The last entry is the one that challenge() wrote for this fight. An empty list has no
        // last entry, hence the test.
        if (auto* log = player.saved<moxproto::m_cross_rankmatch_challenge_log_toc>().mutable_log_list(); !log->empty())
            log->rbegin()->set_is_win(false);
        tellResult(player, false);
    }

    /// The fight's outcome and the standing after it.
    void tellResult(Player& player, bool won) {
        // Reads the standing as it is now, so win() must have added its star before it calls this.
        const auto& standing = standingOf(player);
        moxproto::m_cross_rankmatch_challenge_result_toc result;
        result.set_is_win(won);
        result.set_new_dan(standing.dan());
        result.set_new_dan_level(standing.dan_level());
        result.set_new_star_num(standing.star_num());
        player.send(result);
    }

    /// The items of the reward row for the role's class, and its experience.
    void pay(Player& player, int64_t type, int64_t dan) {
        // Rows are found by type, then by dan. If either is missing, nothing is paid and the
        // caller carries on.
        const auto* dans = gameconfig::cross_rankmatch_rewardByType().find(type);
        const auto* reward = dans ? dans->find(dan) : nullptr;
        if (!reward) return;
        const int category = Roles::of(player).attr().category();
        // A full bag keeps nothing from the player: the items come by mail.
        domain<Letters>().giveOrSend(player,
                                     category == 2   ? reward->reward2()
                                     : category == 3 ? reward->reward3()
                                                     : reward->reward1(),
                                     rewardLetters::LADDER);
        if (reward->exp() > 0) domain<Roles>().addExp(player, reward->exp());
    }

    /// Pays the season reward of the dan, for the role's class, and carries the dan into the next season.
    void endSeason(Player& player) {
        auto& standing = standingOf(player);
        // Paid before the standing changes below, since the reward goes by the dan reached in the
        // season that ends.
        pay(player, SEASON_REWARD, standing.dan());
        const auto* levels = gameconfig::cross_rankmatch_danByLevel().find(standing.dan());
        if (const auto* row = levels ? levels->find(standing.dan_level()) : nullptr) {
            // The row of the old dan and level names where the next season starts, with no stars.
            // Without such a row the standing is kept, but the season still moves on.
            standing.set_dan(static_cast<int32_t>(row->new_dan()));
            standing.set_dan_level(static_cast<int32_t>(row->new_dan_level()));
            standing.set_star_num(0);
        }
        ++cycleOf(player);
        player.counters["ladder.wins"] = player.counters["ladder.fights"] = 0;
        moxproto::m_cross_rankmatch_cycle_update_toc update;
        update.set_new_dan(standing.dan());
        update.set_new_dan_level(standing.dan_level());
        update.set_new_star_num(standing.star_num());
        player.send(update);
    }

    void log(Player& player, const moxproto::m_cross_rankmatch_challenge_log_tos&) {
        // The saved log is itself the reply and goes out whole, the oldest challenge first.
        player.send(player.saved<moxproto::m_cross_rankmatch_challenge_log_toc>());
    }

    // Held in memory and not with the role's saved data.
    std::vector<Fight> fights_;
    /// Those who came into the game; and of them, those who stood on the ladder's map without a fight.
    std::set<int64_t> arriving_;
    std::vector<int64_t> comingBack_;
};

}  // namespace

DEVSERVER_DOMAIN(Ladder);

}  // namespace devserver
