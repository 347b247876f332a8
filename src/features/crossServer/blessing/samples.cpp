/*
 * Shows the blessing window in the gallery as a player would see it halfway through an offer:
 * blades of two kinds are put in the bag, the window is opened beside the traveller, and two
 * pieces of one kind are chosen.
 */
#include "gallery/Samples.h"

#include <stdexcept>

#include "config/InstanceMaps.h"
#include "devserver/domains/Bag.h"
#include "devserver/domains/Maps.h"
#include "game/scene/ElementsManager.h"
#include "game/scene/elements/MonsterElement.h"

namespace gallery {
namespace {

// Blades of different blessings, so that choosing one kind greys the other in the list.
constexpr int64_t SAINT_BLADE = 1011218, DRAGON_BLADE = 1011119;

/// The role stands beside the time traveller of the devil island's field, and picks it, as a player who asks its
/// blessing does.
void pickTheTraveller(LocalWorld& world) {
    for (const auto& [id, monster] : ElementsManager::getAllMonsterCache()) {
        if (!monster->m_bIsTimeTraval) continue;
        const Cell at = monster->gridPosition();
        auto& maps = world.domain<devserver::Maps>();
        maps.place(world.player(), maps.copyOf(world.player())->nearestFreeCell({at.x + 2, at.y}));
        LocalWorld::settle();
        // The traveller's own id ties the window to it, so its leaving closes the window.
        return openPanel(EventType::OPEN_CLOS_BLESSING_EQUIPMENT_VIEW, {.id = id});
    }
}

// The first touch sets the kind and the fill adds its one mate, leaving the third slot empty.
void chooseTwo(LocalWorld& world) {
    world.tap("item1");
    world.tap("一键放入");
}

const Samples blessingSamples{
    {.name = "BlessingEquipmentView",
     .map = DEVIL_ISLAND_FIELD_MAP_ID,
     .prepare = andLanded([](LocalWorld& world) {
         // A failed add stops the sample here rather than showing a list without the blades.
         if (!world.domain<devserver::Bag>().add(world.player(), {{SAINT_BLADE, 2}, {DRAGON_BLADE, 2}}))
             throw std::logic_error("the veteran's bag has no room for the blades to bless");
     }),
     .open = pickTheTraveller,
     .then = chooseTwo},
};

}  // namespace
}  // namespace gallery
