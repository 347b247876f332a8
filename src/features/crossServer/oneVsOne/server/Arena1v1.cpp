#include <algorithm>
#include <map>
#include <span>
#include <string>

#include "config/codes/Arena1v1Codes.h"
#include "config/codes/ScoreKinds.h"
#include "devserver/core/ErrorCodes.h"
#include "devserver/domains/Bag.h"
#include "devserver/domains/GameMaster.h"
#include "devserver/domains/MapCopy.h"
#include "devserver/domains/Maps.h"
#include "devserver/domains/Roles.h"
#include "devserver/domains/Standings.h"
#include "proto/cross_1v1.pb.h"
#include "proto/map.pb.h"
#include "tables/cross1V1.h"
#include "tables/cross1V1Reward.h"

namespace devserver {
namespace {

/// The role goes out in the round of four, and watches the last two rounds.
constexpr int KNOCKED_OUT_AT = 13;
/// Every fifth preliminary has nobody to meet.
constexpr int BYE_EVERY = 5;
/// The count on screen before a duel begins.
constexpr int64_t COUNT_BEFORE_DUEL = 3;

struct Rival {
    int64_t roleId;
    const char* server;
    const char* name;
    int64_t score;
};
/// The stand-ins whom the role meets: the first four in the preliminaries, the first fifteen in the knock-out with the
/// role as the sixteenth. The last takes the role's seat in the bracket of a contest that the role has not played.
constexpr Rival ARENA1V1_RIVALS[] = {
    {101, "S2霜原", "霜刃", 980}, {104, "S4雪岭", "孤鸿", 860}, {102, "S3烬原", "烬歌", 640},
    {103, "S1本服", "寒鸦", 420}, {105, "S2霜原", "飞雪", 400}, {106, "S3烬原", "残阳", 380},
    {107, "S4雪岭", "北辰", 360}, {108, "S2霜原", "落霞", 340}, {109, "S3烬原", "流云", 320},
    {110, "S4雪岭", "青锋", 300}, {111, "S2霜原", "苍狼", 280}, {112, "S3烬原", "夜枭", 260},
    {113, "S4雪岭", "长风", 240}, {114, "S2霜原", "白鹭", 220}, {115, "S3烬原", "赤焰", 200},
    {116, "S4雪岭", "冷月", 180}};
constexpr size_t PRELIMINARY_RIVALS = 4, CONTEST_RIVALS = 15;
/// The bracket: sixteen seats, paired in order in each round, 16 to 8, 8 to 4, 4 to 2 and 2 to 1. The role sits
/// in seat 4; a pairing without the role goes to its first seat.
constexpr int BRACKET_SEATS = 16, OWN_SEAT = 4, KNOCKOUT_ROUNDS = 4;
constexpr const char* RESULT_KEY = "cross1v1.result";
constexpr const char* OWN_SERVER = "S1本服";

/// Where a role stands in the contest.
struct Entrant {
    enum class Phase { Waiting, Fighting, Watching, Over };
    Phase phase = Phase::Waiting;
    int stage = ARENA1V1_PRELIMINARY;
    /// Preliminaries fought so far.
    int played = 0;
    int64_t score = 0;
    /// When the wait or the duel ends.
    int64_t nextAt = 0;
    /// Whom the role meets in the duel under way.
    size_t rival = 0;
    /// Knock-out rounds decided so far.
    int decided = 0;
};

/// The seats of each round of the bracket, as far as `decided` rounds have gone; the role, when it plays, is out
/// in the round of `KNOCKED_OUT_AT`.
std::vector<std::vector<int>> roundsOf(int decided, bool rolePlays) {
    std::vector<std::vector<int>> rounds(1);
    for (int seat = 1; seat <= BRACKET_SEATS; ++seat) rounds[0].push_back(seat);
    for (int round = 0; round < decided; ++round) {
        const bool roleWins = ARENA1V1_FIRST_KNOCKOUT + round < KNOCKED_OUT_AT;
        std::vector<int> next;
        const auto& seats = rounds.back();
        for (size_t at = 0; at + 1 < seats.size(); at += 2) {
            const int first = seats[at], second = seats[at + 1];
            const bool roleIn = rolePlays && (first == OWN_SEAT || second == OWN_SEAT);
            next.push_back(!roleIn ? first : (roleWins ? OWN_SEAT : (first == OWN_SEAT ? second : first)));
        }
        rounds.push_back(std::move(next));
    }
    return rounds;
}

/// The stand-in in a seat other than the role's.
size_t rivalAt(int seat, bool rolePlays) {
    if (seat == OWN_SEAT) return rolePlays ? 0 : std::size(ARENA1V1_RIVALS) - 1;
    return static_cast<size_t>(seat < OWN_SEAT ? seat - 1 : seat - 2);
}

/// The final places, the first first: the champion, the other finalist, and the two beaten in the round of four
/// by their seats.
std::vector<int> placesOf(const std::vector<std::vector<int>>& rounds) {
    const auto& four = rounds.at(2);
    const auto& two = rounds.at(3);
    const int champion = rounds.at(4).at(0);
    std::vector<int> places{champion, two[0] == champion ? two[1] : two[0]};
    for (const int seat : four)
        if (std::ranges::find(two, seat) == two.end()) places.push_back(seat);
    return places;
}

/// The 1v1 arena "跨服英雄会" for each role that enters its wait map: the preliminaries and the knock-out rounds on
/// the times of the arena's table, each duel with its count-down, pairing and result, back to the wait map between
/// them, the standing after each, and the end of the contest. The role wins and loses preliminaries in turn and goes
/// out in the round of four. The developer's "arena" brings the role's contest to its next step now, and "arena N"
/// counts N preliminaries as fought, so that a contest of the shipped table can be played through in minutes.
class Arena1v1 : public Domain {
    void init() override {
        on(&Arena1v1::rank);
        on(&Arena1v1::state);
        on(&Arena1v1::notify);
        on(&Arena1v1::bracket);
        on(&Arena1v1::rewardInfo);
        on(&Arena1v1::claim);
        domain<Maps>().entered.connect(*this, [this](Player& player, MapCopy& copy) { arrive(player, copy.mapId); });
        domain<GameMaster>().add(
            {"arena [N]",
             "ends now the wait or the duel under way in the role's 1v1 arena (跨服英雄会); \"arena N\" counts N "
             "of its preliminaries as fought, won and lost in turn, each giving its war merit and experience"},
            [this](Player& player, const GameMaster::Arguments& arguments) {
                const auto found = entrants_.find(player.id);
                if (found == entrants_.end() || found->second.phase == Entrant::Phase::Over)
                    throw GameMaster::Refusal{"不在跨服英雄会之中"};
                if (arguments.size() > 1) return skipPreliminaries(player, found->second, arguments.number(1));
                advance(player, found->second);
            });
    }

    void onLogout(Player& player) override { entrants_.erase(player.id); }

    bool needsTick() const override {
        return std::ranges::any_of(entrants_,
                                   [](const auto& each) { return each.second.phase != Entrant::Phase::Over; });
    }

    void tick(double) override {
        for (auto& [roleId, entrant] : entrants_) {
            if (entrant.phase == Entrant::Phase::Over || now() < entrant.nextAt) continue;
            if (Player* player = server().findPlayer(roleId)) advance(*player, entrant);
        }
    }

    static gameconfig::cross1V1Row arena() { return gameconfig::cross1V1().at(1); }

    static bool isArenaMap(int64_t mapId) {
        const auto row = arena();
        return mapId == row.waitMapID() || mapId == row.primaryPkMapID() || mapId == row.promotePkMapID();
    }

    void arrive(Player& player, int64_t mapId) {
        if (!isArenaMap(mapId)) {
            entrants_.erase(player.id);
            return;
        }
        if (mapId != arena().waitMapID() || entrants_.contains(player.id)) return;
        entrants_[player.id] = {.nextAt = now() + arena().primaryWaitTime()};
    }

    void advance(Player& player, Entrant& entrant) {
        switch (entrant.phase) {
            case Entrant::Phase::Waiting: return startDuel(player, entrant);
            case Entrant::Phase::Fighting: return endDuel(player, entrant);
            case Entrant::Phase::Watching: return nextStage(player, entrant);
            case Entrant::Phase::Over: return;
        }
    }

    void startDuel(Player& player, Entrant& entrant) {
        const auto row = arena();
        const bool preliminary = entrant.stage == ARENA1V1_PRELIMINARY;
        // A bye has nobody to meet: its result comes at the end of the wait, in the wait room.
        if (preliminary && preliminaryResult(entrant.played + 1) == ARENA1V1_RESULT_BYE)
            return endDuel(player, entrant);
        const int64_t fightSeconds = preliminary ? row.primaryPkTime() : row.promotePkTime();
        entrant.phase = Entrant::Phase::Fighting;
        entrant.nextAt = now() + COUNT_BEFORE_DUEL + fightSeconds;
        domain<Maps>().moveTo(player, preliminary ? row.primaryPkMapID() : row.promotePkMapID(),
                              Cell{row.born1().x, row.born1().y});
        moxproto::m_map_option_toc option;
        option.set_countdown(entrant.nextAt);
        player.send(option);
        moxproto::m_cross_1v1_notify_toc count;
        count.set_type(ARENA1V1_NOTIFY_FIGHT);
        count.set_time(now() + COUNT_BEFORE_DUEL);
        player.send(count);
        moxproto::m_cross_1v1_pk_info_toc pairing;
        auto& own = *pairing.add_role_list();
        own.set_server_name(OWN_SERVER);
        own.set_name(Roles::of(player).base().role_name());
        entrant.rival = preliminary ? (entrant.played + entrant.stage) % PRELIMINARY_RIVALS : knockoutRival(entrant);
        const Rival& rival = ARENA1V1_RIVALS[entrant.rival];
        auto& other = *pairing.add_role_list();
        other.set_server_name(rival.server);
        other.set_name(rival.name);
        player.send(pairing);
    }

    void endDuel(Player& player, Entrant& entrant) {
        const auto row = arena();
        const bool preliminary = entrant.stage == ARENA1V1_PRELIMINARY;
        int result = ARENA1V1_RESULT_WON;
        if (preliminary) {
            result = preliminaryResult(++entrant.played);
        } else {
            if (entrant.stage == KNOCKED_OUT_AT) result = ARENA1V1_RESULT_LOST;
            entrant.decided = std::max(entrant.decided, entrant.stage - ARENA1V1_FIRST_KNOCKOUT + 1);
        }
        // What the result panel says the duel gave: its honour, the war merit that the ranking counts and the
        // exchange spends, and its experience.
        award(player, entrant, result == ARENA1V1_RESULT_LOST);
        moxproto::m_cross_1v1_result_toc report;
        report.set_type(result);
        if (result != ARENA1V1_RESULT_BYE) {
            const Rival& rival = ARENA1V1_RIVALS[entrant.rival];
            report.set_server_name(rival.server);
            report.set_role_name(rival.name);
        }
        player.send(report);
        MapCopy& room = domain<Maps>().shared(row.waitMapID());
        if (domain<Maps>().copyOf(player) != &room)
            domain<Maps>().moveTo(player, room, room.nearestFreeCell(Cell{row.born2().x, row.born2().y}));

        if (preliminary && entrant.played < row.primaryNum()) {
            wait(player, entrant, row.primaryRestTime());
        } else if (preliminary) {
            entrant.stage = ARENA1V1_FIRST_KNOCKOUT;
            wait(player, entrant, row.promoteWaitTime());
        } else if (result == ARENA1V1_RESULT_LOST) {
            moxproto::m_cross_1v1_promote_lose_toc out;
            out.set_type(entrant.stage);
            player.send(out);
            watch(player, entrant);
        } else {
            ++entrant.stage;
            wait(player, entrant, row.promoteRestTime());
        }
        sendStanding(player);
    }

    /// Counts up to `count` preliminaries as fought, never the last: the role goes on waiting, for the next one.
    void skipPreliminaries(Player& player, Entrant& entrant, int64_t count) {
        const auto row = arena();
        if (entrant.stage != ARENA1V1_PRELIMINARY || entrant.phase != Entrant::Phase::Waiting)
            throw GameMaster::Refusal{"只在预选赛的等待之中可用"};
        for (int64_t at = 0; at < count && entrant.played + 1 < row.primaryNum(); ++at)
            award(player, entrant, preliminaryResult(++entrant.played) == ARENA1V1_RESULT_LOST);
        wait(player, entrant, row.primaryRestTime());
        sendStanding(player);
    }

    /// What a duel gives: the war merit that the ranking counts and the exchange spends, and experience.
    void award(Player& player, Entrant& entrant, bool lost) {
        const auto row = arena();
        const int64_t merit = lost ? row.loseScore() : row.winScore();
        entrant.score += merit;
        domain<Roles>().addScore(player, ScoreType::ZHANGONG, merit);
        domain<Roles>().addExp(player, lost ? row.loseExp() : row.winExp());
    }

    /// The result of the role's `played`-th preliminary.
    static int preliminaryResult(int played) {
        return played % BYE_EVERY == 0 ? ARENA1V1_RESULT_BYE
               : played % 2 == 1       ? ARENA1V1_RESULT_WON
                                       : ARENA1V1_RESULT_LOST;
    }

    /// After its loss the role sees the rounds it no longer fights, each as long as a rest and a duel.
    void watch(Player& player, Entrant& entrant) {
        entrant.phase = Entrant::Phase::Watching;
        entrant.nextAt = now() + arena().promoteRestTime() + arena().promotePkTime();
        sendState(player, entrant);
        player.send(waitNotice(entrant));
    }

    void nextStage(Player& player, Entrant& entrant) {
        entrant.decided =
            std::max(entrant.decided, std::min(KNOCKOUT_ROUNDS, entrant.stage - ARENA1V1_FIRST_KNOCKOUT + 1));
        if (entrant.stage >= ARENA1V1_FINAL) {
            entrant.stage = ARENA1V1_OVER;
            entrant.phase = Entrant::Phase::Over;
            keepResult(player);
            return sendState(player, entrant);
        }
        ++entrant.stage;
        watch(player, entrant);
    }

    void wait(Player& player, Entrant& entrant, int64_t seconds) {
        entrant.phase = Entrant::Phase::Waiting;
        entrant.nextAt = now() + seconds;
        sendState(player, entrant);
        player.send(waitNotice(entrant));
    }

    void sendState(Player& player, const Entrant& entrant) const {
        moxproto::m_cross_1v1_state_toc report;
        report.set_type(entrant.stage);
        if (entrant.stage == ARENA1V1_PRELIMINARY) report.set_parm(entrant.played);
        player.send(report);
    }

    static moxproto::m_cross_1v1_notify_toc waitNotice(const Entrant& entrant) {
        moxproto::m_cross_1v1_notify_toc notice;
        notice.set_type(ARENA1V1_NOTIFY_WAIT);
        // A role out of the knock-out waits for the next round to be decided without it.
        if (entrant.phase == Entrant::Phase::Waiting || entrant.phase == Entrant::Phase::Watching)
            notice.set_time(entrant.nextAt);
        return notice;
    }

    /// What the ranking shows of each contestant beside its war merit.
    struct Named {
        std::string server, name;
    };
    using Ranking = Standings<int64_t, Named>;

    /// The rivals and every role of the contest by war merit; a role that asks from outside the contest stands among
    /// them at none.
    Ranking standings(Player* asking = nullptr) const {
        Ranking ranking;
        for (const Rival& rival : std::span(ARENA1V1_RIVALS).first(CONTEST_RIVALS))
            ranking.standIn(rival.roleId, rival.score, {rival.server, rival.name});
        const auto add = [&ranking](Player& role, int64_t score) {
            ranking.role(role, score, {OWN_SERVER, Roles::of(role).base().role_name()});
        };
        for (const auto& [roleId, entrant] : entrants_)
            if (Player* each = server().findPlayer(roleId)) add(*each, entrant.score);
        if (asking) add(*asking, 0);
        return ranking;
    }

    static moxproto::m_cross_1v1_rank_toc rankingFor(const Player& player, const Ranking& ranking, int type) {
        moxproto::m_cross_1v1_rank_toc reply;
        reply.set_type(type);
        for (const auto& entry : ranking.places()) {
            if (type != ARENA1V1_RANK_WHOLE && entry.id != player.id) continue;
            auto& line = *reply.add_rank();
            line.set_rank_id(entry.place);
            line.set_role_id(entry.id);
            line.set_server_name(entry.line.server);
            line.set_role_name(entry.line.name);
            line.set_score(entry.score);
        }
        return reply;
    }

    static void tell(Player& player, const Ranking& ranking) {
        player.send(rankingFor(player, ranking, ARENA1V1_RANK_OWN));
        player.send(rankingFor(player, ranking, ARENA1V1_RANK_WHOLE));
    }

    /// Tells the role its standing and the ranking, and every other role of the contest whose place or merit has
    /// moved since the ranking was last told theirs.
    void sendStanding(Player& player) {
        Ranking ranking = standings();
        tell(player, ranking);
        for (Player* each : ranking.movedSince(told_))
            if (each != &player && server().isInGame(*each)) tell(*each, ranking);
        told_ = std::move(ranking);
    }

    const Entrant* entrantOf(const Player& player) const {
        const auto found = entrants_.find(player.id);
        return found == entrants_.end() ? nullptr : &found->second;
    }

    void rank(Player& player, const moxproto::m_cross_1v1_rank_tos& request) {
        player.send(rankingFor(player, standings(&player),
                               request.type() == ARENA1V1_RANK_OWN ? ARENA1V1_RANK_OWN : ARENA1V1_RANK_WHOLE));
    }

    void state(Player& player, const moxproto::m_cross_1v1_state_tos&) {
        if (const Entrant* entrant = entrantOf(player)) return sendState(player, *entrant);
        player.send(moxproto::m_cross_1v1_state_toc());
    }

    void notify(Player& player, const moxproto::m_cross_1v1_notify_tos& request) {
        const Entrant* entrant = entrantOf(player);
        if (request.type() != ARENA1V1_NOTIFY_WAIT || !entrant) return;
        player.send(waitNotice(*entrant));
    }

    /// Whom the role meets in the knock-out round under way: its partner in that round's pairings.
    static size_t knockoutRival(const Entrant& entrant) {
        const auto rounds = roundsOf(entrant.decided, true);
        const auto& seats = rounds.back();
        const auto own = std::ranges::find(seats, OWN_SEAT) - seats.begin();
        return rivalAt(seats.at(static_cast<size_t>(own ^ 1)), true);
    }

    static moxproto::p_cross_1v1_rank seatLine(Player& player, int seat, bool rolePlays) {
        moxproto::p_cross_1v1_rank line;
        line.set_rank_id(seat);
        if (rolePlays && seat == OWN_SEAT) {
            line.set_role_id(player.id);
            line.set_server_name(OWN_SERVER);
            line.set_role_name(Roles::of(player).base().role_name());
            return line;
        }
        const Rival& rival = ARENA1V1_RIVALS[rivalAt(seat, rolePlays)];
        line.set_role_id(rival.roleId);
        line.set_server_name(rival.server);
        line.set_role_name(rival.name);
        return line;
    }

    static moxproto::m_cross_1v1_reward_info_toc& resultOf(Player& player) {
        return player.saved<moxproto::m_cross_1v1_reward_info_toc>(RESULT_KEY);
    }

    /// The role's place and the contest's first four, to claim its place's reward once.
    static void keepResult(Player& player) {
        const auto places = placesOf(roundsOf(KNOCKOUT_ROUNDS, true));
        auto& result = resultOf(player);
        result.Clear();
        for (size_t at = 0; at < places.size(); ++at) {
            auto& line = *result.add_rank_four() = seatLine(player, places[at], true);
            line.set_rank_id(static_cast<int32_t>(at + 1));
            if (places[at] == OWN_SEAT) result.set_rank(static_cast<int32_t>(at + 1));
        }
    }

    /// The bracket of the role's contest as far as it has gone; before its knock-out, or for a role that has played
    /// none, the last contest's: the role's own when it finished one, else the stand-ins' alone.
    void bracket(Player& player, const moxproto::m_cross_1v1_rank_promote_tos&) {
        const Entrant* entrant = entrantOf(player);
        const bool playing = entrant && entrant->stage >= ARENA1V1_FIRST_KNOCKOUT && entrant->stage != ARENA1V1_OVER;
        const bool rolePlays = playing || resultOf(player).rank() > 0;
        moxproto::m_cross_1v1_rank_promote_toc reply;
        const auto rounds = roundsOf(playing ? entrant->decided : KNOCKOUT_ROUNDS, rolePlays);
        using Lists = google::protobuf::RepeatedPtrField<moxproto::p_cross_1v1_rank>* (
            moxproto::m_cross_1v1_rank_promote_toc::*)();
        const Lists lists[] = {&moxproto::m_cross_1v1_rank_promote_toc::mutable_promote_sixteen,
                               &moxproto::m_cross_1v1_rank_promote_toc::mutable_promote_eight,
                               &moxproto::m_cross_1v1_rank_promote_toc::mutable_promote_four,
                               &moxproto::m_cross_1v1_rank_promote_toc::mutable_promote_twe,
                               &moxproto::m_cross_1v1_rank_promote_toc::mutable_promote_one};
        for (size_t round = 0; round < rounds.size(); ++round)
            for (const int seat : rounds[round]) *(reply.*lists[round])()->Add() = seatLine(player, seat, rolePlays);
        player.send(reply);
    }

    void rewardInfo(Player& player, const moxproto::m_cross_1v1_reward_info_tos&) {
        const auto& result = resultOf(player);
        if (result.rank() > 0) return player.send(result);
        moxproto::m_cross_1v1_reward_info_toc none;
        const auto places = placesOf(roundsOf(KNOCKOUT_ROUNDS, false));
        for (size_t at = 0; at < places.size(); ++at)
            (*none.add_rank_four() = seatLine(player, places[at], false)).set_rank_id(static_cast<int32_t>(at + 1));
        player.send(none);
    }

    /// The reward of the role's place in its last contest, once.
    void claim(Player& player, const moxproto::m_cross_1v1_reward_tos&) {
        auto& result = resultOf(player);
        moxproto::m_cross_1v1_reward_toc reply;
        const auto row = gameconfig::cross1V1Reward().find(result.rank());
        if (result.rank() <= 0 || !row) {
            reply.set_err_code(ERR_CONDITION_NOT_MET);
        } else if (result.is_rewarded()) {
            reply.set_err_code(ERR_ALREADY_FETCHED);
        } else {
            std::vector<config::Item> items;
            for (int64_t number = 1; number <= row->rewardColumns; ++number)
                if (row->reward(number) > 0 && row->num(number) > 0)
                    items.push_back({row->reward(number), row->num(number), true});
            if (domain<Bag>().add(player, items))
                result.set_is_rewarded(true);
            else
                reply.set_err_code(ERR_BAG_POS_NOT_ENOUGH);
        }
        player.send(reply);
        rewardInfo(player, {});
    }

    std::map<int64_t, Entrant> entrants_;
    /// The ranking as the contest's roles were last told it; only its ids, places and merits are read.
    Ranking told_;
};

}  // namespace

DEVSERVER_DOMAIN(Arena1v1);

}  // namespace devserver
