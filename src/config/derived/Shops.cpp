/*
 * Arranges the goods of shop2 by shop, goods number and item, and the exchanges by module. Only
 * shopIds leaves out goods forbidden in the channel; the two lookups by item cover just the shops
 * named below.
 */
#include "config/derived/Shops.h"

#include "config/Builders.h"

namespace gameconfig {

namespace {

constexpr int64_t QUICK_BUY_SHOP = 2001;
constexpr int64_t POTION_SHOP = 3001;
constexpr int64_t SKILL_BAR_SHOP = 3002;

// Without a channel name nothing is forbidden.
bool isForbiddenFor(shop2Row goods, const std::string& agent) {
    return !agent.empty() && std::ranges::count(goods.agent_forbidden(), agent) > 0;
}

}  // namespace

DERIVED_TABLE(shopIds) {
    config::Groups<int64_t, shop2Row> shops;
    for (auto row : shop2()) {
        // The slot is taken before the check, so a shop whose goods are all forbidden still gets
        // its empty list instead of being missing.
        auto& goods = shops.slot(row.shopId());
        if (!isForbiddenFor(row, shop2().agentAtLoad())) goods.push_back(row);
    }
    return shops;
}

DERIVED_TABLE(shop3) {
    return indexBy(shop2(), &shop2Row::goodsId);
}

DERIVED_TABLE(shop4) {
    const auto isSupply = [](auto row) { return row.shopId() == POTION_SHOP || row.shopId() == SKILL_BAR_SHOP; };
    return indexBy(rowsWhere(shop2(), isSupply), &shop2Row::typeId);
}

DERIVED_TABLE(quickbuyshop2) {
    return indexBy(rowsWhere(shop2(), [](auto row) { return row.shopId() == QUICK_BUY_SHOP; }), &shop2Row::typeId);
}

DERIVED_TABLE(npcExchangeConfig) {
    return groupBy(sortedBy(npcExchange(), &npcExchangeRow::exchangeId), &npcExchangeRow::moduleId);
}

}  // namespace gameconfig
