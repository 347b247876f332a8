/*
 * Resolves a boss id through the config tables, then moves the role on foot, through an NPC or by
 * a map change to a revive point. The boss moves look up their rows first and return with nothing
 * moved or closed when the id is unknown; once past their checks they start the move and close the
 * boss hall. Only the list's teleport carries a walk to the boss along with it; the other map
 * changes end at the revive point.
 */
#include "features/bosses/fieldBosses/FieldBossMoves.h"

#include "config/derived/Bosses.h"
#include "config/derived/Placements.h"
#include "game/scene/SceneEvents.h"
#include "game/scene/SceneModule.h"
#include "game/scene/SkillModule.h"
#include "game/scene/Travel.h"
#include "runtime/events/Dispatcher.h"
#include "runtime/state/DataGlobal.h"
#include "runtime/state/GameGlobal.h"
#include "tables/mapClientVO.h"
#include "tables/monsterVO.h"
#include "tables/npcBaseVo.h"
#include "ui/windows/AlertView.h"

namespace {

// The type also decides what npc_map_id holds: for this value the id of the entry map, for others
// the id of an NPC. Test the type before using that column.
constexpr int64_t WALKED_TO = 1;
constexpr int MONTH_CARD_TAB = 4;

struct Boss {
    gameconfig::bossInfoRow info;
    int64_t bossMap = 0;
};

// Both tables must know the id. The row is held by value, so the arrival callback in
// transferFromList can own its Boss after the call has returned.
std::optional<Boss> bossOf(int64_t bossId) {
    const auto* info = gameconfig::bossInfo2().find(bossId);
    const auto monster = gameconfig::monsterVO().find(bossId);
    if (!info || !monster) return std::nullopt;
    return Boss{*info, monster->findMapName()};
}

bool hasPlacement(const Boss& boss) {
    return gameconfig::elementpos3().find({gameconfig::PLACEMENT_MONSTER, boss.bossMap, boss.info.bossId()}) != nullptr;
}

void fieldBossMovesCloseHall() {
    closePanel(EventType::OPEN_CLOSE_BOSSFB_VIEW);
}

void walk(const Boss& boss) {
    if (boss.info.TypeID() == WALKED_TO) {
        GameUtil::findMonsterAndAttack(boss.bossMap, boss.info.bossId());
        return;
    }
    const auto npc = gameconfig::npcBaseVo().find(boss.info.npc_map_id());
    // An unknown NPC ends the walk silently; the callers still close the hall afterwards.
    if (!npc) return;
    SkillModule::mapMove(npc->mapid(), npc->xpos(), npc->ypos(), 1,
                         [npcId = npc->id()] { GameUtil::openNpcTalk(npcId); });
}

/// The entry map's revive point.
std::optional<Cell> revivePointOf(int64_t mapId) {
    const auto map = gameconfig::mapClientVO().find(mapId);
    if (!map) return std::nullopt;
    return Cell{static_cast<int>(map->liveMapX()), static_cast<int>(map->liveMapY())};
}

}  // namespace

// Returns at once and does not wait for the answer to the alert, so the caller has to drop its
// move and the player has to start it again after buying.
bool FieldBossMoves::passesMonthCardCheck() {
    if (dataGlobal().month_vip) return true;
    ui::createAlertView(
        {.desc = "非月卡会员无法进入，是否开通月卡会员？",
         .btns = {{}, {"", [] { openPanel(EventType::OPEN_CLOSE_RECHARGE_VIEW, {.index = MONTH_CARD_TAB}); }}},
         .alertTag = "goBuyMonthVIP",
         .needCheckBox = false});
    return false;
}

void FieldBossMoves::go(int64_t bossId) {
    const auto boss = bossOf(bossId);
    if (!boss) return;
    walk(*boss);
    fieldBossMovesCloseHall();
}

void FieldBossMoves::transferFromList(int64_t bossId) {
    const auto boss = bossOf(bossId);
    if (!boss) return;
    // Bosses reached through an NPC leave here, before the placement check, which therefore
    // concerns walked bosses only.
    if (boss->info.TypeID() != WALKED_TO) {
        Helper::findNpc(boss->info.npc_map_id());
        fieldBossMovesCloseHall();
        return;
    }
    if (!hasPlacement(*boss)) return;
    const int64_t entryMap = boss->info.npc_map_id();
    const int64_t here = gameGlobal().map.mapId;
    const auto revive = revivePointOf(entryMap);
    // With entry map 700001 and boss map 700002, a role on either walks straight away, while a
    // role on a third map is carried to 700001 first. Without a revive point there is no cell to
    // land on, so the role walks.
    if (Helper::isMyRoleCanFly() && here != entryMap && here != boss->bossMap && revive) {
        // The walk starts on the entry map: one begun before the teleport lands would end with it.
        GameUtil::carryTo(
            entryMap, *revive, [boss = *boss] { walk(boss); }, SceneModule::TRANSFER_ORDINARY);
    } else {
        walk(*boss);
    }
    fieldBossMovesCloseHall();
}

void FieldBossMoves::transferFromInfo(int64_t bossId) {
    const auto boss = bossOf(bossId);
    if (!boss) return;
    if (boss->info.TypeID() != WALKED_TO) {
        Helper::findNpc(boss->info.npc_map_id());
    } else {
        if (!hasPlacement(*boss)) return;
        const auto revive = revivePointOf(boss->info.npc_map_id());
        // The current map is not compared here, and no walk follows the map change.
        if (Helper::isMyRoleCanFly() && revive) {
            SceneModule::startChangeMap(boss->info.npc_map_id(), revive->x, revive->y);
        } else {
            walk(*boss);
        }
    }
    fieldBossMovesCloseHall();
    closePanel(EventType::OPEN_CLOSE_BOSS_INFO_SUB_VIEW);
}

void FieldBossMoves::transferToGroup(int64_t mapId) {
    const auto* zone = gameconfig::all_boss_info2().find(mapId);
    if (!zone) return;
    const auto* floors = gameconfig::all_boss_info4().find(zone->id());
    if (!floors || floors->empty()) return;
    const gameconfig::BossMap& first = floors->front();
    // A nonzero skip is an NPC id and takes the place of the transfer.
    if (first.skip != 0) {
        Helper::findNpc(first.skip);
    } else if (const auto revive = revivePointOf(first.map_id)) {
        SceneModule::startTransfer(first.map_id, revive->x, revive->y, SceneModule::TRANSFER_ORDINARY);
    }
    fieldBossMovesCloseHall();
}
