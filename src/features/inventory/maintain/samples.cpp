/*
 * Lists the gallery's samples for this feature's panels: some are opened by dispatching the use of
 * an item, some go on to tap a control.
 */
#include "gallery/Samples.h"
#include "features/inventory/maintain/MaintainController.h"
#include "game/items/BagModel.h"
#include "game/items/ItemEvents.h"

namespace gallery {
namespace {

auto usingItem(int64_t typeId) {
    // The lambda keeps just the type id; the bag is searched when the sample opens, not while this
    // table is being built.
    return [typeId](LocalWorld&) {
        dispatchEvent<EventType::REQUEST_USE_GOODS>(BagModel::getInstance().findFirst(typeId));
    };
}

const Samples maintainSamples{
    {.name = "ChangeNameView", .open = usingItem(ItemId::RENAME_CARD)},
    {.name = "ToFindPlayerView", .open = usingItem(MaintainController::TRACE_ITEM)},
    // Its refusal of an empty name stands beside it, as beside an alert.
    {.name = "ToFindPlayerView.refused",
     .view = "ToFindPlayerView",
     .open = usingItem(MaintainController::TRACE_ITEM),
     .then = [](LocalWorld& world) { world.tap("确 定"); },
     .picturesToasts = true},
    {.name = "MaintainEquipView.chosen",
     .view = "MaintainEquipView",
     .then = [](LocalWorld& world) { world.tap("icon"); }},
};

}  // namespace
}  // namespace gallery
