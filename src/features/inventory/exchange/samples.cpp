#include "gallery/Samples.h"
#include "devserver/domains/Roles.h"
#include "features/inventory/exchange/ExchangeShopModel.h"

namespace gallery {
namespace {

constexpr int64_t KEY_EXCHANGE = 300104, GEM_EXCHANGE = 28610101;

OpenCloseRequest exchangeOf(int64_t exchangeId) {
    return {.options = ExchangeRow::of(gameconfig::npcExchange().at(exchangeId))};
}

const Samples exchangeSamples{
    {.name = "ExchangeView.warMerit",
     .view = "ExchangeView",
     // The merit given says so in a toast, which is no part of the exchange's page.
     .prepare = andToastsGone([](LocalWorld& world) {
         world.domain<devserver::Roles>().addScore(world.player(), ScoreType::ZHANGONG, 3000);
     }),
     .request = {.index = 2}},
    {.name = "GoodsExchangeView", .request = exchangeOf(KEY_EXCHANGE)},
    {.name = "GoodsExchangeView.gems", .view = "GoodsExchangeView", .request = exchangeOf(GEM_EXCHANGE)},
};

}  // namespace
}  // namespace gallery
