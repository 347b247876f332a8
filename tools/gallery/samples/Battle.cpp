/*
 * Stages a fight with one chief and two wolves for each of two role categories and stops it for
 * the picture shortly after a hit. The open callback moves the player to the map, on which
 * fightAPack then relies.
 */
#include "devserver/domains/Maps.h"
#include "devserver/domains/Monsters.h"
#include "gallery/Samples.h"
#include "game/battle/BattleModule.h"
#include "game/scene/SceneView.h"

namespace gallery {
namespace {

using namespace devserver;

constexpr int64_t MEADOW = 100003, RED_WOLF = 10030001, BANDIT_CHIEF = 10030009;
constexpr Cell WOLF_DEN{36, 20};

/// Stops just after a blow has landed.
void fightAPack(LocalWorld& world) {
    MapCopy& copy = *world.domain<Maps>().copyOf(world.player());
    for (const int64_t typeId : {BANDIT_CHIEF, RED_WOLF, RED_WOLF}) {
        world.domain<Monsters>().spawn(copy, typeId, {WOLF_DEN.x + 2, WOLF_DEN.y + 1});
    }
    BattleModule::setAutoFight(true);
    world.advance(2);
    Node& layer = SceneView::getInstance().highLayer();
    // Waits for earlier numbers to vanish, so that the next wait ends on a fresh blow and not on
    // one half faded.
    world.advanceUntil([&] { return !layer.findByName("hurt"); }, 0.6);
    world.advanceUntil([&] { return layer.findByName("hurt") && layer.getChildrenCount() > 2; }, 3);
    world.advance(0.1);
}

// The fights share all but name and category: 1 for the warrior, 2 for the mage.
Sample fightOf(const std::string& name, int category) {
    return {.name = "SceneView." + name,
            .view = "sceneView",
            .role = {.veteran = false, .level = 110, .category = category},
            .open = [](LocalWorld& world) { world.domain<Maps>().moveTo(world.player(), MEADOW, WOLF_DEN); },
            .then = fightAPack,
            .tolerated = {""}};
}

const Samples samples{fightOf("warrior", 1), fightOf("mage", 2)};

}  // namespace
}  // namespace gallery
