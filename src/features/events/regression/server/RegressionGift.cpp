#include <iterator>

#include "devserver/core/RoundClaims.h"
#include "devserver/domains/Switches.h"
#include "features/mail/server/RewardLetters.h"

namespace devserver {

/// The returning player's gift ("回归送礼"): it has no claim of its own and comes by mail, once a week of the event,
/// on the role's first entry into the game in that week while the event runs ("回归礼包已通过邮件发放").
class RegressionGift : public Domain {
    /// As the returning-player event runs: in weeks from the opening day.
    static constexpr int64_t REGRESSION_EVENT_DAYS = 7;
    /// What the tab lists as the gift (`server.txtpb`, the first row of `m_regression_denglu_info_toc`).
    static constexpr config::Item COME_BACK_GIFT[] = {{22700101, 5, true}, {21000111, 2000, true}};

    void onEnterGame(Player& player) override {
        if (!domain<Switches>().isOn(ActIconConstant::HONORREGRESSION)) return;
        int64_t& sent =
            RoundClaims(server().calendar(), "regression.gift", REGRESSION_EVENT_DAYS).count(player, "sent");
        if (sent > 0) return;
        sent = 1;
        domain<Letters>().send(player,
                               rewardLetters::comeBackGift({std::begin(COME_BACK_GIFT), std::end(COME_BACK_GIFT)}));
    }
};
DEVSERVER_DOMAIN(RegressionGift);

}  // namespace devserver
