/*
 * Runs the rune tower on the development server, where one counter per player decides which floor
 * is fought, what progress is reported and how much life the role gains. Entering goes through the
 * Instances domain, which calls back here to admit the player, plan the monsters, announce the
 * times and settle the end. Each of these steps looks the next floor up anew, so the counter must
 * not move before the result is built.
 */
#include "base/Containers.h"
#include "devserver/domains/GoodsErrors.h"
#include "devserver/domains/Instances.h"
#include "devserver/domains/Roles.h"
#include "features/mail/server/Letters.h"
#include "proto/common_fb.pb.h"
#include "proto/rune.pb.h"
#include "tables/rune_tower.h"

namespace devserver {
namespace {

using Floor = gameconfig::rune_towerRow;

constexpr int64_t TOWER_MAP_ID = 660001;

/// The `serial` of the last floor cleared.
int64_t& cleared(Player& player) {
    // Returned by reference so that finish can raise the stored count in place.
    return player.counters["rune.cleared"];
}

Floor nextFloor(Player& player) {
    // Needs a row for the next serial: with 4 floors cleared it gives the row of serial 5. Past
    // the last floor there is none, which is why `admit` answers ERR_MAX_LEVEL there before a run
    // can be planned.
    return gameconfig::rune_tower().at(cleared(player) + 1);
}

template <class Reply>
Reply naming(const Floor& floor) {
    Reply reply;
    reply.set_type(static_cast<int>(floor.type()));
    reply.set_level(static_cast<int>(floor.towerlevel()));
    return reply;
}

/// The rune tower: one floor a challenge, its reward, and the life that the cleared floors give.
class RuneTower : public Domain {
    void init() override {
        on(&RuneTower::sendProgress);
        on(&RuneTower::challenge);
        domain<Roles>().addLine({.gains = clearedGains});
        domain<Instances>().addKind({
            .covers = [](int64_t mapId) { return mapId == TOWER_MAP_ID; },
            .admit =
                [](Player& player, int64_t) {
                    return gameconfig::rune_tower().find(cleared(player) + 1) ? 0 : int{ERR_MAX_LEVEL};
                },
            .plan = plan,
            .started = sendTimes,
            .ended = [this](Player& player, InstanceRun& run) { finish(player, run); },
        });
    }

    void sendProgress(Player& player, const moxproto::m_rune_info_tos&) {
        const auto floor = gameconfig::rune_tower().find(cleared(player));
        // When no row has the cleared serial, the reply goes out with type and level unset.
        player.send(floor ? naming<moxproto::m_rune_info_toc>(*floor) : moxproto::m_rune_info_toc());
    }

    void challenge(Player& player, const moxproto::m_rune_enter_tos&) {
        // The tower's own replies have no error code.
        if (const int error = domain<Instances>().enter(player, TOWER_MAP_ID))
            refuse<moxproto::m_common_fb_enter_toc>(player, error);
    }

    static void plan(Player& player, InstanceRun& run) {
        const Floor floor = nextFloor(player);
        Wave wave;
        // A tuple holds the monster first and then the two coordinates of its cell.
        for (const config::Tuple& monster : floor.monster())
            wave.push_back({monster.at(0), 1, Cell{static_cast<int>(monster.at(1)), static_cast<int>(monster.at(2))}});
        run.waves = {wave};
        run.untilNextWave = static_cast<double>(floor.monstertime());
        // The wait is part of the run's length: a wait of 5 seconds and a challenge of 150 give
        // 155.
        run.seconds = floor.monstertime() + floor.challenge_time();
    }

    static void sendTimes(Player& player, InstanceRun& run) {
        const Floor floor = nextFloor(player);
        auto reply = naming<moxproto::m_rune_enter_toc>(floor);
        // A moment, counted from the start of the run, while the challenge time beside it is a
        // duration.
        reply.set_monster_born_timestamp(run.startedAt + floor.monstertime());
        reply.set_challenge_time(floor.challenge_time());
        player.send(reply);
    }

    void finish(Player& player, const InstanceRun& run) {
        const Floor floor = nextFloor(player);
        auto result = naming<moxproto::m_rune_challenge_result_toc>(floor);
        result.set_is_win(run.state == InstanceRun::Won);
        result.set_exit_time(floor.exit_time());
        player.send(result);
        // A loss leaves the counter alone, so the same floor comes again.
        if (!result.is_win()) return;
        // Raised after `floor` was read, or the reward would be that of the following floor, and
        // before the refresh, so that clearedGains sees the new count.
        ++cleared(player);
        // A full bag keeps nothing from the player: the reward comes in the letter of the floor's row.
        domain<Letters>().giveOrSend(player, floor.reward(),
                                     {.title = std::string(floor.biaoti()), .text = std::string(floor.zhengwen())});
        domain<Roles>().refresh(player);
    }

    /// The life of the role's class that the highest floor cleared gives.
    static std::vector<AttributeLine::Gain> clearedGains(Player& player) {
        // One row is read and nothing is summed: a floor's life replaces that of the floor below
        // it.
        const auto floor = gameconfig::rune_tower().find(cleared(player));
        if (!floor) return {};
        const auto hpByClass = floor->hp();
        const int64_t* hp = nth(hpByClass, Roles::of(player).attr().category());
        if (!hp) return {};
        return {{attribute::LIFE, *hp}};
    }
};

}  // namespace

DEVSERVER_DOMAIN(RuneTower);

}  // namespace devserver
