/*
 * Fills a table of gallery samples for the depot, equipment recycling and windows that open from
 * using an item. Items are used through the same request event for each such sample, and the
 * recycling samples add goods to the bag or push a result message.
 */
#include "devserver/domains/Bag.h"
#include "engine/Stage.h"
#include "features/inventory/maintain/MaintainController.h"
#include "gallery/Samples.h"
#include "game/items/BagModel.h"
#include "game/items/ItemEvents.h"
#include "proto/equip_recycle.pb.h"
#include "ui/lists/TableView.h"

namespace gallery {
namespace {

// Hands on the first match in the bag as it comes, so the sample's role should carry an item of
// this type.
void use(int64_t typeId) {
    dispatchEvent<EventType::REQUEST_USE_GOODS>(BagModel::getInstance().findFirst(typeId));
}

// Only for a node that is on the stage already, since the search result is dereferenced unchecked.
Node& nodeNamed(std::string_view name) {
    return *Stage::getInstance().getRoot().findByName(name);
}

void offerDepotCells(LocalWorld& world) {
    // The cast is to a reference, so a node of another type throws std::bad_cast. Scrolling and
    // settling come before the tap, so that it meets the grid at its lower end.
    dynamic_cast<TableView&>(nodeNamed("depotGrid")).scrollToBottom();
    world.settle();
    world.tap("depotGrid");
}

}  // namespace

// This stands outside the unnamed namespace, yet a const at namespace scope has internal linkage,
// so it does not clash with tables of the same name in other files.
const Samples samples{
    {.name = "DepotView"},
    {.name = "DepotView.extend", .view = "AlertView", .then = offerDepotCells},
    {.name = "EquipRecycleView2.ticked",
     .view = "EquipRecycleView2",
     .prepare =
         [](LocalWorld& world) {
             world.domain<devserver::Bag>().add(world.player(), {{1011001, 3}, {1011002, 2}});
         },
     .then =
         [](LocalWorld& world) {
             world.advance(3);
             world.tap("100级以下");
         }},
    {.name = "ChangeNameView", .open = [](LocalWorld&) { use(ItemId::RENAME_CARD); }},
    {.name = "ToFindPlayerView", .open = [](LocalWorld&) { use(MaintainController::TRACE_ITEM); }},
    {.name = "MaintainEquipView.chosen",
     .view = "MaintainEquipView",
     .then = [](LocalWorld& world) { world.tap("icon"); }},
    {.name = "EquipRecycleResultView",
     .open =
         [](LocalWorld& world) {
             world.push<moxproto::m_equip_recycle_do_toc>("equip_list: [1011004, 1011010, 1021017]");
         }},
};

}  // namespace gallery
