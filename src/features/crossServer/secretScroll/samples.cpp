/*
 * Registers gallery samples that show the scroll's panel away from its spot and beside it, a box
 * and the side panel, with scrolls made up on the spot instead of taken from the bag.
 */
#include "gallery/Samples.h"
#include "config/InstanceMaps.h"
#include "game/items/GoodsModel.h"
#include "game/items/GoodsRecord.h"
#include "game/items/ItemEvents.h"
#include "game/scene/ElementsManager.h"
#include "game/scene/elements/MyPlayer.h"

namespace gallery {
namespace {

constexpr int64_t SCROLL_ITEM = 9510001;

void openScrollAt(GoodsRecord::TreasurePos spot) {
    auto record = std::make_shared<GoodsRecord>();
    record->typeid_ = SCROLL_ITEM;
    record->trearure_pos = spot;
    openPanel<EventType::OPEN_CLOSE_SECRET_SCROLL_VIEW>(GoodsModel::createWithPGoods(record));
}

void openScroll(LocalWorld&) {
    openScrollAt({DEVIL_ISLAND_FIELD_MAP_ID, 60, 40});
}

/// On the field, two cells from the spot: the dig is offered.
void openScrollBeside(LocalWorld&) {
    // Two cells are within the panel's reach of three, but the role must stand on the field
    // itself, hence the map named in this sample's entry.
    const Cell here = ElementsManager::justGetMyPlayer()->gridPosition();
    openScrollAt({DEVIL_ISLAND_FIELD_MAP_ID, here.x + 2, here.y});
}

// Box 2 is the priced one of a new role's first set.
const Samples secretScrollSamples{
    {.name = "SecretScrollView", .open = openScroll},
    {.name = "SecretScrollView.beside", .map = DEVIL_ISLAND_FIELD_MAP_ID, .open = openScrollBeside},
    {.name = "SecretBoxPanelView", .map = SECRET_TREASURE_MAP_ID, .request = {.id = 2}},
    {.name = "SecretScrollMsgView", .map = SECRET_TREASURE_MAP_ID},
};

}  // namespace
}  // namespace gallery
