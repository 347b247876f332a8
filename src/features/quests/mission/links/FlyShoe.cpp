/*
 * Keeps at most one teleport target and spends it on a click. MissionLinks sets or clears the
 * target as tracker lines are followed, and watchers learn of a change through notifyChanged. A
 * click teleports when the quest pays or the role can fly; otherwise it offers VIP and walks to
 * the same place.
 */
#include "features/quests/mission/links/FlyShoe.h"

#include "config/InstanceMaps.h"
#include "features/quests/mission/MissionModel.h"
#include "game/role/RoleModel.h"
#include "game/scene/MapRules.h"
#include "game/scene/SceneModule.h"
#include "game/scene/Travel.h"
#include "runtime/events/Dispatcher.h"
#include "runtime/state/GameGlobal.h"
#include "tables/mission.h"
#include "tables/shendian.h"
#include "tables/sysVipOpenLevel.h"
#include "ui/notices/Tips.h"

namespace {

constexpr int FIRST_LEVEL = 30;
constexpr int64_t VIP_ROW_FREE_TELEPORT = 4;

void teleport(const FlyShoe::Destination& destination, bool paidByQuest) {
    if (const auto* npc = std::get_if<NpcLink>(&destination)) {
        const int kind = paidByQuest ? SceneModule::TRANSFER_QUEST : SceneModule::TRANSFER_ORDINARY;
        GameUtil::carryToNpcAndOpen(npc->npcId, {}, kind, 1);
    } else if (const auto* monster = std::get_if<MonsterLink>(&destination)) {
        GameUtil::carryToMonster(monster->mapId, monster->monsterTypeId);
    } else {
        // A CallLink gets here with `carry` set, since MissionLinks aims the shoe at one only when
        // it has it.
        std::get<CallLink>(destination).carry();
    }
}

void walk(const FlyShoe::Destination& destination) {
    if (const auto* npc = std::get_if<NpcLink>(&destination)) {
        GameUtil::findNpcAndOpenInFront(npc->npcId);
    } else if (const auto* monster = std::get_if<MonsterLink>(&destination)) {
        GameUtil::findMonsterAndAttack(monster->mapId, monster->monsterTypeId);
    } else {
        std::get<CallLink>(destination).call();
    }
}

void offerVip() {
    const int64_t vip = gameconfig::sysVipOpenLevel().at(VIP_ROW_FREE_TELEPORT).vip();
    ui::showTip(HtmlUtil::format("提升到VIP{}可以无限免费传送哦！", vip));
    openPanel(EventType::OPEN_CLOSE_VIP_VIEW);
}

}  // namespace

void FlyShoe::transGoTo(Destination destination, int64_t missionId) {
    // At level 29 this returns before touching the target, so an earlier one would stay; level 30
    // passes.
    if (myRole().level() < FIRST_LEVEL) return;
    const auto row = gameconfig::mission().find(missionId);
    // A new target starts with `show` true, which undoes an earlier showFlyShape(false). A quest
    // without a table row does not pay.
    target_ = FlyShoeTarget{std::move(destination), missionId, row && row->isAutoTrans()};
    notifyChanged();
}

void FlyShoe::removeTransGoTo() {
    target_.reset();
    notifyChanged();
}

void FlyShoe::showFlyShape(bool shown) {
    if (target_) target_->show = shown;
    notifyChanged();
}

void FlyShoe::onFlyShapeClicked() {
    if (!target_) return;
    // Copied first, because removeTransGoTo resets `target_` while the destination is still needed
    // below.
    const FlyShoeTarget target = *target_;
    removeTransGoTo();
    if (target.isCanTrans || Helper::isMyRoleCanFly()) return teleport(target.destination, target.isCanTrans);
    offerVip();
    walk(target.destination);
}

void FlyShoe::setFeiXieState() {
    const MissionPtr main = missionModel().getMainMission();
    const bool forMain = target_ && main && target_->missionID == main->id;
    // Without a main quest, or with another quest's target, being on such a map clears the shoe.
    // Elsewhere the target stays.
    if (!forMain && isInSelfFuben()) removeTransGoTo();
}

bool FlyShoe::isInSelfFuben() {
    const int64_t mapId = gameGlobal().map.mapId;
    const auto holdsMap = [mapId](const MapRange& range) { return range.contains(mapId); };
    return std::ranges::any_of(SINGLE_PLAYER_MAPS, holdsMap) || GameUtil::isInPlotFBMap(mapId) ||
           gameconfig::shendian().find(mapId);
}
