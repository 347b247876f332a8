/*
 * Keeps the server's side of the wheel: it tells a player the spins earned and used, draws slots
 * and hands out prizes. Earned spins are worked out afresh from today's recharge each time; only
 * the used ones are counted, in the player's daily values. Price, weights and prizes come through
 * `row`, so they follow the server's weekday.
 */
#include <algorithm>
#include <deque>
#include <ranges>

#include "base/Random.h"
#include "config/derived/Festivals.h"
#include "devserver/core/ErrorCodes.h"
#include "devserver/domains/Bag.h"
#include "devserver/domains/GoodsErrors.h"
#include "devserver/domains/Payments.h"
#include "devserver/domains/Roles.h"
#include "proto/lucky_corona.pb.h"

namespace devserver {
namespace {

constexpr int SLOTS = 8;
constexpr size_t LOG_LINES = 20;
constexpr const char* USED = "luckywheel.used";

}  // namespace

/// The lucky wheel: spins earned each day by the diamonds recharged today, one for each `pay` of the weekday's row and
/// none without a recharge; a spin draws a slot by the row's weights and gives its prize; the log is the whole
/// server's.
class LuckyWheels : public Domain {
    void init() override {
        on(&LuckyWheels::info);
        on(&LuckyWheels::spin);
        // A recharge raises the total, and a new day changes the row and the daily counts, so the
        // player gets a new record unasked.
        againOn({News::Recharge, News::Day}, &LuckyWheels::sendInfo);
    }

    const gameconfig::cfg_lucky_coronaRow* row() const {
        return gameconfig::cfg_lucky_coronaByDay().find(server().calendar().weekday());
    }

    int64_t earned(Player& player) const {
        const auto* today = row();
        const int64_t pay = today ? today->pay() : 0;
        // Whole shares only: 125000 diamonds at 50000 a spin give 2. The test on `pay` keeps a
        // missing row or a zero price from dividing by zero.
        return pay > 0 ? player.daily(Payments::RECHARGED_GOLD) / pay : 0;
    }

    void info(Player& player, const moxproto::m_lucky_corona_info_tos&) { sendInfo(player); }

    void sendInfo(Player& player) {
        moxproto::m_lucky_corona_info_toc reply;
        reply.set_total_num(static_cast<int32_t>(earned(player)));
        reply.set_use_num(static_cast<int32_t>(player.daily(USED)));
        for (const auto& entry : log_) *reply.add_log_list() = entry;
        player.send(reply);
    }

    int draw(const gameconfig::cfg_lucky_coronaRow& today) const {
        const auto slots = std::views::iota(1, SLOTS + 1);
        const auto drawn = Random::byWeight(slots, [&today](int slot) { return weightOf(today, slot); });
        // If the weights yield no slot, the last one is taken, since the end iterator must not be
        // read.
        return drawn == slots.end() ? SLOTS : *drawn;
    }

    static int64_t weightOf(const gameconfig::cfg_lucky_coronaRow& today, int slot) {
        const auto weights = today.weight(slot);
        // A slot without a weight counts as 1, so it can still be drawn.
        return weights.empty() ? 1 : weights.front();
    }

    void spin(Player& player, const moxproto::m_lucky_corona_fetch_tos& request) {
        moxproto::m_lucky_corona_fetch_toc reply;
        const auto* today = row();
        // A reference into the daily values: raising it at the end is what spends the spins.
        int64_t& used = player.daily(USED);
        const int spins = request.num();
        // Only the two sizes that the panel offers pass, which also keeps out zero and negative
        // counts.
        if (!today || (spins != 1 && spins != SLOTS)) {
            reply.set_err_code(ERR_CONDITION_NOT_MET);
            return player.send(reply);
        }
        if (earned(player) - used < spins) {
            reply.set_err_code(ERR_TIMES_NOT_ENOUGH);
            return player.send(reply);
        }
        std::vector<config::Item> prizes;
        for (int n = 0; n < spins; ++n) {
            const int slot = draw(*today);
            prizes.push_back(today->reward(slot));
            reply.add_lucky_index_list(slot);
        }
        // All of the spins' prizes or none: a bag without room for them keeps the spins for after it is tidied.
        if (!domain<Bag>().add(player, prizes))
            return refuse<moxproto::m_lucky_corona_fetch_toc>(player, ERR_BAG_POS_NOT_ENOUGH);
        for (const config::Item& prize : prizes) {
            moxproto::p_lucky_corona_log entry;
            entry.set_time(now());
            entry.set_role_name(Roles::of(player).base().role_name());
            entry.mutable_item()->set_key(std::to_string(prize.typeid_));
            entry.mutable_item()->set_val(prize.num);
            log_.push_front(entry);
            // The newest line stands first, so the 21st pushes the oldest out at the back.
            if (log_.size() > LOG_LINES) log_.pop_back();
        }
        used += spins;
        // The reply goes first: a panel that skips the animation is free again when the record
        // arrives, and redraws from it.
        player.send(reply);
        sendInfo(player);
    }

    // One log for all players; the others see a new line with their next record.
    std::deque<moxproto::p_lucky_corona_log> log_;
};

DEVSERVER_DOMAIN(LuckyWheels);

}  // namespace devserver
