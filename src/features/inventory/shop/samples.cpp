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
    // A reason above the item, a long name and a count offered first: the longest lines that the dialog shows.
    {.name = "GoodsBuyView.withReason",
     .open =
         [](LocalWorld&) {
             GoodsBuyOptions options = GoodsBuyOptions::of(gameconfig::shop3().at(HOME_STONE_GOODS));
             options.data.goodName = "上古神兽的精魄结晶（绑定）";
             options.num = 999;
             options.tips = "魂值不足，是否购买999个上古神兽的精魄结晶";
             openPanel<EventType::OPEN_CLOSE_GOODS_BUY_VIEW>(std::move(options));
         }},
};

}  // namespace
}  // namespace gallery
