#pragma once

#include "config/Index.h"
#include "tables/npcExchange.h"
#include "tables/shop2.h"

/// The item shops and exchanges.
namespace gameconfig {

/// By `shopId`, the goods on offer in the channel. A shop whose goods are all forbidden has an empty list.
const config::Groups<int64_t, shop2Row>& shopIds();
/// All goods by `goodsId`. This and the next two ignore the channel.
const config::Index<int64_t, shop2Row>& shop3();
/// By item, the potions and the items of the skill bar.
const config::Index<int64_t, shop2Row>& shop4();
/// By item, the goods that panels sell on the spot.
const config::Index<int64_t, shop2Row>& quickbuyshop2();

/// By `moduleId`, each list sorted by `exchangeId`.
const config::Groups<std::string, npcExchangeRow>& npcExchangeConfig();

}  // namespace gameconfig
