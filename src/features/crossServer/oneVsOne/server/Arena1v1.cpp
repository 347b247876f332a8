#include <algorithm>
#include <map>

#include "config/codes/Arena1v1Codes.h"
#include "config/codes/ScoreKinds.h"
#include "devserver/domains/MapCopy.h"
#include "devserver/domains/Maps.h"
#include "devserver/domains/Roles.h"
#include "proto/cross_1v1.pb.h"
#include "proto/map.pb.h"
#include "tables/cross1V1.h"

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
constexpr Rival ARENA1V1_RIVALS[] = {{101, "S2霜原", "霜刃", 980},
                                     {104, "S4雪岭", "孤鸿", 860},
                                     {102, "S3烬原", "烬歌", 640},
                                     {103, "S1本服", "寒鸦", 420}};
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
};

/// The 1v1 arena "跨服英雄会" for each role that enters its wait map: the preliminaries and the knock-out rounds on
/// the times of the arena's table, each duel with its count-down, pairing and result, back to the wait map between
/// them, the standing after each, and the end of the contest. The role wins and loses preliminaries in turn and goes
/// out in the round of four.
class Arena1v1 : public Domain {
    void init() override {
        on(&Arena1v1::rank);
        on(&Arena1v1::state);
        on(&Arena1v1::notify);
        domain<Maps>().entered.connect(*this, [this](Player& player, MapCopy& copy) { arrive(player, copy.mapId); });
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
        entrant.rival = (entrant.played + entrant.stage) % std::size(ARENA1V1_RIVALS);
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
            ++entrant.played;
            result = entrant.played % BYE_EVERY == 0 ? ARENA1V1_RESULT_BYE
                     : entrant.played % 2 == 1       ? ARENA1V1_RESULT_WON
                                                     : ARENA1V1_RESULT_LOST;
        } else if (entrant.stage == KNOCKED_OUT_AT) {
            result = ARENA1V1_RESULT_LOST;
        }
        // What the result panel says the duel gave: its honour, the war merit that the ranking counts and the
        // exchange spends, and its experience.
        const bool lost = result == ARENA1V1_RESULT_LOST;
        const int64_t merit = lost ? row.loseScore() : row.winScore();
        entrant.score += merit;
        domain<Roles>().addScore(player, ScoreType::ZHANGONG, merit);
        domain<Roles>().addExp(player, lost ? row.loseExp() : row.winExp());
        moxproto::m_cross_1v1_result_toc report;
        report.set_type(result);
        if (result != ARENA1V1_RESULT_BYE) {
            const Rival& rival = ARENA1V1_RIVALS[entrant.rival];
            report.set_server_name(rival.server);
            report.set_role_name(rival.name);
        }
        player.send(report);
        MapCopy& room = domain<Maps>().shared(row.waitMapID());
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
        sendStanding(player, entrant);
    }

    /// After its loss the role sees the rounds it no longer fights, each as long as a rest and a duel.
    void watch(Player& player, Entrant& entrant) {
        entrant.phase = Entrant::Phase::Watching;
        entrant.nextAt = now() + arena().promoteRestTime() + arena().promotePkTime();
        sendState(player, entrant);
    }

    void nextStage(Player& player, Entrant& entrant) {
        if (entrant.stage >= ARENA1V1_FINAL) {
            entrant.stage = ARENA1V1_OVER;
            entrant.phase = Entrant::Phase::Over;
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
        if (entrant.phase == Entrant::Phase::Waiting) notice.set_time(entrant.nextAt);
        return notice;
    }

    void sendStanding(Player& player, const Entrant& entrant) const {
        player.send(ranking(player, entrant, ARENA1V1_RANK_OWN));
        player.send(ranking(player, entrant, ARENA1V1_RANK_WHOLE));
    }

    /// The rivals and the role, by war merit.
    moxproto::m_cross_1v1_rank_toc ranking(Player& player, const Entrant& entrant, int type) const {
        std::vector<moxproto::p_cross_1v1_rank> lines;
        for (const Rival& rival : ARENA1V1_RIVALS) {
            auto& line = lines.emplace_back();
            line.set_role_id(rival.roleId);
            line.set_server_name(rival.server);
            line.set_role_name(rival.name);
            line.set_score(rival.score);
        }
        auto& own = lines.emplace_back();
        own.set_role_id(player.id);
        own.set_server_name(OWN_SERVER);
        own.set_role_name(Roles::of(player).base().role_name());
        own.set_score(entrant.score);
        std::ranges::stable_sort(lines, std::ranges::greater(), &moxproto::p_cross_1v1_rank::score);
        moxproto::m_cross_1v1_rank_toc reply;
        reply.set_type(type);
        for (int place = 1; auto& line : lines) {
            line.set_rank_id(place++);
            if (type == ARENA1V1_RANK_WHOLE || line.role_id() == player.id) *reply.add_rank() = line;
        }
        return reply;
    }

    const Entrant* entrantOf(const Player& player) const {
        const auto found = entrants_.find(player.id);
        return found == entrants_.end() ? nullptr : &found->second;
    }

    void rank(Player& player, const moxproto::m_cross_1v1_rank_tos& request) {
        const Entrant none;
        const Entrant* entrant = entrantOf(player);
        player.send(ranking(player, entrant ? *entrant : none,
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

    std::map<int64_t, Entrant> entrants_;
};

}  // namespace

DEVSERVER_DOMAIN(Arena1v1);

}  // namespace devserver
