/*
 * Lists the gallery's pictures of the bag window: as it opens, with the diamonds' explanation, and
 * scrolled to its locked cells.
 */
#include "gallery/Samples.h"
#include "devserver/domains/Bag.h"
#include "engine/Stage.h"
#include "game/items/ItemConstant.h"
#include "ui/lists/TableView.h"

namespace gallery {
namespace {

// The node must be on the stage, as the result is dereferenced unchecked.
Node& nodeNamed(std::string_view name) {
    return *Stage::getInstance().getRoot().findByName(name);
}

void pressDiamonds(LocalWorld&) {
    // Pressed without being released, so the picture shows the state during the press.
    Stage::getInstance().touchDown(nodeNamed("goldLabel").getWorldBox().center());
}

void scrollToLockedCells(LocalWorld& world) {
    world.domain<devserver::Bag>().addFitted(world.player(), ItemId::BAG_EXTENSION, 8);
    // The new items fly into the bag first, over the money beneath the cells.
    world.advance(2);
    dynamic_cast<TableView&>(nodeNamed("tableView")).scrollToBottom();
}

const Samples bagSamples{
    {.name = "BagView"},
    {.name = "BagView.diamonds", .then = pressDiamonds, .tolerated = {"lies over text goodsCount"}},
    {.name = "BagView.locked", .role = {.veteran = false}, .then = scrollToLockedCells},
};

}  // namespace
}  // namespace gallery
