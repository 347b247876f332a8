#include <optional>

#include "config/codes/RoleConstants.h"
#include "devserver/core/ErrorCodes.h"
#include "devserver/core/Scripts.h"
#include "devserver/domains/Bag.h"
#include "devserver/domains/GoodsErrors.h"
#include "devserver/domains/Roles.h"
#include "features/events/celebration/server/CelebrationTiers.h"
#include "features/mail/server/Letters.h"
#include "proto/festival_activity.pb.h"
#include "tables/jieri_jinjie.h"

namespace devserver {
namespace {

constexpr int ADVANCE_DISCOUNT = 27;
/// The line and stage of the pack that the role bought; 0 before it bought one.
constexpr const char* BOUGHT_LINE = "celebration.advance.line";
constexpr const char* BOUGHT_STAGE = "celebration.advance.stage";

/// The celebration's discounted advancement pack: the row of the line and stage that the request names is bought
/// once, for its price in diamonds; its pack goes into the bag and its rebate into the bound diamonds, of which the
/// row's letter tells, and the tab's state then names the pack bought; the purchase's reply has no code, so a refusal
/// comes as the system's notice. The cumulative recharge's and the consumption gifts' rows are `CelebrationTiers`'; the
/// other tabs are scripted, and count down the same week.
class AdvanceDiscount : public Domain {
    void init() override {
        on(&AdvanceDiscount::info);
        on(&AdvanceDiscount::buy);
    }

    /// Until the end of this week of the celebration, so that every tab and the icon count down to one day.
    int64_t secondsLeft() const { return server().calendar().cycle(CelebrationTiers::WEEK_DAYS).left; }

    void tell(Player& player) const {
        moxproto::m_festival_activity_info_toc state;
        state.set_type(ADVANCE_DISCOUNT);
        state.set_time(secondsLeft());
        state.set_jinjie_id(static_cast<int32_t>(player.counters[BOUGHT_LINE]));
        state.set_jinjie_level(static_cast<int32_t>(player.counters[BOUGHT_STAGE]));
        player.send(state);
    }

    void info(Player& player, const moxproto::m_festival_activity_info_tos& request) {
        if (const CelebrationTiers* tab = celebrationTiersOf(request.type())) return tab->tell(server(), player);
        if (request.type() != ADVANCE_DISCOUNT) return static_cast<void>(server().scripts().answer(player, request));
        tell(player);
    }

    void buy(Player& player, const moxproto::m_festival_activity_jinjie_buy_tos& request) {
        using Reply = moxproto::m_festival_activity_jinjie_buy_toc;
        std::optional<gameconfig::jieri_jinjieRow> row;
        for (const auto& each : gameconfig::jieri_jinjie()) {
            if (!row && each.id() == request.jinjie_id() && each.level() == request.jinjie_level()) row = each;
        }
        if (!row) return refuseByNotice(player, ERR_CONDITION_NOT_MET);
        if (player.counters[BOUGHT_LINE] != 0) return refuseByNotice(player, ERR_ALREADY_FETCHED);
        if (const int code = Roles::lacks(player, MONEY_TYPE_GOLD, row->sale())) return refuseByNotice(player, code);
        if (!domain<Bag>().add(player, {{row->goods(), 1, true}}))
            return refuseByNotice(player, ERR_BAG_POS_NOT_ENOUGH);
        domain<Roles>().pay(player, MONEY_TYPE_GOLD, row->sale());
        domain<Roles>().addMoney(player, MONEY_TYPE_BGOLD, row->rebate());
        domain<Letters>().send(player, {.title = row->title(), .text = row->mail()});
        player.counters[BOUGHT_LINE] = row->id();
        player.counters[BOUGHT_STAGE] = row->level();
        player.send(Reply{});
        tell(player);
    }
};

}  // namespace

DEVSERVER_DOMAIN(AdvanceDiscount);

}  // namespace devserver
