#include <algorithm>

#include "base/Text.h"
#include "config/codes/RoleConstants.h"
#include "devserver/core/Server.h"
#include "devserver/domains/GoodsErrors.h"
#include "devserver/domains/Roles.h"
#include "proto/zhanshen_contract.pb.h"
#include "tables/zhanshen_contract.h"

namespace devserver {
namespace {

/// The contract period runs this long from the purchase of the first contract.
constexpr int64_t PERIOD_DAYS = 30;

/// The war-god contracts on the local server: a role holds the highest it has bought, and every lower one with it;
/// a higher one costs the difference of the deposits. The state is pushed on entering and after each purchase.
class Contracts : public Domain {
    void init() override {
        on(&Contracts::info);
        on(&Contracts::buy);
    }

    void onEnterGame(Player& player) override { info(player, {}); }

    static int64_t& held(Player& player) { return player.counters["zhanshenContract.held"]; }
    static int64_t& boughtAt(Player& player) { return player.counters["zhanshenContract.since"]; }

    static int64_t deposit(int64_t id) {
        const auto row = gameconfig::zhanshen_contract().find(id);
        return row ? row->money() : 0;
    }

    void info(Player& player, const moxproto::m_zhanshen_contract_info_tos&) {
        moxproto::m_zhanshen_contract_info_toc reply;
        for (int64_t id = 1; id <= held(player); ++id) reply.add_id(id);
        if (held(player) > 0) reply.set_end_time(boughtAt(player) + PERIOD_DAYS * Calendar::SECONDS_A_DAY);
        player.send(reply);
    }

    void buy(Player& player, const moxproto::m_zhanshen_contract_buy_tos& request) {
        using Reply = moxproto::m_zhanshen_contract_buy_toc;
        if (!gameconfig::zhanshen_contract().find(request.id())) return refuse<Reply>(player, ERR_ACTIVITY_NOT_OPEN);
        if (request.id() <= held(player)) return refuse<Reply>(player, ERR_ALREADY_FETCHED);
        const int64_t price = deposit(request.id()) - deposit(held(player));
        if (const int code = domain<Roles>().pay(player, MONEY_TYPE_GOLD, price)) return refuse<Reply>(player, code);
        if (held(player) == 0) boughtAt(player) = now();
        held(player) = request.id();
        player.send(Reply());
        info(player, {});
    }
};

}  // namespace

DEVSERVER_DOMAIN(Contracts);

}  // namespace devserver
