/*
 * Registers gallery samples that open the item use dialogs in their different forms. Each entry
 * names a panel and opens it through the same event the game would dispatch, with goods taken from
 * the bag.
 */
#include "gallery/Samples.h"
#include "game/items/BagModel.h"
#include "game/items/ItemEvents.h"

namespace gallery {
namespace {

constexpr int64_t CHOICE_BOX = 29900001, GEM = 28600001, CHOICE_TABLE_BOX = 2440023;

template <EventType Event>
auto openFor(int64_t typeId) {
    // The bag is searched when the sample is opened, not when this static list is built, so goods
    // landed by a prepare step are found.
    return [typeId](LocalWorld&) { openPanel<Event>(BagModel::getInstance().findFirst(typeId)); };
}

const Samples itemUseSamples{
    {.name = "BatchUseOrSplitItemsView",
     .open = openFor<EventType::OPEN_CLOSE_GOODS_BATCH_USE_VIEW>(ItemId::MEDICINE_PACK)},
    {.name = "BatchUseOrSplitItemsView.split", .open = openFor<EventType::OPEN_CLOSE_SPLIT_ITEMS_VIEW>(GEM)},
    {.name = "BoxSelectUseView", .open = openFor<EventType::OPEN_CLOSE_BOXSELECT_VIEW>(CHOICE_BOX)},
    {.name = "BoxSelectUseView.choiceTable",
     .prepare = andLanded(commanding({"give " + std::to_string(CHOICE_TABLE_BOX) + " 1"})),
     .open =
         [](LocalWorld&) {
             const GoodsPtr box = BagModel::getInstance().findFirst(CHOICE_TABLE_BOX);
             // This event gets the goods id and the type separately. With no such box in the bag
             // the id falls back to 0 and the type is still passed.
             openPanel(EventType::OPEN_CLOSE_SELECTGIT_VIEW, {.id = box ? box->id() : 0, .data = CHOICE_TABLE_BOX});
         }},
    {.name = "UseGoodsTips", .open = openFor<EventType::USE_GOODS_TIPS_VIEW>(ItemId::EXP_BEAD)},
};

}  // namespace
}  // namespace gallery
