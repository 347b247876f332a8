#include "devserver/domains/Roles.h"

#include <gtest/gtest.h>

#include "devserver/domains/Accounts.h"
#include "support/Sandbox.h"

namespace rolesTest {

namespace {

using namespace devserver;

TEST(DevserverRoles, ATablePriceIsPaidWithTheMoneyItsCurrencyWordNames) {
    Server server{{.openingDay = 1}};
    Roles& roles = server.domain<Roles>();
    Player& player = server.domain<Accounts>().create("payer", {"付款"});
    for (const MoneyType type : {MONEY_TYPE_GOLD, MONEY_TYPE_BGOLD, MONEY_TYPE_SILVER, MONEY_TYPE_BSILVER})
        if (const int64_t held = Roles::money(player, type)) roles.pay(player, type, held);
    roles.addMoney(player, MONEY_TYPE_BGOLD, 100);
    roles.addMoney(player, MONEY_TYPE_BSILVER, 100);

    // Only bound money is held: a price in unbound money cannot take it.
    const struct {
        std::string word;
        MoneyType type;
        bool paid;
    } cases[] = {
        {"gold_unbind", MONEY_TYPE_GOLD, false},     {"gold_bind", MONEY_TYPE_BGOLD, true},
        {"gold_any", MONEY_TYPE_BGOLD, true},        {"gold_bind_unbind", MONEY_TYPE_BGOLD, true},
        {"silver_unbind", MONEY_TYPE_SILVER, false}, {"silver_bind", MONEY_TYPE_BSILVER, true},
        {"silver_any", MONEY_TYPE_BSILVER, true},
    };
    for (const auto& each : cases) {
        const config::Amount price{each.word, 60};
        EXPECT_EQ(Roles::moneyOf(price), each.type) << each.word;
        EXPECT_EQ(Roles::lacks(player, Roles::moneyOf(price), price.amount) == 0, each.paid) << each.word;
    }
}

}  // namespace

}  // namespace rolesTest
