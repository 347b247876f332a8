/*
 * Handles the server's messages about death and relive. The own role's death stops its automatic
 * fight, marks it dead in the role model and on the scene element, and opens the dialog unless the
 * map or the relive type rules that out. The player's choice goes out through toReborn, but the
 * role stands up only when an accepted reply comes back. The same reply, with return_self unset,
 * raises another player instead.
 */
#include "features/instances/relive/ReliveController.h"

#include "features/instances/InstanceEvents.h"
#include "features/instances/InstanceHooks.h"
#include "features/instances/relive/BossRebornView.h"
#include "features/instances/runtime/BossController.h"
#include "features/instances/runtime/BossModel.h"
#include "features/mainScreen/MainUIEvents.h"
#include "game/battle/BattleModule.h"
#include "game/role/RoleEvents.h"
#include "game/role/RoleModel.h"
#include "game/scene/ElementsManager.h"
#include "game/scene/MapRules.h"
#include "game/scene/SceneEvents.h"
#include "game/scene/elements/MyPlayer.h"
#include "proto/relive.pb.h"
#include "proto/relive.send.h"
#include "runtime/Helper.h"
#include "runtime/state/GameGlobal.h"
#include "tables/mapClientVO.h"
#include "ui/text/HtmlUtil.h"
#include "ui/windows/AlertView.h"

FEATURE_ENTRY(ReliveController)

namespace {

// For these types m_role2_dead_toc returns before any map check, with the role already marked dead
// and the type stored in BossModel.
constexpr int RELIVE_TYPES_WITHOUT_DIALOG[] = {6, 7, 99};
// The comparison is strict: 190 points give no warning, 191 do.
constexpr int64_t PK_WARNING_POINTS = 190;

// Also false while the own player has no element in the scene, in which case toReborn closes the
// dialog and sends nothing.
bool isMyRoleDead() {
    const MyPlayer* me = ElementsManager::justGetMyPlayer();
    return me && me->isDead;
}

void markMyRoleDead() {
    dispatchEvent<EventType::TO_AUTO_FIGHT>({false});
    BattleModule::showAutoWayTip(false);
    RoleModel::getInstance().setModel([](auto& role) { role.mutable_base()->set_status(ROLE_STATUS_DEAD); });
    // An element that is already dead is left alone, so a repeated death message does not call
    // toDie again.
    if (MyPlayer* me = ElementsManager::justGetMyPlayer(); me && !me->isDead) me->toDie();
    instanceHooks().roleKilled.emit();
}

void standUp(PlayerElement& player, const moxproto::p_map_role& role) {
    player.isDead = false;
    player.resumeNormal();
    player.playLoopEffect();
    player.updateCurrentHp(role.hp());
}

// The model is updated even without an element in the scene. The events go out last, so that their
// listeners find both the element and the model alive.
void reliveMyRole(const moxproto::p_map_role& role) {
    if (MyPlayer* me = ElementsManager::justGetMyPlayer()) {
        standUp(*me, role);
        me->updateData(role);
    }
    RoleModel::getInstance().setModel([&role](auto& own) {
        own.mutable_base()->set_status(ROLE_STATUS_NORMAL);
        own.mutable_fight()->set_hp(role.hp());
    });
    dispatchEvent<EventType::ROLE_NEIGONG_CHANGED>();
    dispatchEvent<EventType::REBORTH_SUCCESS>();
    dispatchEvent<EventType::ROLE2_RELIVE_RETURN>();
    dispatchEvent<EventType::CHANGE_MAINUI_STATE>({MAINUI_STATE_NORMAL});
}

void reliveOther(const moxproto::p_map_role& role) {
    PlayerElement* player = ElementsManager::alreadyHavePlayer(role.role_id());
    // A player without an element in this scene has nothing to update.
    if (!player) return;
    standUp(*player, role);
    player->mdata.max_neigong = role.max_neigong();
    player->updateNeigong(role.neigong());
}

void role2_dead_otherHandler(const moxproto::m_role2_dead_other_toc& death) {
    if (PlayerElement* player = ElementsManager::alreadyHavePlayer(death.roleid()); player && !player->isDead)
        player->toDie();
}

void m_role2_kill_toc() {
    if (myRole().pk_points() > PK_WARNING_POINTS)
        ui::confirm("PK值即将达到200（红名），死亡爆率会大大增加。", {}, "pkAlert");
}

}  // namespace

void ReliveController::init() {
    dialog_.opensOn(EventType::OPEN_CLOSE_BOSS_REBORN_VIEW,
                    {.atlases = {"allPlist/reborn.plist"}, .layer = LayerManager::windowLayer, .zOrder = 2});
    onMessage(&ReliveController::m_role2_dead_toc);
    // The handler wants refusals too: after one, a role that is still dead keeps its dialog.
    onMessage(&ReliveController::m_role2_relive_toc, Refusal::Handled);
    onMessage<moxproto::m_role2_dead_other_toc>(role2_dead_otherHandler);
    onMessage<moxproto::m_role2_kill_toc>(m_role2_kill_toc);
}

void ReliveController::toReborn(ReliveType type) {
    if (isMyRoleDead()) return send::m_role2_relive_tos(type);
    closePanel(EventType::OPEN_CLOSE_BOSS_REBORN_VIEW);
}

void ReliveController::m_role2_dead_toc(const moxproto::m_role2_dead_toc& death) {
    const int64_t mapId = gameGlobal().map.mapId;
    markMyRoleDead();
    BossModel::getInstance().setCurRebornStyle(death.relive_type());
    // The name is escaped because the tip's text may carry markup, which a player's name must not
    // add to.
    if (!death.killer().empty() && !BossModel::isInBiWuMap(mapId) && mapId != CROSS_BOSS_COPY_MAP_ID_2)
        ui::showTip("你被[" + HtmlUtil::escape(death.killer()) + "]击败!");

    // The order of these exits matters. A plot map comes first, so a death there sends
    // ROLE_DEAD_NOTIFY even for relive type 6, and a realm copy asks for its data only if none of
    // the exits was taken.
    if (GameUtil::isInPlotFBMap(mapId)) return dispatchEvent<EventType::ROLE_DEAD_NOTIFY>();
    if (contains(RELIVE_TYPES_WITHOUT_DIALOG, death.relive_type())) return;
    if (mapId == CROSS_3V3_MAP_ID) return closePanel(EventType::OPEN_CLOSE_BOSS_REBORN_VIEW);
    const auto map = gameconfig::mapClientVO().find(mapId);
    if (map && map->isShowRelive()) openPanel(EventType::OPEN_CLOSE_BOSS_REBORN_VIEW);
    if (BossModel::isRealmCopy(mapId)) BossController::requestFb();
}

void ReliveController::m_role2_relive_toc(const moxproto::m_role2_relive_toc& reply) {
    // Runs before return_self is looked at, so refusals go through the error handler for either
    // kind of reply.
    const bool accepted = Helper::errorHandler(reply);
    if (!reply.return_self()) {
        if (accepted) reliveOther(reply.map_role());
        return;
    }
    if (accepted) reliveMyRole(reply.map_role());
    // After a refusal the other choice is still needed.
    if (accepted || !isMyRoleDead()) closePanel(EventType::OPEN_CLOSE_BOSS_REBORN_VIEW);
}
