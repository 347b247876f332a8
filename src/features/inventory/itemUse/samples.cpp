#include "gallery/Samples.h"
#include "game/items/BagModel.h"
#include "game/items/ItemEvents.h"

namespace gallery {
namespace {

constexpr int64_t CHOICE_BOX = 29900001, GEM = 28600001;

template <EventType Event>
auto openFor(int64_t typeId) {
    return [typeId](LocalWorld&) { openPanel<Event>(BagModel::getInstance().findFirst(typeId)); };
}

const Samples itemUseSamples{
    {.name = "BatchUseOrSplitItemsView",
     .open = openFor<EventType::OPEN_CLOSE_GOODS_BATCH_USE_VIEW>(ItemId::MEDICINE_PACK)},
    {.name = "BatchUseOrSplitItemsView.split", .open = openFor<EventType::OPEN_CLOSE_SPLIT_ITEMS_VIEW>(GEM)},
    {.name = "BoxSelectUseView", .open = openFor<EventType::OPEN_CLOSE_BOXSELECT_VIEW>(CHOICE_BOX)},
    {.name = "UseGoodsTips", .open = openFor<EventType::USE_GOODS_TIPS_VIEW>(ItemId::EXP_BEAD)},
};

}  // namespace
}  // namespace gallery
