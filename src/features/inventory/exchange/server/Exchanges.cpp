#include <map>
#include <optional>

#include "base/Containers.h"
#include "config/codes/ScoreKinds.h"
#include "config/derived/Shops.h"
#include "devserver/core/Scripts.h"
#include "devserver/domains/Bag.h"
#include "devserver/domains/GoodsErrors.h"
#include "devserver/domains/Roles.h"
#include "game/items/ShopPrices.h"
#include "proto/exchange_npc.pb.h"
#include "tables/npcExchange.h"

namespace devserver {
namespace {

constexpr int64_t MOST_AT_ONCE = 999;
constexpr int64_t WEEKLY = 2, DAILY = 1;
constexpr size_t LOG_LINES = 20;
/// The war-merit rewards: claimed once each, and the war merit is only a threshold.
constexpr const char* WAR_MERIT_LIST = "21_1";
/// The cost code of a third cost that takes an item from the bag.
constexpr int64_t COST_BAG_ITEM = 23;
/// The cost code of ingots.
constexpr int64_t COST_INGOTS = 3;

/// The score that pays for each list; the others are paid in money by their cost code.
const std::map<std::string, int, std::less<>> SCORE_OF_LIST = {
    {"2_5", ScoreType::CHENGJIU}, {"2_9", ScoreType::JEMSTONE},    {"6_1", ScoreType::BAOZHANG},
    {"6_2", ScoreType::BAOZHANG}, {"6_3", ScoreType::BAOZHANG},    {"6_4", ScoreType::BAOZHANG},
    {"6_5", ScoreType::BAOZHANG}, {"6_6", ScoreType::BAOZHANG},    {"6_7", ScoreType::BAOZHANG},
    {"6_8", ScoreType::BAOZHANG}, {"6_9", ScoreType::BAOZHANG},    {"21_1", ScoreType::ZHANGONG},
    {"29_1", ScoreType::FACTION}, {"31_1", ScoreType::CROSSWHEEL},
};

/// How often an exchange may be made, and in which period.
struct Limit {
    int64_t period = 0;  ///< 0 for all time
    int64_t times = 0;
};

std::optional<Limit> limitOf(const gameconfig::npcExchangeRow& row) {
    if (row.dailyTimes() > 0) return Limit{DAILY, row.dailyTimes()};
    if (row.week_num() > 0) return Limit{WEEKLY, row.week_num()};
    if (row.totalTimes() > 0) return Limit{0, row.totalTimes()};
    return std::nullopt;
}

/// Exchanges the NPC rows for scores, money and items, and keeps their limits and the war-merit claims.
class Exchanges : public Domain {
    void init() override {
        on(&Exchanges::deal);
        on(&Exchanges::listLimits);
        on(&Exchanges::listClaims);
        on(&Exchanges::listLog);
    }

    /// The exchanges made in the limit's current period.
    static int64_t& used(Player& player, int64_t exchangeId, const Limit& limit) {
        const std::string key = "exchange." + std::to_string(exchangeId);
        return limit.period == DAILY    ? player.daily(key)
               : limit.period == WEEKLY ? player.weekly(key)
                                        : player.counters[key];
    }

    static moxproto::p_exchange_limit limitRecord(Player& player, const gameconfig::npcExchangeRow& row,
                                                  const Limit& limit) {
        moxproto::p_exchange_limit record;
        record.set_key(row.exchangeId());
        record.set_val(limit.period);
        record.set_three(std::max<int64_t>(0, limit.times - used(player, row.exchangeId(), limit)));
        return record;
    }

    static moxproto::m_exchange_4v4_log_toc& claims(Player& player) {
        return player.saved<moxproto::m_exchange_4v4_log_toc>();
    }

    /// The goods that the deal takes out of the bag, besides money and scores: a third cost of the bag's code, a type
    /// and a count.
    static std::optional<Bag::Taken> itemCost(const gameconfig::npcExchangeRow& row, int64_t amount) {
        const auto extra = row.deduct3();
        if (extra.size() != 3 || extra[0] != COST_BAG_ITEM) return std::nullopt;
        return Bag::Taken{.typeId = extra[1], .num = extra[2] * amount};
    }

    /// 0 when paid, else the error code, and nothing is taken.
    int pay(Player& player, const gameconfig::npcExchangeRow& row, int64_t amount) {
        const auto cost = row.deduct1();
        const int64_t code = cost.empty() ? 0 : cost.front();
        const int64_t price = (cost.size() > 1 ? cost[1] : 0) * amount;
        const auto extra = row.deduct3();
        const auto item = itemCost(row, amount);
        if (item && Bag::count(player, item->typeId) < item->num) return ERR_MATERIAL_NOT_ENOUGH;
        // A third cost of a code and an amount is money besides the score (the medals' ingots, bound ones first).
        const int64_t extraMoney = extra.size() == 2 ? extra[1] * amount : 0;
        const int64_t extraCode = extra.size() == 2 ? extra[0] : 0;
        const MoneyType extraType = extraCode == COST_INGOTS ? MONEY_TYPE_BSILVER : moneyTypeOfExchangeCost(extraCode);
        if (extraMoney > 0)
            if (const int lack = Roles::lacks(player, extraType, extraMoney)) return lack;
        if (row.moduleId() == WAR_MERIT_LIST)
            return Roles::score(player, SCORE_OF_LIST.at(WAR_MERIT_LIST)) >= price ? 0 : Roles::ERR_SCORE_NOT_ENOUGH;
        const int* score = findIn(SCORE_OF_LIST, row.moduleId());
        const int error = score ? domain<Roles>().payScore(player, *score, price)
                                : domain<Roles>().pay(player, moneyTypeOfExchangeCost(code), price);
        if (error == 0 && item) domain<Bag>().remove(player, item->typeId, item->num);
        if (error == 0 && extraMoney > 0) domain<Roles>().pay(player, extraType, extraMoney);
        return error;
    }

    void deal(Player& player, const moxproto::m_exchange_npc_deal_tos& request) {
        using Reply = moxproto::m_exchange_npc_deal_toc;
        const auto row = gameconfig::npcExchange().find(request.deal_id());
        const int64_t amount = request.deal_amount();
        if (!row || amount < 1 || amount > MOST_AT_ONCE) return refuse<Reply>(player, ERR_GOODS_NOT_FOUND);
        const bool isWarMerit = row->moduleId() == WAR_MERIT_LIST;
        const auto& claimed = claims(player).deal_list();
        if (isWarMerit && (amount != 1 || std::ranges::find(claimed, row->exchangeId()) != claimed.end()))
            return refuse<Reply>(player, ERR_TIMES_NOT_ENOUGH);
        const auto limit = limitOf(*row);
        if (limit && !isWarMerit && used(player, row->exchangeId(), *limit) + amount > limit->times)
            return refuse<Reply>(player, ERR_TIMES_NOT_ENOUGH);
        const config::Item reward = row->reward1();
        const std::vector<config::Item> goods{{reward.typeid_, reward.num * amount, row->bind()}};
        // What the deal takes may free the cells that its goods need.
        const auto taken = itemCost(*row, amount);
        if (!domain<Bag>().fits(player, goods, taken ? std::vector{*taken} : std::vector<Bag::Taken>{}))
            return refuse<Reply>(player, ERR_BAG_POS_NOT_ENOUGH);
        if (const int error = pay(player, *row, amount)) return refuse<Reply>(player, error);

        domain<Bag>().addFitted(player, goods);
        Reply reply;
        reply.set_deal_id(row->exchangeId());
        reply.set_deal_amount(static_cast<int32_t>(amount));
        player.send(reply);
        if (isWarMerit) return markClaimed(player, row->exchangeId());
        if (limit) {
            used(player, row->exchangeId(), *limit) += amount;
            moxproto::m_exchange_limit_update_toc update;
            *update.mutable_limit() = limitRecord(player, *row, *limit);
            player.send(update);
        }
        if (row->logID() > 0) addLogLine(player, row->logID(), reward.typeid_);
    }

    void markClaimed(Player& player, int64_t exchangeId) {
        claims(player).add_deal_list(exchangeId);
        moxproto::m_exchange_4v4_log_update_toc update;
        update.set_deal_id(exchangeId);
        player.send(update);
    }

    void addLogLine(Player& player, int64_t logId, int64_t typeId) {
        auto& lines = *logs_[logId].mutable_deal_logs();
        auto& line = *lines.Add();
        line.set_role_name(player.name);
        line.set_item_id(typeId);
        if (static_cast<size_t>(lines.size()) > LOG_LINES) lines.DeleteSubrange(0, 1);
    }

    void listLimits(Player& player, const moxproto::m_exchange_npc_limit_tos&) {
        moxproto::m_exchange_npc_limit_toc reply;
        for (const auto& row : gameconfig::npcExchange())
            if (const auto limit = limitOf(row); limit && limit->period != 0)
                *reply.add_limit_list() = limitRecord(player, row, *limit);
        player.send(reply);
    }

    void listClaims(Player& player, const moxproto::m_exchange_4v4_log_tos&) { player.send(claims(player)); }

    void listLog(Player& player, const moxproto::m_exchange_npc_log_tos& request) {
        player.send(logs_[request.deal_log_id()]);
    }

    /// The server's record of exchanges, by log id, as all players see it.
    std::map<int64_t, moxproto::m_exchange_npc_log_toc> logs_;
};

DEVSERVER_DOMAIN(Exchanges);

}  // namespace
}  // namespace devserver
