#include "gallery/Samples.h"
#include "config/derived/Shops.h"
#include "game/items/ShopEvents.h"

namespace gallery {
namespace {

constexpr int64_t HOME_STONE_GOODS = 3002004;

const Samples shopSamples{
    {.name = "GoodsBuyView",
     .open =
         [](LocalWorld&) {
             openPanel<EventType::OPEN_CLOSE_GOODS_BUY_VIEW>(
                 GoodsBuyOptions::of(gameconfig::shop3().at(HOME_STONE_GOODS)));
         }},
};

}  // namespace
}  // namespace gallery
