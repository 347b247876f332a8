#include <algorithm>
#include <optional>
#include <set>
#include <vector>

#include "base/Random.h"
#include "config/InstanceMaps.h"
#include "config/MapGrid.h"
#include "config/derived/CrossServer.h"
#include "devserver/domains/Bag.h"
#include "devserver/domains/Maps.h"
#include "devserver/domains/Roles.h"
#include "features/mail/server/RewardLetters.h"
#include "proto/cross_devil.pb.h"

namespace devserver {
namespace {

constexpr int64_t TRAVELLER = 40000103;
/// Where the traveller stands from the field's arrival cell, clear of its bosses and bonfires.
constexpr Cell TRAVELLER_OFFSET{-4, 2};
constexpr size_t MOST_PIECES = 3;
/// How many cells from the traveller a role may stand and still be blessed: the figure stands tall over its cell.
constexpr int BLESSING_REACH = 5;

/// The money of a blessing's `currency`: 1 and 3 bound ingots, 2 ingots, 4 bound diamonds, 5 diamonds.
std::optional<MoneyType> moneyOf(int64_t currency) {
    switch (currency) {
        case 1:
        case 3: return MONEY_TYPE_BSILVER;
        case 2: return MONEY_TYPE_SILVER;
        case 4: return MONEY_TYPE_BGOLD;
        case 5: return MONEY_TYPE_GOLD;
        default: return std::nullopt;
    }
}

}  // namespace

/// The time traveller of the devil island's field, who stands by its arrival cell and blesses equipment: one to three
/// pieces of one kind go, whether or not the blessing succeeds, for the price of their number, and with the chance
/// that they and their number add up to the better piece is given. A blessing that cannot be paid, or that names
/// pieces the bag lacks or another kind's, or that is asked away from the traveller, is refused, and the pieces stay.
class TimeTravellers : public Domain {
    struct Traveller {
        Handle<MapCopy> copy;
        Cell cell;
    };

    void init() override {
        domain<Maps>().opened.connect(*this, [this](MapCopy& copy) {
            if (copy.mapId != DEVIL_ISLAND_FIELD_MAP_ID) return;
            const Cell arrival = Maps::arrivalCell(copy.mapId);
            const Cell place = copy.nearestFreeCell({arrival.x + TRAVELLER_OFFSET.x, arrival.y + TRAVELLER_OFFSET.y});
            copy.addMonster(TRAVELLER, place, [](moxproto::p_map_monster& record) { record.set_is_time_travel(true); });
            std::erase_if(travellers_, [](const Traveller& traveller) { return !traveller.copy; });
            travellers_.push_back({.copy = copy, .cell = place});
        });
        on(&TimeTravellers::deal);
    }

    void deal(Player& player, const moxproto::m_cross_devil_deal_tos& request) {
        moxproto::m_cross_devil_deal_toc reply;
        reply.set_deal_typeid(request.deal_typeid());
        reply.set_is_succ(bless(player, request));
        player.send(reply);
    }

    /// Whether the role stands within reach of a traveller on its map.
    bool beside(Player& player) const {
        const MapCopy* copy = domain<Maps>().copyOf(player);
        const Cell at = domain<Maps>().cellOf(player);
        return std::ranges::any_of(travellers_, [&](const Traveller& traveller) {
            return copy && traveller.copy.get() == copy && getGridDistance(at, traveller.cell) <= BLESSING_REACH;
        });
    }

    bool bless(Player& player, const moxproto::m_cross_devil_deal_tos& request) {
        if (!beside(player)) return false;
        const std::set<int64_t> ids(request.goodsid_list().begin(), request.goodsid_list().end());
        if (ids.empty() || ids.size() > MOST_PIECES || ids.size() != static_cast<size_t>(request.goodsid_list_size()))
            return false;
        int64_t chance = 0;
        const Container bag = Bag::container(player);
        for (const int64_t id : ids) {
            const Goods* piece = bag.find(id);
            const auto* deal = piece ? gameconfig::cross_devil_deal2().find(piece->typeid_()) : nullptr;
            if (!deal || deal->deal_typeid() != request.deal_typeid()) return false;
            chance += gameconfig::cross_devil_deal3().at(piece->typeid_()).succ_rate;
        }
        const auto& deal = gameconfig::cross_devil_deal2().at(bag.find(*ids.begin())->typeid_());
        const auto money = moneyOf(deal.currency());
        const int64_t count = static_cast<int64_t>(ids.size());
        if (!money || domain<Roles>().pay(player, *money, deal.cost(count)) != 0) return false;
        for (const int64_t id : ids) domain<Bag>().take(player, id);
        chance += deal.ext_rate(count);
        if (!Random::chance(static_cast<double>(chance) / 100)) return false;
        // The pieces taken have left room for it; should they not have, it comes by mail rather than be lost.
        domain<Letters>().giveOrSend(player, {{deal.deal_typeid(), 1}}, rewardLetters::BLESSING);
        return true;
    }

    /// The travellers standing on the field's copies.
    std::vector<Traveller> travellers_;
};

DEVSERVER_DOMAIN(TimeTravellers);

}  // namespace devserver
