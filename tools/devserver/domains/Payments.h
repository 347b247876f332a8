#pragma once

#include <string>

#include "devserver/core/Domain.h"
#include "proto/recharge.pb.h"

namespace devserver {

/// Money that real players pay, and what it brings: recharges and the diamonds spent, counted today and in all, the
/// super VIP level that the recharges reach, a month card and the VIP level. It tells its news as "recharge",
/// "spend", "monthcard" and "vip", which every recharge and consumption feature follows.
class Payments : public Domain {
public:
    /// The names of the counts, today's (`player.daily`) and in all (`player.counters`), in diamonds and in yuan.
    static constexpr const char* RECHARGED_GOLD = "recharge.gold";
    static constexpr const char* RECHARGED_MONEY = "recharge.money";
    static constexpr const char* SPENT_GOLD = "spend.gold";
    /// The diamonds spent this week (`player.weekly`), from Monday: a name of its own, since a periodic count keeps one
    /// period.
    static constexpr const char* SPENT_GOLD_THIS_WEEK = "spend.gold.week";
    /// When the month card ends, in seconds since 1970; 0 without one.
    static constexpr const char* MONTH_CARD_END = "monthcard.end";
    /// The mark of a role whose month card runs, for the scripts' `if`.
    static constexpr const char* MONTH_CARD_MARK = "monthcard";

    /// As if the player had paid that many yuan.
    void recharge(Player& player, int64_t yuan);
    /// How much today's count `paid` (`RECHARGED_GOLD`, `RECHARGED_MONEY`, `SPENT_GOLD`) has grown since the listener
    /// `heardBy` last asked: an event that counts only what is paid while it runs asks on each news of the payment.
    static int64_t paidSinceHeard(Player& player, const std::string& paid, const std::string& heardBy);
    /// Tier 1 to 3 for a term from today; 0 takes the card away.
    void grantMonthCard(Player& player, int tier);
    void setVip(Player& player, int level);

private:
    void init() override;
    void addCommands();
    void onEnterGame(Player& player) override { sendRecharges(player, {}); }
    void sendRecharges(Player& player, const moxproto::m_recharge_info_tos&);
    void reachSuperVip(Player& player);
};

}  // namespace devserver
