#include "gallery/Samples.h"
#include "config/InstanceMaps.h"
#include "game/items/GoodsModel.h"
#include "game/items/GoodsRecord.h"
#include "game/items/ItemEvents.h"
#include "proto/cross_scrolls.pb.h"

namespace gallery {
namespace {

constexpr int64_t SCROLL_ITEM = 9510001;

void openScroll(LocalWorld&) {
    auto record = std::make_shared<GoodsRecord>();
    record->typeid_ = SCROLL_ITEM;
    record->trearure_pos = GoodsRecord::TreasurePos{DEVIL_ISLAND_FIELD_MAP_ID, 60, 40};
    openPanel<EventType::OPEN_CLOSE_SECRET_SCROLL_VIEW>(GoodsModel::createWithPGoods(record));
}

const Samples secretScrollSamples{
    {.name = "SecretScrollView", .open = openScroll},
    {.name = "SecretBoxPanelView", .map = SECRET_TREASURE_MAP_ID, .request = {.id = 2}, .tolerated = COMBAT_TEXT},
    {.name = "SecretScrollMsgView", .map = SECRET_TREASURE_MAP_ID},
};

}  // namespace
}  // namespace gallery
