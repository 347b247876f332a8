#include <algorithm>
#include <string>

#include "base/Random.h"
#include "config/MapGrid.h"
#include "config/WorldConstants.h"
#include "devserver/core/ErrorCodes.h"
#include "devserver/domains/ActivityWaves.h"
#include "devserver/domains/Bag.h"
#include "devserver/domains/Occupancy.h"
#include "devserver/domains/Roles.h"
#include "proto/activity.pb.h"
#include "tables/activity.h"

namespace devserver {
namespace {

/// The rows of the activity table whose windows let the boxes fall on the main city.
const std::vector<int64_t> BOX_ACTIVITIES = {42, 43, 44};
constexpr int WAVES = 3;
/// The collectable that falls; it gives one of its activity's shown rewards.
constexpr int64_t BOX_TYPE = 20000033;
constexpr int BOXES_A_WAVE = 10;
/// How many boxes a role may take in one window.
constexpr int MOST_A_ROLE = 5;
/// How far from the activity's entry cell the boxes fall.
constexpr int SPREAD = 8;

std::string takenIn(int64_t activity) {
    return "activityBox.taken." + std::to_string(activity);
}

/// Free cells around the activity's entry cell, clear of the NPCs, the roles and the boxes standing. The client gathers
/// from the cell above and left of the collectable, so that one must be walkable too.
std::vector<ActivityWaves::Spot> boxesFalling(int64_t activity, Occupancy& cells) {
    const auto row = gameconfig::activity().at(activity);
    const MapGrid* grid = MapGrid::ofMap(MAIN_CITY_MAP_ID);
    if (!grid) return {};
    const Cell centre{static_cast<int>(row.enterX()), static_cast<int>(row.enterY())};
    std::vector<Cell> free = cells.freeWithin(centre, SPREAD, [grid](Cell cell) {
        return grid->isWalkable({cell.x - 1, cell.y - 1});
    });
    std::vector<ActivityWaves::Spot> boxes;
    while (std::ssize(boxes) < BOXES_A_WAVE && !free.empty()) {
        const auto place = free.begin() + Random::between(0, std::ssize(free) - 1);
        boxes.push_back({.typeId = BOX_TYPE, .cell = *place});
        cells.take(*place);
        free.erase(place);
    }
    return boxes;
}

}  // namespace

/// 天降宝箱: three waves of boxes fall around the activity's entry cell in the main city in each of its windows, one a
/// third of the window after the other; a role of the activity's level takes up to five of them a window, each giving
/// one of the rewards that the activity shows. The boxes left when the window ends go with it.
class ActivityBoxes : public Domain {
    void init() override {
        plan_ = domain<ActivityWaves>().add({
            .activities = BOX_ACTIVITIES,
            .mapId = MAIN_CITY_MAP_ID,
            .waves = WAVES,
            .spots = [](int64_t activity, int, Occupancy& cells) { return boxesFalling(activity, cells); },
            .refusal = [](Player& player, int64_t activity) { return refusal(player, activity); },
            .taken = [this](Player& player, int64_t activity) { give(player, activity); },
        });
        on(&ActivityBoxes::info);
    }

    static int refusal(Player& player, int64_t activity) {
        if (Roles::of(player).attr().level() < gameconfig::activity().at(activity).level()) return ERR_LEVEL_NOT_ENOUGH;
        if (player.daily(takenIn(activity)) >= MOST_A_ROLE) return ERR_TIMES_NOT_ENOUGH;
        if (Bag::container(player).freeCells() <= 0) return ERR_BAG_POS_NOT_ENOUGH;
        return 0;
    }

    void give(Player& player, int64_t activity) {
        ++player.daily(takenIn(activity));
        const auto rewards = gameconfig::activity().at(activity).rewardsId();
        // `refusal` has kept a free cell for the one item.
        if (!rewards.empty()) domain<Bag>().addFitted(player, Random::pick(rewards));
    }

    void info(Player& player, const moxproto::m_activity_box_info_tos&) {
        auto& waves = domain<ActivityWaves>();
        moxproto::m_activity_box_info_toc state;
        if (const auto activity = waves.runningRow(plan_)) {
            state.set_seq(waves.wavesSoFar(plan_));
            state.set_box_num(waves.standing(plan_));
            state.set_collect_num(player.leftToday(takenIn(*activity), MOST_A_ROLE));
            state.set_next_time(waves.nextWaveAt(plan_).value_or(0));
        }
        player.send(state);
    }

    ActivityWaves::PlanId plan_ = 0;
};

DEVSERVER_DOMAIN(ActivityBoxes);

}  // namespace devserver
