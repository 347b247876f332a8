#include "devserver/domains/Roles.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "devserver/domains/Accounts.h"
#include "support/Sandbox.h"
#include "tables/errorCode.h"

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

// A price that bound money goes first for, and unbound money makes up: when neither covers it, the refusal names the
// money that is short as a whole, and nothing is taken. Only bound diamonds keep a refusal of their own (its quick
// purchase); each reads "钻石不足" or "元宝不足" as the client's shortage texts do.
TEST(DevserverRoles, APriceThatNoMoneyOfItsKindCoversIsRefusedForThatMoney) {
    Server server{{.openingDay = 1}};
    Roles& roles = server.domain<Roles>();
    Player& player = server.domain<Accounts>().create("payer", {"付款"});
    const struct {
        MoneyType type;
        int64_t price;
        int refusal;
        const char* reads;
    } cases[] = {
        {MONEY_TYPE_BSILVER, 30, 5, "元宝不足"}, {MONEY_TYPE_SILVER, 11, 5, "元宝不足"},
        {MONEY_TYPE_BGOLD, 30, 21, "钻石不足"},  {MONEY_TYPE_GOLD, 11, 4, "钻石不足"},
        {MONEY_TYPE_BSILVER, 20, 0, ""},         {MONEY_TYPE_BGOLD, 20, 0, ""},
    };
    for (const auto& each : cases) {
        for (const MoneyType type : {MONEY_TYPE_GOLD, MONEY_TYPE_BGOLD, MONEY_TYPE_SILVER, MONEY_TYPE_BSILVER}) {
            roles.addMoney(player, type, 10 - Roles::money(player, type));
        }
        EXPECT_EQ(roles.pay(player, each.type, each.price), each.refusal) << each.type << " " << each.price;
        if (each.refusal == 0) continue;
        EXPECT_THAT(gameconfig::errorCode().at(each.refusal).codeReason(), testing::StartsWith(each.reads));
        for (const MoneyType type : {MONEY_TYPE_GOLD, MONEY_TYPE_BGOLD, MONEY_TYPE_SILVER, MONEY_TYPE_BSILVER})
            EXPECT_EQ(Roles::money(player, type), 10) << "taken on a refusal: " << type;
    }
}

}  // namespace

}  // namespace rolesTest
