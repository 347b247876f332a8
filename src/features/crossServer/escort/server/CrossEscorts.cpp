// The cross-server escort's carts: the one that a role takes at its camp's start NPC is a monster of the world that
// belongs to it and walks with it, as the in-map panel looks for it beside the role. A cart handed in pays back its
// diamonds with the bonus of its row, as the success alert says. The score is kept here too: a taken cart costs its
// deposit out of what the role has brought its camp today, a delivered one pays the deposit back with its bonus, a
// lost one a part of it, and the camps and the role rank by those scores. The cart counts and the robbery's words are
// the script's. The map is open only in the escort's hours of the day, which its row of the activity list gives; as
// they end, whoever is still there goes back to its result.

#include <algorithm>
#include <optional>
#include <set>
#include <utility>
#include <vector>

#include "config/InstanceMaps.h"
#include "devserver/core/ErrorCodes.h"
#include "devserver/core/Scripts.h"
#include "devserver/domains/Followers.h"
#include "devserver/domains/MapCopy.h"
#include "devserver/domains/Maps.h"
#include "devserver/domains/Roles.h"
#include "devserver/domains/Standings.h"
#include "features/crossServer/kuafu/server/CrossServers.h"
#include "proto/cross_yabiao.pb.h"
#include "tables/activityplay.h"
#include "tables/cross_yabiao_task.h"

namespace devserver {
namespace {

/// The marks of the script that say which cart runs, by its type.
constexpr std::pair<int, const char*> RUNNING_CARTS[] = {{2, "escort.advanced"}, {1, "escort.common"}};
constexpr int OWN_CAMP = 1;
/// The `op_type` of a cart handed in.
constexpr int ESCORT_HAND_IN = 1;
/// The escort's row of the activity list, whose start and end are its hours.
constexpr int64_t ESCORT_ACTIVITY = 50;
/// What the role has brought its camp today, and the type of the cart whose deposit it has paid and not yet had back
/// (kept with the role, so that a restart of the server loses no deposit).
constexpr const char *ESCORT_CONTRIBUTION = "escort.contribution", *ESCORT_DEPOSIT = "escort.deposit";

/// The camps of the other servers and the rest of the role's own, whose scores stand still.
struct EscortCamp {
    int id;
    const char* serverName;
    int64_t score;
};
constexpr EscortCamp ESCORT_RIVAL_CAMPS[] = {{2, "烬原二区", 6500}, {3, "寒鸦三区", 5200}, {4, "鸣沙四区", 3100}};
constexpr const char* ESCORT_SERVER = "霜原一区";
constexpr int64_t ESCORT_CAMP_MATES[] = {2400, 1600, 1200, 700, 300, 200};

int runningCart(Player& player) {
    for (const auto& [type, mark] : RUNNING_CARTS)
        if (player.hasMark(mark)) return type;
    return 0;
}

class CrossEscorts : public Domain {
    void init() override {
        carts_.emplace(domain<Maps>());
        carts_->keepUp(*this, [this](Player& player) { placeCart(player); });
        on(&CrossEscorts::start);
        on(&CrossEscorts::monsterInfo);
        on(&CrossEscorts::end);
        on(&CrossEscorts::rank);
        on(&CrossEscorts::campScores);
        domain<CrossServers>().addEntryRule([this](Player&, int64_t mapId) -> int {
            return mapId == CROSS_ESCORT_MAP_ID && !inHours() ? ERR_ACTIVITY_NOT_OPEN : 0;
        });
        // A role that comes back into the game on the map out of its hours goes back, once it stands there.
        domain<Maps>().entered.connect(*this, [this](Player& player, MapCopy& copy) {
            if (arriving_.erase(player.id) > 0 && copy.mapId == CROSS_ESCORT_MAP_ID && !inHours())
                lateComers_.push_back(player.id);
        });
    }

    void onEnterGame(Player& player) override { arriving_.insert(player.id); }
    void onLogout(Player& player) override { arriving_.erase(player.id); }

    bool needsTick() const override { return !lateComers_.empty() || server().atEvery(1); }

    /// As the hours end, whoever is still on the map goes back and is told the result.
    void tick(double) override {
        std::vector<Player*> leaving;
        for (const int64_t id : std::exchange(lateComers_, {}))
            if (Player* player = server().findPlayer(id)) leaving.push_back(player);
        const bool open = inHours();
        if (std::exchange(wasOpen_, open) != open && !open) {
            for (MapCopy* copy : domain<Maps>().copies())
                if (copy->mapId == CROSS_ESCORT_MAP_ID)
                    for (const auto& [id, player] : copy->players) leaving.push_back(player);
        }
        // Each hears its ranks once off the map, as the escort's result.
        for (Player* player : leaving) {
            const MapCopy* here = domain<Maps>().copyOf(*player);
            if (!here || here->mapId != CROSS_ESCORT_MAP_ID) continue;
            domain<Maps>().sendBack(*player);
            rank(*player, {});
        }
    }

    /// Today's hours of the escort, in seconds since 1970; none without its row.
    std::optional<std::pair<int64_t, int64_t>> hours() const {
        const auto row = gameconfig::activityplay().find(ESCORT_ACTIVITY);
        if (!row) return std::nullopt;
        const int64_t midnight = server().calendar().midnight();
        return std::pair{midnight + row->startTime().secondsOfDay(), midnight + row->endTime().secondsOfDay()};
    }

    bool inHours() const {
        const auto today = hours();
        return !today || (today->first <= now() && now() < today->second);
    }

    /// The end of today's hours, which the banner counts down to; out of hours it has passed, and the banner goes at
    /// once. Without its row, the server's midnight.
    int64_t endTime() const {
        const auto today = hours();
        return today ? today->second : server().calendar().tomorrow();
    }

    void start(Player& player, const moxproto::m_cross_yabiao_start_tos& request) {
        settleLostCart(player);
        const bool running = runningCart(player) != 0;
        server().scripts().answer(player, request);
        if (const int type = runningCart(player); type && !running) {
            if (const auto task = gameconfig::cross_yabiao_task().find(type)) {
                player.daily(ESCORT_CONTRIBUTION) -= task->deposit_score();
                player.counters[ESCORT_DEPOSIT] = type;
            }
        }
        placeCart(player);
    }

    void monsterInfo(Player& player, const moxproto::m_cross_yabiao_monster_info_tos&) {
        const int type = runningCart(player);
        if (!type) carts_->remove(player);
        moxproto::m_cross_yabiao_monster_info_toc info;
        info.set_camp_id(OWN_CAMP);
        info.set_end_time(endTime());
        if (const auto* cart = carts_->find(player)) {
            info.set_task_type(type);
            info.mutable_pos()->set_tx(cart->pos().tx());
            info.mutable_pos()->set_ty(cart->pos().ty());
        }
        player.send(info);
    }

    void end(Player& player, const moxproto::m_cross_yabiao_end_tos& request) {
        const int type = runningCart(player);
        if (request.op_type() == ESCORT_HAND_IN && type) payBack(player, type);
        server().scripts().answer(player, request);
        if (runningCart(player)) return;
        carts_->remove(player);
        const auto held = player.counters.find(ESCORT_DEPOSIT);
        if (held == player.counters.end()) return;
        if (const auto task = gameconfig::cross_yabiao_task().find(held->second)) {
            const int64_t deposit = task->deposit_score();
            player.daily(ESCORT_CONTRIBUTION) += request.op_type() == ESCORT_HAND_IN
                                                     ? deposit + deposit * task->win_score_rate() / 100
                                                     : deposit - deposit * task->abandon_score_rate() / 100;
        }
        player.counters.erase(held);
    }

    /// A cart that has gone without being handed in or given up was destroyed: part of its deposit comes back.
    void settleLostCart(Player& player) {
        const auto held = player.counters.find(ESCORT_DEPOSIT);
        if (held == player.counters.end() || runningCart(player)) return;
        if (const auto task = gameconfig::cross_yabiao_task().find(held->second))
            player.daily(ESCORT_CONTRIBUTION) +=
                task->deposit_score() - task->deposit_score() * task->lose_score_rate() / 100;
        player.counters.erase(held);
    }

    /// The escorts of this server's camp by what each has brought today: the camp-mates of other servers, the role
    /// and every other role that has escorted today.
    Standings<int64_t> escortsOf(Player& player) {
        Standings<int64_t> escorts;
        for (int64_t id = 0; const int64_t mate : ESCORT_CAMP_MATES) escorts.standIn(--id, mate);
        escorts.role(player, player.daily(ESCORT_CONTRIBUTION));
        for (Player* role : server().players())
            if (const int64_t brought = role->daily(ESCORT_CONTRIBUTION); brought != 0) escorts.role(*role, brought);
        return escorts;
    }

    int64_t ownCampScore(Player& player) {
        int64_t total = 0;
        const auto escorts = escortsOf(player);
        for (const auto& escort : escorts.places()) total += escort.score;
        return total;
    }

    /// The rank of the role's camp among the camps by score (the lower id first on a tie), and its own among the
    /// camp's escorts by what each has brought.
    void rank(Player& player, const moxproto::m_cross_yabiao_info_tos&) {
        settleLostCart(player);
        const int64_t own = ownCampScore(player);
        moxproto::m_cross_yabiao_info_toc reply;
        reply.mutable_item()->set_rank_key(
            1 + static_cast<int>(std::ranges::count_if(ESCORT_RIVAL_CAMPS, [own](const EscortCamp& camp) {
                return camp.score > own || (camp.score == own && camp.id < OWN_CAMP);
            })));
        reply.mutable_item()->set_rank_val(escortsOf(player).placeOf(player));
        player.send(reply);
    }

    void campScores(Player& player, const moxproto::m_cross_yabiao_rank_score_tos&) {
        settleLostCart(player);
        moxproto::m_cross_yabiao_rank_score_toc reply;
        auto& own = *reply.add_list();
        own.set_camp_id(OWN_CAMP);
        own.set_server_name(ESCORT_SERVER);
        own.set_score(ownCampScore(player));
        for (const EscortCamp& camp : ESCORT_RIVAL_CAMPS) {
            auto& each = *reply.add_list();
            each.set_camp_id(camp.id);
            each.set_server_name(camp.serverName);
            each.set_score(camp.score);
        }
        player.send(reply);
    }

    /// The diamonds of the cart's deposit and their bonus.
    void payBack(Player& player, int type) {
        const auto task = gameconfig::cross_yabiao_task().find(type);
        if (!task) return;
        const int64_t gold = task->deposit_gold() + task->deposit_gold() * task->win_gold_rate() / 100;
        if (gold > 0) domain<Roles>().addMoney(player, MONEY_TYPE_GOLD, gold);
    }

    /// Beside the role, on the escort map, while one runs.
    void placeCart(Player& player) {
        const int type = runningCart(player);
        const MapCopy* here = domain<Maps>().copyOf(player);
        if (!type || !here || here->mapId != CROSS_ESCORT_MAP_ID || carts_->find(player)) return;
        const auto task = gameconfig::cross_yabiao_task().find(type);
        if (!task) return;
        carts_->place(player, task->monster(), std::nullopt, [&player](moxproto::p_map_monster& cart) {
            cart.set_roleid(player.id);
            cart.set_owner_name(player.name);
        });
    }

    std::optional<Followers> carts_;
    bool wasOpen_ = false;
    /// The roles that have come into the game and not yet stood on a map, and those of them who stood on this one out
    /// of its hours.
    std::set<int64_t> arriving_;
    std::vector<int64_t> lateComers_;
};

}  // namespace

DEVSERVER_DOMAIN(CrossEscorts);

}  // namespace devserver
