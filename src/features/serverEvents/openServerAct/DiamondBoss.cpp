#include "features/serverEvents/openServerAct/DiamondBoss.h"

#include "config/derived/Activities.h"
#include "features/bosses/bossFB/BossFBModel.h"
#include "proto/dabao_fb.send.h"
#include "runtime/state/GameGlobal.h"
#include "runtime/util/Dates.h"
#include "runtime/util/Durations.h"
#include "tables/monsterVO.h"
#include "tables/zuanShiBoss.h"
#include "ui/basics/Colors.h"

namespace DiamondBoss {

namespace {

/// Whether the boss of that map lives, as the boss hall last heard: the first diamond boss whose monster is found on
/// that map. Until it hears, no boss is known to live, which shows as killed.
bool isBossAliveOn(int64_t mapId) {
    for (const auto& boss : BossFBModel::getInstance().getGoldBoss()) {
        const auto monster = gameconfig::monsterVO().find(boss.typeid_);
        if (monster && monster->findMapName() == mapId) return boss.isAlive();
    }
    return false;
}

}  // namespace

/// The boss hall hears the answer and keeps the diamond bosses' states.
void ask() {
    send::m_dabao_fb_info_tos();
}

std::optional<int64_t> mapOfDay(int64_t serverDay) {
    for (const auto& row : gameconfig::zuanShiBoss()) {
        const auto days = row.opendays();
        if (days.size() >= 2 && days[0] <= serverDay && serverDay <= days[1]) return row.map_id();
    }
    return std::nullopt;
}

ItemList rewardsOf(int64_t activityId) {
    ItemList items;
    if (const auto row = gameconfig::activityById().find(activityId))
        for (int64_t item : row->rewardsId()) items.push_back({item, 1});
    return items;
}

bool isOpen(int64_t activityId) {
    const auto row = gameconfig::activityById().find(activityId);
    if (!row) return false;
    const std::string now = GameUtil::getServerTimeOfDay(gameGlobal().serverTime);
    const bool ended =
        row->endTime() && !GameUtil::compareTime(GameUtil::secondFormatTime(row->endTime().secondsOfDay()), now);
    return GameUtil::compareTime(now, GameUtil::secondFormatTime(row->startTime().secondsOfDay())) && !ended;
}

State stateOf(int64_t activityId, std::optional<int64_t> mapId) {
    if (!isOpen(activityId)) return State::NotOpen;
    return mapId && isBossAliveOn(*mapId) ? State::Alive : State::Killed;
}

const char* textOf(State state) {
    switch (state) {
        case State::NotOpen: return "活动未开启";
        case State::Alive: return "BOSS存活中";
        case State::Killed: return "BOSS已被击杀";
    }
    return "";
}

Color colorOf(State state) {
    return state == State::Alive ? ui::color::green : ui::color::red;
}

}  // namespace DiamondBoss
