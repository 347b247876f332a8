#include "base/Containers.h"
#include "config/codes/ActivityDays.h"
#include "config/codes/RoleConstants.h"
#include "devserver/core/ErrorCodes.h"
#include "devserver/core/Server.h"
#include "devserver/domains/GoodsErrors.h"
#include "devserver/domains/Roles.h"
#include "proto/retrieve.pb.h"
#include "tables/retrieve.h"

namespace devserver {
namespace {

enum Buy { INGOTS = 1, SINGLE = 2, TRIPLE = 3 };

/// The day a role was made, from which it can have missed something; a ready-made role has none and counts from the
/// server's opening.
constexpr const char* FIRST_DAY = "retrieve.firstDay";

/// The missed activities of the last six days, which can be bought back. Which activities each day missed, and how
/// often, follows from the day and the kind, so that every day of the week has something different; a retrieval
/// counts against that day, which ages out of the week by itself. A day before the server opened, or before the role
/// was made, missed nothing.
class Retrieval : public Domain {
    void onCreate(Player& player) override { player.counters[FIRST_DAY] = today(); }
    void onCreateVeteran(Player& player) override { player.counters.erase(FIRST_DAY); }

    void init() override {
        on(&Retrieval::info);
        on(&Retrieval::reward);
        on(&Retrieval::all);
        // The week moves on with the day: the day just ended becomes yesterday's, and the oldest ages out.
        againOnNewDay(&Retrieval::sendInfo);
    }

    /// The number of the last day that was that weekday, today excluded; 0 for today or no weekday.
    int64_t dayOf(int week) const {
        const int today = server().calendar().weekday();
        if (week < 1 || week > FIND_BACK_DAYS || week == today) return 0;
        return this->today() - (today - week + FIND_BACK_DAYS) % FIND_BACK_DAYS;
    }

    static std::string usedKey(int64_t day, int64_t type) {
        return "retrieve." + std::to_string(day) + "." + std::to_string(type);
    }

    static int64_t missed(int64_t day, int64_t type) {
        const int64_t spread = (day + type) % 3;
        return spread == 0 ? 0 : spread + 1;
    }

    /// The first day that this role can have missed.
    int64_t firstDay(const Player& player) const {
        const int64_t opened = today() - server().calendar().serverDay() + 1;
        return std::max(opened, valueOr(player.counters, FIRST_DAY));
    }

    int64_t remaining(Player& player, int64_t day, int64_t type) const {
        if (day == 0 || day < firstDay(player)) return 0;
        return std::max<int64_t>(0, missed(day, type) - player.counters[usedKey(day, type)]);
    }

    static std::pair<MoneyType, int64_t> priceOf(const gameconfig::retrieveRow& row, int buy) {
        switch (buy) {
            case INGOTS: return {MONEY_TYPE_SILVER, row.silver()};
            case SINGLE: return {MONEY_TYPE_GOLD, row.gold()};
            case TRIPLE: return {MONEY_TYPE_GOLD, row.gold2()};
            default: return {MONEY_TYPE_GOLD, -1};
        }
    }

    void info(Player& player, const moxproto::m_retrieve_info_tos&) { sendInfo(player); }

    void sendInfo(Player& player) {
        moxproto::m_retrieve_info_toc reply;
        for (int week = 1; week <= FIND_BACK_DAYS; ++week) {
            auto& record = *reply.add_list();
            record.set_week(week);
            const int64_t day = dayOf(week);
            for (const auto row : gameconfig::retrieve()) {
                const int64_t left = remaining(player, day, row.type());
                if (left <= 0) continue;
                auto& entry = *record.add_list();
                entry.set_type(row.type());
                entry.set_id(day * 1000 + row.type());
                entry.set_remain_times(left);
            }
        }
        player.send(reply);
    }

    void reward(Player& player, const moxproto::m_retrieve_reward_tos& request) {
        using Reply = moxproto::m_retrieve_reward_toc;
        const auto row = gameconfig::retrieve().find(request.type());
        const int64_t day = dayOf(request.week());
        if (!row || day == 0 || request.id() != day * 1000 + request.type())
            return refuse<Reply>(player, ERR_CONDITION_NOT_MET);
        if (request.num() <= 0 || request.num() > remaining(player, day, request.type()))
            return refuse<Reply>(player, ERR_TIMES_NOT_ENOUGH);
        const auto [money, price] = priceOf(*row, request.buy_type());
        if (price < 0) return refuse<Reply>(player, ERR_CONDITION_NOT_MET);
        if (const int error = domain<Roles>().pay(player, money, price * request.num()))
            return refuse<Reply>(player, error);
        player.counters[usedKey(day, request.type())] += request.num();
        Reply reply;
        reply.set_week(request.week());
        reply.set_type(request.type());
        reply.set_id(request.id());
        reply.set_num(request.num());
        player.send(reply);
    }

    /// Every activity of the day at once, for the sum of their prices; the list follows.
    void all(Player& player, const moxproto::m_retrieve_all_tos& request) {
        using Reply = moxproto::m_retrieve_all_toc;
        const int64_t day = dayOf(request.week());
        if (day == 0) return refuse<Reply>(player, ERR_CONDITION_NOT_MET);
        int64_t cost = 0;
        MoneyType money = MONEY_TYPE_GOLD;
        for (const auto row : gameconfig::retrieve()) {
            const auto [kind, price] = priceOf(row, request.buy_type());
            if (price < 0) return refuse<Reply>(player, ERR_CONDITION_NOT_MET);
            money = kind;
            cost += price * remaining(player, day, row.type());
        }
        if (cost == 0) return refuse<Reply>(player, ERR_TIMES_NOT_ENOUGH);
        if (const int error = domain<Roles>().pay(player, money, cost)) return refuse<Reply>(player, error);
        for (const auto row : gameconfig::retrieve())
            player.counters[usedKey(day, row.type())] += remaining(player, day, row.type());
        player.send(Reply{});
        sendInfo(player);
    }
};

}  // namespace

DEVSERVER_DOMAIN(Retrieval);

}  // namespace devserver
