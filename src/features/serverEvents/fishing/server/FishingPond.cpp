#include <algorithm>
#include <vector>

#include "config/CellValues.h"
#include "devserver/core/ErrorCodes.h"
#include "devserver/core/Scripts.h"
#include "devserver/domains/Bag.h"
#include "devserver/domains/GoodsErrors.h"
#include "devserver/domains/Roles.h"
#include "proto/hefu_fish.pb.h"

namespace devserver {
namespace {

/// Today's casts, as the pond's state tells them (`$daily.fish.casts` of its script).
const char* const CASTS_TODAY = "fish.casts";

struct Catch {
    int32_t typeId;
    int32_t count;
};

/// A cast of the line once, ten times or a hundred times: its price in diamonds (bound ones first), and what bites.
/// Ten casts hook a fish to be reeled in (the script's `m_hefu_fish_struggle_tos`), the others land their catch.
struct Cast {
    int32_t type;
    int64_t casts;
    int64_t price;
    std::vector<Catch> catches;
};
const std::vector<Cast>& casts() {
    static const std::vector<Cast> all{
        {1, 1, 9000, {{2000754, 1}}},
        {2, 10, 72000, {}},
        {3, 100, 720000, {{2000754, 40}, {2000755, 30}, {2000691, 20}, {2000731, 10}}},
    };
    return all;
}

}  // namespace

/// The fishing pond's casts: each costs its price, counts its casts for the day, puts its catch into the bag and
/// tells the pond's state again; the rest of the pond is its script's.
class FishingPond : public Domain {
    void init() override { on(&FishingPond::cast); }

    /// 0 once paid and landed, else the reason, and nothing is taken.
    int land(Player& player, const Cast& cast) {
        if (const int lacks = Roles::lacks(player, MONEY_TYPE_BGOLD, cast.price)) return lacks;
        std::vector<config::Item> items;
        for (const Catch& fish : cast.catches) items.push_back({fish.typeId, fish.count});
        if (!items.empty() && !domain<Bag>().add(player, items)) return ERR_BAG_POS_NOT_ENOUGH;
        player.daily(CASTS_TODAY) += cast.casts;
        return domain<Roles>().pay(player, MONEY_TYPE_BGOLD, cast.price);
    }

    void cast(Player& player, const moxproto::m_hefu_fish_do_tos& request) {
        const auto found = std::ranges::find(casts(), request.type(), &Cast::type);
        if (found == casts().end()) return refuseByNotice(player, ERR_GOODS_NOT_FOUND);
        if (const int code = land(player, *found)) return refuseByNotice(player, code);
        moxproto::m_hefu_fish_do_toc reply;
        reply.set_type(found->type);
        player.send(reply);
        moxproto::m_hefu_fish_event_toc bite;
        bite.set_type(found->type);
        for (const Catch& fish : found->catches) {
            auto& reward = *bite.add_rewards();
            reward.set_key(fish.typeId);
            reward.set_val(fish.count);
        }
        player.send(bite);
        server().scripts().answer(player, moxproto::m_hefu_fish_info_tos());
    }
};
DEVSERVER_DOMAIN(FishingPond);

}  // namespace devserver
