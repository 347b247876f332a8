#include <algorithm>

#include "config/codes/LevelGiftCodes.h"
#include "config/codes/RoleConstants.h"
#include "devserver/core/ErrorCodes.h"
#include "devserver/domains/Bag.h"
#include "devserver/domains/Roles.h"
#include "proto/gift_level.pb.h"
#include "tables/levelGifBag.h"

namespace devserver {
namespace {

/// The level notice names no gift: the design's table holds none.
constexpr int NO_NOTICE = 0;

/// The level gifts: a level of the table that the role passes in the game makes its gift due, and the lowest due
/// gift is offered, as a level-up makes a gift due and on entering the world, until it is claimed; a claim puts the
/// gift of the role's class into the bag, or is refused when the bag has no room for it, and the gift is offered again
/// at the next entry or as the next gift comes due. Levels that a role was given while away (a test's or the gallery's
/// role, the veteran) bring none.
class LevelGifts : public Domain {
    void init() override {
        on(&LevelGifts::claim);
        domain<Roles>().levelChanged.connect(*this, [](Player& player) {
            if (!player.session) return;
            int64_t& counted = countedFrom(player);
            bool newlyDue = false;
            for (const auto row : gameconfig::levelGifBag())
                if (counted < row.level() && row.level() <= level(player)) {
                    due(player, row.level()) = 1;
                    newlyDue = true;
                }
            counted = std::max(counted, level(player));
            // A gift put away unclaimed is offered again as another comes due, not at every level on the way.
            if (newlyDue) tell(player);
        });
    }

    void onEnterGame(Player& player) override {
        // What the role reached while away is behind it: only the levels it passes from here on count.
        countedFrom(player) = std::max(countedFrom(player), level(player));
        if (waiting(player)) tell(player);
    }

    static int64_t level(Player& player) { return Roles::of(player).attr().level(); }
    /// The level above which a level reached in the game makes a gift due.
    static int64_t& countedFrom(Player& player) { return player.counters["levelGift.countedFrom"]; }
    static int64_t& due(Player& player, int64_t level) {
        return player.counters["levelGift.due." + std::to_string(level)];
    }
    static int64_t& taken(Player& player, int64_t level) {
        return player.counters["levelGift.taken." + std::to_string(level)];
    }

    /// The lowest level whose gift is due and not taken yet.
    static std::optional<gameconfig::levelGifBagRow> waiting(Player& player) {
        std::optional<gameconfig::levelGifBagRow> lowest;
        for (const auto row : gameconfig::levelGifBag()) {
            if (due(player, row.level()) == 0 || taken(player, row.level()) != 0) continue;
            if (!lowest || row.level() < lowest->level()) lowest = row;
        }
        return lowest;
    }

    /// The row's reward of the role's class; the columns are in the order of the classes, from 1.
    static std::vector<config::Item> giftOf(Player& player, const gameconfig::levelGifBagRow& row) {
        const int category = Roles::of(player).attr().category();
        if (category < 1 || category > CATEGORY_COUNT) return {};
        const std::vector<config::Item> byClass[CATEGORY_COUNT] = {row.zs_reward(), row.fs_reward(), row.ds_reward()};
        return byClass[category - 1];
    }

    static void tell(Player& player) {
        moxproto::m_gift_level_toc state;
        state.set_type(LEVEL_GIFT_REWARD);
        if (const auto row = waiting(player)) {
            state.set_sub_type(LEVEL_GIFT_WAITS);
            state.set_level(static_cast<int32_t>(row->level()));
        } else {
            state.set_sub_type(LEVEL_GIFT_NONE_WAITS);
        }
        player.send(state);
    }

    void claim(Player& player, const moxproto::m_gift_level_tos& request) {
        moxproto::m_gift_level_toc reply;
        reply.set_type(request.type());
        if (request.type() == LEVEL_GIFT_NOTICE) {
            reply.set_level(NO_NOTICE);
            return player.send(reply);
        }
        const auto row = waiting(player);
        if (!row) {
            reply.set_err_code(ERR_CONDITION_NOT_MET);
            return player.send(reply);
        }
        if (const int code = domain<Bag>().giveOnce(player, taken(player, row->level()), giftOf(player, *row))) {
            reply.set_err_code(code);
            return player.send(reply);
        }
        tell(player);
    }
};

}  // namespace

DEVSERVER_DOMAIN(LevelGifts);

}  // namespace devserver
