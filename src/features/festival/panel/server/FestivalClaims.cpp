#include <algorithm>

#include "devserver/core/Domain.h"
#include "devserver/core/Scripts.h"
#include "devserver/core/Server.h"

namespace devserver {
namespace {

/// The festival panel's tabs are the script of the panel's folder; this is what its replies read of the role's day:
/// the draws left, the status of the claims that count by a limit, and the menu's marks, each lit while its tab has
/// something to take today.
class FestivalClaims : public Domain {
    /// The diamond draws of a day.
    static constexpr int64_t DRAWS = 3;
    /// A claim's status in a tab's list: waiting, or taken.
    static constexpr int64_t CLAIMABLE = 1, CLAIMED = 2;

    static int64_t countedToday(Player& player, const std::string& count) {
        return player.clock ? player.daily(count) : 0;
    }

    void init() override {
        Scripts& scripts = server().scripts();
        const auto drawsLeft = [](Player& player) {
            return std::max<int64_t>(0, DRAWS - countedToday(player, "jieri.draws"));
        };
        const auto unclaimed = [](const std::string& mark) {
            return [mark](Player& player) -> int64_t { return player.hasMark(mark) ? 0 : 1; };
        };
        const auto notCounted = [](const std::string& count) {
            return [count](Player& player) -> int64_t { return countedToday(player, count) > 0 ? 0 : 1; };
        };
        const auto statusOf = [](const std::string& count) {
            return [count](Player& player) { return countedToday(player, count) > 0 ? CLAIMED : CLAIMABLE; };
        };
        scripts.offer("jieri_draws_left", drawsLeft);
        scripts.offer("jieri_xunbao_status", statusOf("jieri.xunbao"));
        scripts.offer("jieri_consume_status", statusOf("jieri.consume2"));
        scripts.offer("jieri_mark_login", unclaimed("jieri.login"));
        scripts.offer("jieri_mark_recharge", unclaimed("jieri.recharge1"));
        scripts.offer("jieri_mark_draw", [drawsLeft](Player& player) -> int64_t { return drawsLeft(player) > 0; });
        scripts.offer("jieri_mark_hongbao", unclaimed("jieri.hongbao"));
        scripts.offer("jieri_mark_xunbao", notCounted("jieri.xunbao"));
        scripts.offer("jieri_mark_consume", notCounted("jieri.consume2"));
    }
};

}  // namespace

DEVSERVER_DOMAIN(FestivalClaims);

}  // namespace devserver
