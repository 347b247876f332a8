/*
 * Plays the server's part for the star-soul instance. The stage reached is kept in the player's
 * counters and the uses and purchases in the daily ones, and the requests work on these through
 * references. Entering takes the player to the map of the stage reached; a won run raises that
 * stage when it ends, and the request for the next one then simply enters the map of the new
 * value. Bosses are reported to the client as alive when a run starts and as killed when they
 * fall.
 */
#include <algorithm>

#include "config/codes/TreasureBossStates.h"
#include "config/derived/Instances.h"
#include "devserver/domains/GoodsErrors.h"
#include "devserver/domains/Instances.h"
#include "devserver/domains/Roles.h"
#include "proto/dabao_fb.pb.h"
#include "proto/xinghun_fb.pb.h"
#include "tables/xinghunFB.h"

namespace devserver {
namespace {

constexpr int64_t SETTINGS = 1;
constexpr const char* KILL_THE_BOSS_FIRST = "成功击杀BOSS可进入下一关";

bool isStarSoulMap(int64_t mapId) {
    return gameconfig::xinghunFB_monsterByMap().contains(mapId);
}

/// Whether that monster is the boss of a stage on that map.
bool isStageBoss(int64_t mapId, int64_t typeId) {
    const auto* rows = gameconfig::xinghunFB_monsterByMap().find(mapId);
    // A map without stages has no rows and therefore no boss.
    return rows && std::ranges::any_of(*rows, [typeId](const auto& row) { return row.monster() == typeId; });
}

/// The map of a stage, 0 for none.
int64_t mapOfStage(int64_t stage) {
    // Searches by stage number, as the table at hand for the other checks is keyed by map.
    for (const auto& row : gameconfig::xinghunFB_monster()) {
        if (row.mission() == stage) return row.map();
    }
    return 0;
}

/// The star-soul instance: stage after stage, some challenges a day and more to buy for diamonds. Only the first
/// stage of a challenge uses one up.
class StarSoul : public Domain {
    void init() override {
        on(&StarSoul::sendInfo);
        againOnNewDay(&StarSoul::sendInfo);
        on(&StarSoul::enter);
        on(&StarSoul::next);
        on(&StarSoul::buy);
        on(&StarSoul::reset);
        domain<Instances>().addKind({.covers = isStarSoulMap,
                                     .started = [](Player& player, InstanceRun& run) { tellBosses(player, run); },
                                     .killed =
                                         [](Player& player, InstanceRun& run, int64_t typeId) {
                                             // Other monsters on the map are passed over, since
                                             // the client takes any such update for its boss.
                                             if (isStageBoss(run.mapId, typeId))
                                                 tellBoss(player, typeId, TREASURE_BOSS_KILLED);
                                         },
                                     .ended =
                                         [](Player& player, InstanceRun& run) {
                                             // The stage rises only if a further one exists.
                                             // Winning stage 1 makes it 2; on the last stage
                                             // mapOfStage gives 0 for the one after, and the
                                             // number stays, which next() relies on to recognise
                                             // the end.
                                             if (run.state == InstanceRun::Won && mapOfStage(stage(player) + 1))
                                                 ++stage(player);
                                         }});
    }

    /// The stage's side panel follows its boss by the treasure maps' boss update.
    static void tellBoss(Player& player, int64_t typeId, int state) {
        moxproto::m_dabao_fb_boss_update_toc update;
        update.mutable_boss_info()->set_typeid_(typeId);
        update.mutable_boss_info()->set_state(state);
        player.send(update);
    }

    static void tellBosses(Player& player, const InstanceRun& run) {
        // at() needs a map that the table knows, which the kind's covers test ensures.
        for (const auto& row : gameconfig::xinghunFB_monsterByMap().at(run.mapId))
            tellBoss(player, row.monster(), TREASURE_BOSS_ALIVE);
    }

    // Returns the counter itself, so callers can raise or assign it. Anything below 1 is first
    // written back as 1, which gives a new player the first stage.
    static int64_t& stage(Player& player) {
        int64_t& reached = player.counters["starSoul.stage"];
        reached = std::max<int64_t>(reached, 1);
        return reached;
    }

    static int64_t& today(Player& player, const std::string& what) { return player.daily("starSoul." + what); }

    static int64_t challengesLeft(Player& player) {
        // With 2 free challenges, 1 bought and 3 used, nothing is left.
        return gameconfig::xinghunFB().at(SETTINGS).times() + today(player, "bought") - today(player, "used");
    }

    void sendInfo(Player& player, const moxproto::m_xinghun_fb_info_tos& = {}) {
        const int64_t bought = today(player, "bought");
        moxproto::m_xinghun_fb_info_toc info;
        info.set_tz_num(challengesLeft(player));
        info.set_gk_num(stage(player));
        info.set_gm_num(std::max<int64_t>(gameconfig::xinghunFB().at(SETTINGS).buy_times() - bought, 0));
        info.set_ygm_num(bought);
        player.send(info);
    }

    /// A refusal is the reply of the request's own method, so that the client ends the move that it asked for.
    void enter(Player& player, const moxproto::m_xinghun_fb_enter_tos&) {
        // The count is checked first, so without challenges left the instance is never entered.
        // Zero stands for success.
        const int error = challengesLeft(player) > 0 ? domain<Instances>().enter(player, mapOfStage(stage(player)))
                                                     : ERR_TIMES_NOT_ENOUGH;
        if (error) return refuse<moxproto::m_xinghun_fb_enter_toc>(player, error);
        player.send(moxproto::m_xinghun_fb_enter_toc());
        // Counted only after the entry has succeeded, so a refusal costs nothing, and before
        // sendInfo, so the client gets the lowered number.
        ++today(player, "used");
        sendInfo(player);
    }

    void next(Player& player, const moxproto::m_xinghun_fb_next_tos&) {
        const InstanceRun* run = domain<Instances>().runOf(player);
        // After a win this is already the following stage's map, because the end of the run has
        // raised the stage.
        const int64_t mapId = mapOfStage(stage(player));
        // Must come first, as the checks below read through run.
        if (!run || !isStarSoulMap(run->mapId))
            return refuse<moxproto::m_xinghun_fb_next_toc>(player, ERR_INTERFACE, NOT_IN_AN_INSTANCE);
        if (run->state != InstanceRun::Won)
            return refuse<moxproto::m_xinghun_fb_next_toc>(player, ERR_CONDITION_NOT_MET, KILL_THE_BOSS_FIRST);
        // The stage still being that of the current map means that the win did not raise it: there
        // is no stage left to go to.
        if (!mapId || mapId == run->mapId) return refuse<moxproto::m_xinghun_fb_next_toc>(player, ERR_MAX_LEVEL);
        if (const int error = domain<Instances>().enter(player, mapId))
            return refuse<moxproto::m_xinghun_fb_next_toc>(player, error);
        player.send(moxproto::m_xinghun_fb_next_toc());
    }

    void buy(Player& player, const moxproto::m_xinghun_fb_buy_tos&) {
        int64_t& bought = today(player, "bought");
        const auto row = gameconfig::xinghunFB().at(SETTINGS);
        const std::vector<int64_t> prices = row.consume();
        // The limit and the empty list are checked before paying. Without the second check, size()
        // - 1 would wrap around on an empty list. Purchases beyond the list cost its last price:
        // with two prices, the third purchase has bought at 2 and takes index 1. The purchase
        // counts only if pay() returns zero.
        if (bought < row.buy_times() && !prices.empty() &&
            !domain<Roles>().pay(player, MONEY_TYPE_BGOLD, prices.at(std::min<size_t>(bought, prices.size() - 1))))
            ++bought;
        sendInfo(player);
    }

    void reset(Player& player, const moxproto::m_xinghun_fb_reset_tos&) {
        // Only the stage goes back; the day's uses and purchases stay.
        stage(player) = 1;
        sendInfo(player);
    }
};

}  // namespace

DEVSERVER_DOMAIN(StarSoul);

}  // namespace devserver
