/*
 * Opens the depot and, for the second sample, scrolls its grid to the end before the tap, so that
 * a locked cell is hit and the alert appears.
 */
#include "gallery/Samples.h"
#include "engine/Stage.h"
#include "ui/lists/TableView.h"

namespace gallery {
namespace {

void offerDepotCells(LocalWorld& world) {
    dynamic_cast<TableView&>(*Stage::getInstance().getRoot().findByName("depotGrid")).scrollToBottom();
    world.settle();
    world.tap("depotGrid");
}

const Samples depotSamples{
    {.name = "DepotView"},
    {.name = "DepotView.extend",
     .view = "AlertView",
     .open = openingThen(EventType::OPEN_CLOSE_DEPOT_VIEW, offerDepotCells)},
};

}  // namespace
}  // namespace gallery
