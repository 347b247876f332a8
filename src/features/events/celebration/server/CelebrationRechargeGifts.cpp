#include <algorithm>
#include <optional>
#include <vector>

#include "base/Text.h"
#include "config/codes/RoleConstants.h"
#include "devserver/core/RoundClaims.h"
#include "devserver/core/Server.h"
#include "devserver/domains/Payments.h"
#include "devserver/domains/Roles.h"
#include "features/events/celebration/server/CelebrationTiers.h"
#include "features/mail/server/Letters.h"
#include "features/mail/server/RewardLetters.h"
#include "tables/jieri_chongzhifangsong.h"
#include "tables/jieri_chongzhifanli.h"

namespace devserver {
namespace {

/// The celebration's gifts for a recharge, which its tabs only describe: the rebate of a single recharge that a row of
/// the rebate table covers ("充值返利"), bound diamonds straight into the purse, and the giveaway ("充值放送"), the
/// giveaway row's reward once for every full step recharged during the week, in its letter. Each recharge sends what it
/// earns in one letter of each, whose "~p" are the diamonds recharged and, in the rebate's, the bound diamonds
/// returned.
class CelebrationRechargeGifts : public Domain {
    void init() override {
        onNews({News::Recharge}, [this](Player& player) {
            const int64_t recharged = Payments::paidSinceHeard(player, Payments::RECHARGED_GOLD, "celebration.gifts");
            if (recharged <= 0) return;
            rebate(player, recharged);
            giveaway(player, recharged);
        });
    }

    void rebate(Player& player, int64_t recharged) {
        for (const auto& row : gameconfig::jieri_chongzhifanli()) {
            if (recharged < row.recharge_min() || recharged > row.recharge_max()) continue;
            domain<Roles>().addMoney(player, MONEY_TYPE_BGOLD, row.return_gold());
            const std::string text =
                rewardLetters::filled(row.mail(), "~p", {text::number(recharged), text::number(row.return_gold())});
            domain<Letters>().send(player, {.title = row.title(), .text = text});
            return;
        }
    }

    void giveaway(Player& player, int64_t recharged) {
        // The table's one row, under the diamonds of recharge in the week for each giveaway.
        const auto rows = gameconfig::jieri_chongzhifangsong();
        const auto row = rows.begin() == rows.end() ? std::nullopt : std::optional(*rows.begin());
        if (!row || row->money_target() <= 0) return;
        const RoundClaims week(server().calendar(), "celebration.giveaway", CelebrationTiers::WEEK_DAYS);
        const int64_t total = week.count(player, "recharged") += recharged;
        int64_t& given = week.count(player, "given");
        const int64_t due = total / row->money_target() - given;
        if (due <= 0) return;
        given += due;
        std::vector<config::Item> goods = row->reward_id();
        for (config::Item& item : goods) item.num *= due;
        domain<Letters>().send(player, {.title = row->title(),
                                        .text = rewardLetters::filled(row->mail(), "~p", {text::number(recharged)}),
                                        .goods = std::move(goods)});
    }
};

}  // namespace

DEVSERVER_DOMAIN(CelebrationRechargeGifts);

}  // namespace devserver
