// The part of DungeonController that carries the messages which several dungeons and the boss hall share.

#include "config/WorldConstants.h"
#include "features/instances/InstanceEvents.h"
#include "features/instances/dungeon/DungeonController.h"
#include "features/instances/dungeon/DungeonModel.h"
#include "proto/activity.pb.h"
#include "proto/dabao_fb.pb.h"
#include "proto/dabao_fb.send.h"
#include "proto/svip_map.pb.h"
#include "proto/xinghun_fb.pb.h"
#include "tables/monsterVO.h"

namespace {

/// The server reports these among the bosses, but no panel lists them.
bool isUnlisted(const moxproto::p_dabao_boss& boss) {
    return boss.typeid_() >= 10000301 && boss.typeid_() <= 10000309;
}

void m_dabao_fb_boss_toc(const moxproto::m_dabao_fb_boss_toc& reply) {
    moxproto::m_dabao_fb_boss_toc listed;
    for (const moxproto::p_dabao_boss& boss : reply.boss_info()) {
        const auto monster = gameconfig::monsterVO().find(boss.typeid_());
        if (!isUnlisted(boss) && monster && monster->type() == MONSTER_CLASS_ORDINARY) *listed.add_boss_info() = boss;
    }
    dispatchEvent<EventType::M_DABAO_FB_BOSS_TOC>(listed);
}

void m_dabao_fb_boss_update_toc(const moxproto::m_dabao_fb_boss_update_toc& update) {
    if (!isUnlisted(update.boss_info())) dispatchEvent<EventType::M_DABAO_FB_BOSS_UPDATE_TOC>(update);
}

void m_dabao_fb_role_num_toc(const moxproto::m_dabao_fb_role_num_toc& reply) {
    std::map<int64_t, int64_t> rolesByMap;
    for (const moxproto::p_dabao_role_num& entry : reply.role_num()) rolesByMap[entry.mapid()] = entry.num();
    DungeonModel::getInstance().guajiNumTbl.set(std::move(rolesByMap));
}

SuperVipBoss toSuperVipBoss(const moxproto::p_svip_map_boss& boss) {
    return {boss.map_id(), boss.type_id(), boss.born_time()};
}

void m_svip_map_info_toc(const moxproto::m_svip_map_info_toc& reply) {
    std::vector<SuperVipBoss> bosses;
    std::ranges::transform(reply.svip_map_boss_info(), std::back_inserter(bosses), toSuperVipBoss);
    DungeonModel::getInstance().setMapInfo(std::move(bosses));
}

}  // namespace

void DungeonController::initSharedMessages() {
    onMessage(m_dabao_fb_boss_toc);
    onMessage(m_dabao_fb_boss_update_toc);
    onMessage(m_dabao_fb_role_num_toc);
    onMessage(m_svip_map_info_toc);
    onMessage<moxproto::m_svip_map_update_toc>([](const moxproto::m_svip_map_update_toc& update) {
        DungeonModel::getInstance().changeMapInfo(toSuperVipBoss(update.svip_map_boss_info()));
    });
    onMessage<moxproto::m_xinghun_fb_info_toc>(
        [](const moxproto::m_xinghun_fb_info_toc& reply) { DungeonModel::getInstance().setXingHunFBInfo(reply); });
    // The star-soul entry's and next stage's own replies say only why they were refused, which shows as a tip; an
    // accepted one is the map change, and the new counts come with the star-soul info.
    onMessage<moxproto::m_xinghun_fb_enter_toc>([] {});
    onMessage<moxproto::m_xinghun_fb_next_toc>([] {});
    onMessage<moxproto::m_activity_join_toc>([] {});
}

void DungeonController::requestGuajiNumInfo() {
    send::m_dabao_fb_role_num_tos();
}
