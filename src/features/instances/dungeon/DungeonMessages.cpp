// The part of DungeonController that carries the messages which several dungeons and the boss hall share.

#include "config/WorldConstants.h"
#include "features/instances/InstanceEvents.h"
#include "features/instances/dungeon/DungeonController.h"
#include "features/instances/dungeon/DungeonModel.h"
#include "proto/activity.pb.h"
#include "proto/dabao_fb.pb.h"
#include "proto/svip_map.pb.h"
#include "proto/xinghun_fb.pb.h"
#include "runtime/Helper.h"
#include "tables/monsterVO.h"

namespace {

using namespace moxproto;

/// The server reports these among the bosses, but no panel lists them.
bool isUnlisted(const p_dabao_boss& boss) {
    return boss.typeid_() >= 10000301 && boss.typeid_() <= 10000309;
}

void passOnBosses(const m_dabao_fb_boss_toc& reply) {
    m_dabao_fb_boss_toc listed;
    for (const p_dabao_boss& boss : reply.boss_info()) {
        const auto monster = gameconfig::monsterVO().find(boss.typeid_());
        if (!isUnlisted(boss) && monster && monster->type() == MONSTER_CLASS_ORDINARY) *listed.add_boss_info() = boss;
    }
    dispatchEvent<EventType::M_DABAO_FB_BOSS_TOC>(listed);
}

void passOnBoss(const m_dabao_fb_boss_update_toc& update) {
    if (!isUnlisted(update.boss_info())) dispatchEvent<EventType::M_DABAO_FB_BOSS_UPDATE_TOC>(update);
}

void updateDaBaoFBRoleNum(const m_dabao_fb_role_num_toc& reply) {
    std::map<int64_t, int64_t> rolesByMap;
    for (const p_dabao_role_num& entry : reply.role_num()) rolesByMap[entry.mapid()] = entry.num();
    DungeonModel::getInstance().guajiNumTbl.set(std::move(rolesByMap));
}

SuperVipBoss toSuperVipBoss(const p_svip_map_boss& boss) {
    return {boss.map_id(), boss.type_id(), boss.born_time()};
}

void storeSuperVipBosses(const m_svip_map_info_toc& reply) {
    std::vector<SuperVipBoss> bosses;
    std::ranges::transform(reply.svip_map_boss_info(), std::back_inserter(bosses), toSuperVipBoss);
    DungeonModel::getInstance().setMapInfo(std::move(bosses));
}

}  // namespace

void DungeonController::initSharedMessages() {
    onMessage<m_dabao_fb_boss_toc>(passOnBosses);
    onMessage<m_dabao_fb_boss_update_toc>(passOnBoss);
    onMessage<m_dabao_fb_role_num_toc>(updateDaBaoFBRoleNum);
    onMessage<m_svip_map_info_toc>(storeSuperVipBosses);
    onMessage<m_svip_map_update_toc>([](const m_svip_map_update_toc& update) {
        DungeonModel::getInstance().changeMapInfo(toSuperVipBoss(update.svip_map_boss_info()));
    });
    onMessage<m_xinghun_fb_info_toc>(
        [](const m_xinghun_fb_info_toc& reply) { DungeonModel::getInstance().setXingHunFBInfo(reply); });
    onMessage<m_activity_join_toc>([](const m_activity_join_toc& reply) { Helper::errorHandler(reply); });
}

void DungeonController::requestGuajiNumInfo() {
    send<moxproto::m_dabao_fb_role_num_tos>();
}

void DungeonController::m_dabao_fb_boss_tos() {
    send<moxproto::m_dabao_fb_boss_tos>();
}

void DungeonController::m_activity_join_tos(int64_t activityId) {
    moxproto::m_activity_join_tos request;
    request.set_id(activityId);
    send(request);
}

void DungeonController::m_svip_map_enter_tos(int64_t mapId) {
    moxproto::m_svip_map_enter_tos request;
    request.set_map_id(mapId);
    send(request);
}

void DungeonController::m_xinghun_fb_info_tos() {
    send<moxproto::m_xinghun_fb_info_tos>();
}

void DungeonController::m_xinghun_fb_enter_tos() {
    send<moxproto::m_xinghun_fb_enter_tos>();
}

void DungeonController::m_xinghun_fb_next_tos() {
    send<moxproto::m_xinghun_fb_next_tos>();
}

void DungeonController::m_xinghun_fb_buy_tos(int64_t times) {
    moxproto::m_xinghun_fb_buy_tos request;
    request.set_buy_times(times);
    send(request);
}

void DungeonController::m_xinghun_fb_reset_tos() {
    send<moxproto::m_xinghun_fb_reset_tos>();
}
