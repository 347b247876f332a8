#include "config/InstanceMaps.h"
#include "devserver/domains/Bag.h"
#include "devserver/domains/Maps.h"
#include "devserver/domains/Roles.h"
#include "devserver/domains/Standings.h"
#include "features/mail/server/RewardLetters.h"
#include "proto/cross_climb.pb.h"
#include "tables/crossClimbFirst.h"
#include "tables/crossClimbPoint.h"
#include "tables/crossClimbTop.h"

namespace devserver {
namespace {

constexpr int FLOORS = 20;
constexpr int64_t ROUTE_DELAY = 40 * 60;
constexpr int64_t PIG_PERIOD = 15 * 60;
constexpr int EXITS = 8;
/// When the role first came into the tower today, from which its route is published.
constexpr const char* FIRST_ARRIVAL = "climb.firstArrival";

int floorOf(int64_t mapId) {
    return static_cast<int>(mapId - CROSS_TOWER_FIRST_MAP_ID + 1);
}

/// The exit of a floor that leads up; the same every day, which is enough for a stand-in.
int correctExit(int floor) {
    return (floor * 3) % EXITS + 1;
}

/// The twenty floors of the climbing tower: the correct exit leads a floor up, any other one down (where there is no
/// floor to go to, back into the hall); the route is published forty minutes after the first arrival of the day. A
/// floor's reward is the role's the first time a day it comes onto it, and the first roles of the day at the top have
/// the reward of their place, as the arrival's notice tells them.
class ClimbTower : public Domain {
    void init() override {
        on(&ClimbTower::points);
        on(&ClimbTower::rank);
        on(&ClimbTower::pig);
        on(&ClimbTower::info);
        on(&ClimbTower::way);
        on(&ClimbTower::jump);
        domain<Maps>().entered.connect(*this, [this](Player& player, MapCopy& copy) { arrive(player, copy.mapId); });
        // A role that stands in the tower as the day turns is there on the new day from its first second: the route
        // is published forty minutes on, as for a role that came in then.
        server().changed.connect(*this, [this](Player& player, News subject) {
            const MapCopy* copy = domain<Maps>().copyOf(player);
            if (subject == News::Day && copy && isTowerFloor(copy->mapId)) player.daily(FIRST_ARRIVAL) = now();
        });
    }

    static bool isTowerFloor(int64_t mapId) {
        return mapId >= CROSS_TOWER_FIRST_MAP_ID && mapId <= CROSS_TOWER_TOP_MAP_ID;
    }

    void arrive(Player& player, int64_t mapId) {
        if (!isTowerFloor(mapId)) return;
        int64_t& firstArrival = player.daily(FIRST_ARRIVAL);
        if (firstArrival == 0) firstArrival = now();
        const int floor = floorOf(mapId);
        int64_t& reached = player.daily("climb.reached." + std::to_string(floor));
        const bool first = reached == 0;
        reached = 1;
        if (first && gameconfig::crossClimbFirst().contains(floor))
            domain<Letters>().giveOrSend(player, gameconfig::crossClimbFirst().at(floor).reward(),
                                         rewardLetters::CLIMB_TOWER);
        moxproto::m_cross_climb_notify_toc notice;
        notice.set_floor(floor);
        notice.set_nth(mapId == CROSS_TOWER_TOP_MAP_ID && first ? reachTheTop(player) : 0);
        player.send(notice);
    }

    /// The role's place among those who reached the top today, with its reward where the place has one.
    int reachTheTop(Player& player) {
        if (topDay_ != today()) {
            topDay_ = today();
            atTheTop_ = 0;
        }
        const int nth = ++atTheTop_;
        if (gameconfig::crossClimbTop().contains(nth))
            domain<Letters>().giveOrSend(player, gameconfig::crossClimbTop().at(nth).reward(),
                                         rewardLetters::CLIMB_TOWER);
        return nth;
    }

    void points(Player& player, const moxproto::m_cross_climb_points_tos&) {
        moxproto::m_cross_climb_points_toc reply;
        const int64_t firstArrival = player.daily(FIRST_ARRIVAL);
        if (firstArrival != 0 && now() >= firstArrival + ROUTE_DELAY) {
            // The top's exit too: the route panel walks toward a floor only when its exit is known.
            for (int floor = 1; floor <= FLOORS; ++floor) {
                auto& point = *reply.add_point();
                point.set_floor(floor);
                point.set_id(correctExit(floor));
            }
        }
        player.send(reply);
    }

    /// The climbers by the floor they stand on, the highest first: the stand-ins of other servers, every role in the
    /// tower and the role that asks, wherever it is (at the first floor when outside).
    void rank(Player& player, const moxproto::m_cross_climb_rank_tos&) {
        Standings<int, const char*> climbers;
        const std::pair<const char*, int> others[] = {{"霜刃", 17}, {"烬歌", 12}, {"寒鸦", 9}};
        for (int64_t id = 0; const auto& [name, floor] : others) climbers.standIn(--id, floor, name);
        for (MapCopy* copy : domain<Maps>().copies())
            if (isTowerFloor(copy->mapId))
                for (const auto& [id, climber] : copy->players) climbers.role(*climber, floorOf(copy->mapId));
        climbers.role(player, 1);
        moxproto::m_cross_climb_rank_toc reply;
        for (const auto& placed : climbers.places()) {
            auto& climber = *reply.add_list();
            climber.set_server_name(placed.role ? "cn_S1_本服" : "cn_S2_霜原");
            climber.set_role_name(placed.role ? Roles::of(*placed.role).base().role_name() : placed.line);
            climber.set_floor(placed.score);
            climber.set_rank(placed.place);
        }
        player.send(reply);
    }

    void pig(Player& player, const moxproto::m_cross_climb_pig_tos&) { tellPig(player); }

    void tellPig(Player& player) const {
        moxproto::m_cross_climb_pig_toc reply;
        reply.set_time((now() / PIG_PERIOD + 1) * PIG_PERIOD);
        player.send(reply);
    }

    bool needsTick() const override { return now() / PIG_PERIOD != pigRound_; }

    /// As the lucky pet comes again, the climbers are told when it comes next.
    void tick(double) override {
        const int64_t round = now() / PIG_PERIOD;
        const int64_t before = std::exchange(pigRound_, round);
        if (before == 0 || before == round) return;
        for (MapCopy* copy : domain<Maps>().copies()) {
            if (!isTowerFloor(copy->mapId)) continue;
            for (const auto& [id, player] : copy->players) tellPig(*player);
        }
    }

    void info(Player& player, const moxproto::m_cross_climb_info_tos&) {
        const std::pair<int, const char*> rows[] = {{1, "2"}, {2, "未刷新"}, {3, "1"}, {4, "已刷新"}};
        for (const auto& [type, value] : rows) {
            moxproto::m_cross_climb_info_toc reply;
            reply.set_type(type);
            reply.set_value(value);
            player.send(reply);
        }
    }

    /// The exit through which the role came onto this floor.
    void way(Player& player, const moxproto::m_cross_climb_way_tos&) {
        moxproto::m_cross_climb_way_toc reply;
        reply.set_point(static_cast<int32_t>(player.daily("climb.cameThrough")));
        player.send(reply);
    }

    void jump(Player& player, const moxproto::m_cross_climb_jump_tos& request) {
        const int floor = floorOf(request.map_id());
        if (floor < 1 || floor > FLOORS || !gameconfig::crossClimbPoint().contains(request.point())) return;
        const int next = request.point() == correctExit(floor) ? std::min(FLOORS, floor + 1) : std::max(1, floor - 1);
        player.daily("climb.cameThrough") = request.point();
        player.send(moxproto::m_cross_climb_jump_toc());
        if (next != floor) return domain<Maps>().moveTo(player, CROSS_TOWER_FIRST_MAP_ID + next - 1);
        // No floor below the first, nor above the top: an exit that leads nowhere leads back into the hall.
        domain<Maps>().place(player, Maps::arrivalCell(request.map_id()));
    }

    /// The lucky pet's round that the climbers were last told of.
    int64_t pigRound_ = 0;
    /// The day that `atTheTop_` counts, and how many roles have reached the top on it.
    int64_t topDay_ = 0;
    int atTheTop_ = 0;
};

}  // namespace

DEVSERVER_DOMAIN(ClimbTower);

}  // namespace devserver
