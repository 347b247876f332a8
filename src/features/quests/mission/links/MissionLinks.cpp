/*
 * Carries out what a tap on a tracker line does and keeps the fly shoe aimed at the same place.
 * The entry points ask detourOf first; only when it finds nothing is the stored link followed, by
 * the overload of follow for its kind. An empty detour also guarantees that the entry has a link,
 * which the code after it relies on when it dereferences.
 */
#include "features/quests/mission/links/MissionLinks.h"

#include "base/Log.h"
#include "config/derived/Placements.h"
#include "features/mainScreen/MainUIModel.h"
#include "features/quests/guide/PlayerGuideModule.h"
#include "features/quests/mission/links/FlyShoe.h"
#include "features/quests/mission/links/FollowTitles.h"
#include "features/quests/mission/links/MissionTips.h"
#include "game/scene/SkillModule.h"
#include "game/scene/Travel.h"
#include "runtime/Hook.h"
#include "runtime/state/GameGlobal.h"
#include "tables/npcBaseVo.h"
#include "ui/notices/Tips.h"

namespace MissionLinks {
namespace {

/// What happens instead of the link, if anything does.
std::function<void()> detourOf(const TrackerEntry& entry) {
    // Comes first, so a line that is held back by the day gives only the tip. The lambda copies
    // the entry and can outlive the caller's reference.
    if (isOpenDayLimit(entry)) return [entry] { ui::showTip(HtmlUtil::escape(getOpenDayLimitTips(entry))); };
    if (entry.currentStatus == MissionConstant::STATUS_INDO) {
        if (auto callback = PlayerGuideModule::getMissionLinkCallback(entry.id)) return callback;
    }
    // No return below this point leaves the link unset without a detour; moving or weakening this
    // check would break the dereferences in panelOf and onMissionLink.
    if (!entry.follow_link_param) {
        return [entry] {
            // The tip row has the first say; the handling by id runs only when it reports false.
            if (!MissionTips::onParseFollowTitleLink(entry)) MissionTips::onParseMissonByID(entry);
        };
    }
    if (entry.id == MissionConstant::MAP_GUIDE_MISSION_ID && entry.currentStatus == MissionConstant::STATUS_FINISH)
        return [] { MainUIModel::getInstance().guideOpenMapPanel.emit(); };
    return nullptr;
}

const gameconfig::elementposRow* placementOfNpc(int64_t npcId, int64_t mapId) {
    const auto* place = gameconfig::elementpos3().find({gameconfig::PLACEMENT_NPC, mapId, npcId});
    if (!place) gprint("地图（{}）中没有NPC（{}", mapId, npcId);
    return place;
}

void follow(const TrackerEntry& entry, const NpcLink& link) {
    auto [npcId, mapId] = link.npcAndMap();
    const auto* place = placementOfNpc(npcId, mapId);
    const auto npc = gameconfig::npcBaseVo().find(npcId);
    // For example, the role is on map 1 and the wanted NPC on map 9 has `turn_npcid` 300: NPC 300
    // becomes the goal of walk, shoe and talk alike.
    if (place && npc && npc->turn_npcid() > 0 && gameGlobal().map.mapId != place->mapid()) {
        // From another map the way leads through the NPC who lets the role in there.
        npcId = npc->turn_npcid();
        const auto relay = gameconfig::npcBaseVo().find(npcId);
        place = placementOfNpc(npcId, relay ? relay->mapid() : 0);
    }
    // An NPC without a placement ends the attempt here, before the shoe's earlier target is
    // changed.
    if (!place) return;
    FlyShoe::getInstance().transGoTo(NpcLink{npcId, place->mapid()}, entry.id);
    // The id is captured by value, as the callback may run on arrival, after this function has
    // returned.
    SkillModule::mapMove(place->mapid(), place->tx(), place->ty(), ElementsManager::TYPE_NPC,
                         [reached = npcId] { GameUtil::openNpcTalkInFront(reached); });
}

void follow(const TrackerEntry& entry, const MonsterLink& link) {
    FlyShoe::getInstance().transGoTo(link, entry.id);
    GameUtil::findMonsterAndAttack(link.mapId, link.monsterTypeId);
}

void follow(const TrackerEntry&, const RandomMonsterLink& link) {
    GameUtil::findMonsterAndAttackByPos(link.mapId, link.point.x, link.point.y);
}

void follow(const TrackerEntry&, const CollectLink& link) {
    GameUtil::findMonsterAndTouch(link.typeId);
}

void follow(const TrackerEntry&, const OpenPanelLink& link) {
    link.open();
    // A panel has no place to fly to, so an old target must not linger.
    FlyShoe::getInstance().removeTransGoTo();
}

void follow(const TrackerEntry& entry, const EquipLoadLink&) {
    // This link carries no destination; the command comes from the quest's tip row.
    MissionTips::onParseFollowTitleLink(entry);
}

void follow(const TrackerEntry& entry, const CallLink& link) {
    link.call();
    // Without `carry` the shoe could not teleport there, so it keeps its former target.
    if (link.carry) FlyShoe::getInstance().transGoTo(link, entry.id);
}

void aimFlyShoe(const TrackerEntry& entry) {
    FlyShoe& shoe = FlyShoe::getInstance();
    const FollowLink& link = entry.follow_link_param.value();
    switch (linkType(link)) {
        case MissionConstant::FOLLOW_LINK_TYPE_NPC: {
            const auto [npcId, mapId] = std::get<NpcLink>(link).npcAndMap();
            // Called for its log message alone; the result does not decide whether the shoe is
            // aimed.
            placementOfNpc(npcId, mapId);
            return shoe.transGoTo(NpcLink{npcId, mapId}, entry.id);
        }
        case MissionConstant::FOLLOW_LINK_TYPE_MONSTER: return shoe.transGoTo(std::get<MonsterLink>(link), entry.id);
        case MissionConstant::FOLLOW_LINK_TYPE_OPEN_PANEL: return shoe.removeTransGoTo();
        default: return;  // the other kinds leave the shoe as it is
    }
}

}  // namespace

const PanelOpening* panelOf(const TrackerEntry& entry) {
    if (detourOf(entry)) return nullptr;
    const PanelErrand* errand = nullptr;
    if (const auto* link = std::get_if<OpenPanelLink>(&*entry.follow_link_param)) errand = &link->open;
    if (const auto* link = std::get_if<CallLink>(&*entry.follow_link_param)) errand = &link->call;
    // The pointer refers into the entry's own link, so it is valid only as long as that link is.
    // An errand that merely calls a function has no panel and gives null.
    return errand && errand->panel ? &*errand->panel : nullptr;
}

void onMissionLink(const TrackerEntry& entry) {
    if (const auto detour = detourOf(entry)) return detour();
    std::visit([&entry](const auto& link) { follow(entry, link); }, *entry.follow_link_param);
}

void needShowFlyShape(const TrackerEntry& entry) {
    if (const auto detour = detourOf(entry)) return detour();
    aimFlyShoe(entry);
}

void needShowFlyShape2(const TrackerEntry& entry) {
    if (!detourOf(entry)) aimFlyShoe(entry);
}

}  // namespace MissionLinks
