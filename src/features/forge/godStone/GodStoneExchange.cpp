/*
 * Works out, for the god-stone exchange, which stone each series offers next and what a stone
 * costs. The series search starts from the worn piece and then looks through the bag for something
 * better. The cost comes from the exchange row with the stone's own type id, whose currency code
 * picks the role field to read.
 */
#include <array>

#include "base/Capped.h"
#include "config/fixed/ChineseMapConfig.h"
#include "features/forge/godStone/GodStoneModel.h"
#include "game/items/BagModel.h"
#include "game/items/WornModel.h"
#include "game/role/RoleModel.h"
#include "tables/npcExchange.h"

namespace {

constexpr int64_t FIRST_ELITE = 11;

/// The elite currencies by their cost code from 11 on: the role field that holds each.
struct Elite {
    const char* key;
    int64_t (moxproto::p_role_attr::*held)() const;
};
// The position is the code: 11 is the first entry and 19 the last. A new currency goes at the end,
// since moving an entry would show another currency's stock.
constexpr std::array<Elite, 9> ELITES{{
    {"red_elite", &moxproto::p_role_attr::red_elite},
    {"blue_elite", &moxproto::p_role_attr::blue_elite},
    {"yellow_elite", &moxproto::p_role_attr::yellow_elite},
    {"agate_elite", &moxproto::p_role_attr::agate_elite},
    {"mystery_elite", &moxproto::p_role_attr::mystery_elite},
    {"sun_elite", &moxproto::p_role_attr::sun_elite},
    {"moon_elite", &moxproto::p_role_attr::moon_elite},
    {"star_elite", &moxproto::p_role_attr::star_elite},
    {"jade_elite", &moxproto::p_role_attr::jade_elite},
}};

}  // namespace

std::vector<GodStoneSeriesEntry> GodStoneModel::getStoneMax() const {
    std::vector<GodStoneSeriesEntry> entries;
    auto& bag = BagModel::getInstance();
    for (int series = 1; series <= GOD_STONE_SERIES; ++series) {
        // Level 0 is no stone but the number to count from: 810000 for the first series, whose
        // stones are 810001 to 810009.
        const int64_t base = godStoneId(series, 0);
        int64_t next = 1;
        bool equipped = false;
        // Made just to ask which worn piece shares the series' wear position.
        const GoodsPtr first = GoodsModel::create(base + 1, 1);
        // A worn 810004 gives 5 and a worn 810009 gives 10, one past the top.
        if (const GoodsPtr worn = WornModel::getInstance().getEquipModelOnSameLoadposition(*first)) {
            // The piece comes from the server: whatever it is, the search below ends at the series' first stone.
            next = capped(worn->typeId() - base + 1, {.most = GOD_STONE_LEVELS + 1, .least = 1});
            equipped = true;
        }
        // Runs from the top down to the level after the worn one, so the best bag stone wins and
        // one no better than the worn stone is ignored. With 4 worn and 6 in the bag, the search
        // covers 9 to 5, stops at 6 and offers 7.
        for (int64_t level = GOD_STONE_LEVELS; level >= next; --level) {
            const GoodsList held = bag.getBagGoodsByTypeid(base + level);
            if (!held.empty() && held.front()->num() > 0) {
                next = level + 1;
                equipped = false;
                break;
            }
        }
        // At the top there is no tenth stone to show, so the entry keeps the ninth.
        const bool isMax = next > GOD_STONE_LEVELS;
        entries.push_back({.isMax = isMax,
                           .goodsModel = GoodsModel::create(base + (isMax ? GOD_STONE_LEVELS : next), 1),
                           .isEquiped = equipped});
    }
    return entries;
}

GodStoneCost GodStoneModel::getCost(int64_t typeId, bool atTop) {
    GodStoneCost cost;
    const auto row = gameconfig::npcExchange().find(typeId);
    const std::vector<int64_t> deduct = row ? row->deduct1() : std::vector<int64_t>{};
    // A code outside the elites counts as the first.
    int64_t code = deduct.empty() ? FIRST_ELITE : deduct.front();
    if (code < FIRST_ELITE || code >= FIRST_ELITE + std::ssize(ELITES)) code = FIRST_ELITE;
    const Elite& elite = ELITES.at(static_cast<size_t>(code - FIRST_ELITE));
    cost.held = (myRole().attr().*elite.held)();
    cost.currency = std::string(chineseMapConfig::propertyMap(elite.key).shortName);
    // The first number of the deduction is the currency code and the second the amount. A missing
    // row or amount costs 0, which the panel takes as nothing to exchange.
    cost.need = atTop || deduct.size() < 2 ? 0 : deduct.at(1);
    return cost;
}
