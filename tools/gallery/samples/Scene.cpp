/*
 * Shows the scene itself as gallery samples, with the player moved to a chosen cell of a map.
 * standingOn builds every entry, and an optional further step then fills the surroundings by
 * pushing a map slice written as protobuf text. The steps work on elements that ElementsManager
 * holds and on the scene hooks, so they need the player to be on the right map first.
 */
#include "config/WorldConstants.h"
#include "devserver/domains/Maps.h"
#include "gallery/Samples.h"
#include "game/scene/ElementsManager.h"
#include "game/scene/LockedTarget.h"
#include "game/scene/SceneHooks.h"
#include "game/scene/elements/NpcElement.h"

namespace gallery {
namespace {

constexpr int64_t SCENE_MEADOW = 100003, HERDSWOMAN = 10000206;

/// One element of every kind round the meadow's camp.
void bringCompany(LocalWorld& world) {
    // Each element has an id of its own, from 9001 to 9007, across all kinds. Monster 9002 is
    // looked up again below, so its id must stay the same in both places.
    world.push<moxproto::m_map_slice_enter_toc>(R"(contents {
        roles { role_id: 9001 role_name: "云中鹤" family_name: "天下会" title_id: 1006 category: 2 sex: 2 hp: 60 max_hp: 90
                pos { tx: 14 ty: 12 dir: 5 } skin { weapon: 1012003 clothes: 1022003 } }
        monsters { monsterid: 9002 typeid: 10030001 hp: 4 max_hp: 9 pos { tx: 8 ty: 20 dir: 3 } }
        monsters { monsterid: 9003 typeid: 10030009 hp: 9 max_hp: 9 owner_name: "云中鹤" pos { tx: 5 ty: 24 dir: 3 } }
        monsters { monsterid: 9004 typeid: 10030101 pos { tx: 20 ty: 10 } }
        drops { id: 9005 goodstypeid: 1011005 pos { tx: 11 ty: 21 } }
        drops { id: 9006 ismoney: true num: 120 pos { tx: 10 ty: 23 } }
        flags { id: 9007 name: "天下会战旗" pos { tx: 19 ty: 24 } } })");
    // Must follow the push: the lookup result is dereferenced, and monster 9002 exists only once
    // the slice has been taken in.
    ElementsManager::lockTarget(*ElementsManager::alreadyHaveMonster(9002));
    ElementsManager::alreadyHaveMonster(9002)->handleEementEffect(false);
    // The hook is replaced before the sign is checked, so that checkNpcSign can meet the new
    // answer: 1 for the herdswoman and 0 for any other NPC. The herdswoman must be on the loaded
    // map, as her lookup is dereferenced too.
    sceneHooks().getNpcMissionStaus = [](int64_t npcId) { return npcId == HERDSWOMAN ? 1 : 0; };
    ElementsManager::getNpcByKey(HERDSWOMAN)->checkNpcSign();
}

/// Titled roles close together, one of them just in front of the own role: the heads that meet.
void bringNeighbours(LocalWorld& world) {
    // The cells are chosen around the own role at {83, 63}, where the table places it. Role 9011
    // stands at {83, 64}, one cell away, and roles 9012 and 9013 at {88, 63} and {89, 64} are
    // neighbours of each other. Moving the own role means moving these as well.
    world.push<moxproto::m_map_slice_enter_toc>(R"(contents {
        roles { role_id: 9011 role_name: "云中鹤" family_name: "天下会" title_id: 1006 category: 2 sex: 2 hp: 60 max_hp: 90
                pos { tx: 83 ty: 64 dir: 4 } skin { weapon: 1012003 clothes: 1022003 } }
        roles { role_id: 9012 role_name: "听雪楼主" family_name: "踏雪山庄" title_id: 1006 category: 1 sex: 1 hp: 80
                max_hp: 90 pos { tx: 88 ty: 63 dir: 4 } skin { weapon: 1011003 clothes: 1021003 } }
        roles { role_id: 9013 role_name: "青鸾" title_id: 1006 category: 3 sex: 2 hp: 90 max_hp: 90
                pos { tx: 89 ty: 64 dir: 4 } skin { weapon: 1013003 clothes: 1023003 } } })");
}

// The opener captures the map and cell by value, because it runs after this call has returned.
// Without a last argument the sample has no step after opening.
Sample standingOn(const std::string& name, int64_t mapId, Cell cell, std::function<void(LocalWorld&)> then = {}) {
    return {.name = "SceneView." + name,
            .view = "sceneView",
            .open = [=](LocalWorld& world) { world.domain<devserver::Maps>().moveTo(world.player(), mapId, cell); },
            .then = std::move(then),
            // A map reaches beyond the screen, and names on it may cross.
            .tolerated = {""}};
}

const Samples sceneSamples{standingOn("city", MAIN_CITY_MAP_ID, {83, 63}),
                           standingOn("neighbours", MAIN_CITY_MAP_ID, {83, 63}, bringNeighbours),
                           standingOn("field", SCENE_MEADOW, {12, 16}, bringCompany)};

}  // namespace
}  // namespace gallery
