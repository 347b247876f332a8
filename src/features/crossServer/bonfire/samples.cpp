#include "gallery/Samples.h"
#include "config/InstanceMaps.h"
#include "game/scene/ElementsManager.h"
#include "game/scene/elements/MonsterElement.h"
#include "runtime/events/Dispatcher.h"

namespace gallery {
namespace {

/// The big bonfire that burns on the devil island's field, as the player picks it.
void pickTheBigFire(LocalWorld&) {
    for (const auto& [id, monster] : ElementsManager::getAllMonsterCache()) {
        if (monster->m_bIsBonFire && monster->mdata.monster_name == "大篝火")
            return openPanel(EventType::OPEN_CLOSE_BON_FIRE_VIEW, {.id = id});
    }
}

const Samples bonfireSamples{
    {.name = "BonFireView", .map = DEVIL_ISLAND_FIELD_MAP_ID, .open = pickTheBigFire},
};

}  // namespace
}  // namespace gallery
