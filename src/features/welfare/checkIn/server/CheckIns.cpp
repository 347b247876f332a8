#include "devserver/domains/Bag.h"
#include "devserver/domains/GoodsErrors.h"
#include "proto/sign_in.pb.h"
#include "tables/sign_in.h"

namespace devserver {
namespace {

/// The days of the cycle signed, which the state's rules in the feature's script tell, and today's mark.
constexpr const char* SIGNED_DAYS = "checkIn.days";
constexpr const char* SIGNED_TODAY = "checkIn.today";
constexpr const char* SIGNED_COUNT = "checkIn.signed";

/// The sign-in: once a day it signs the next day of the cycle and pays that day's row of `sign_in`, the rewards that
/// the panel previews; a cycle signed to its last day begins again at its first.
class CheckIns : public Domain {
    void init() override { on(&CheckIns::signIn); }

    static std::vector<config::Item> rewardsOf(const gameconfig::sign_inRow& row) {
        std::vector<config::Item> items;
        for (int cell = 1; cell <= gameconfig::sign_inRow::rewardColumns; ++cell)
            if (const config::Item item = row.reward(cell)) items.push_back(item);
        return items;
    }

    void signIn(Player& player, const moxproto::m_sign_in_op_tos&) {
        int64_t& days = player.counters[SIGNED_DAYS];
        const auto cycle = static_cast<int64_t>(gameconfig::sign_in().size());
        const int64_t day = cycle > 0 && days >= cycle ? 1 : days + 1;
        const auto row = gameconfig::sign_in().find(day);
        const std::vector<config::Item> rewards = row ? rewardsOf(*row) : std::vector<config::Item>{};
        if (const int code = domain<Bag>().giveOnce(player, player.daily(SIGNED_COUNT), rewards, row.has_value()))
            return refuse<moxproto::m_sign_in_op_toc>(player, code);
        days = day;
        player.markToday(SIGNED_TODAY);
        moxproto::m_sign_in_op_toc reply;
        reply.set_days(static_cast<int32_t>(days));
        player.send(reply);
    }
};

}  // namespace

DEVSERVER_DOMAIN(CheckIns);

}  // namespace devserver
