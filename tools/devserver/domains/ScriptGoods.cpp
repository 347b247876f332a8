#include "devserver/core/ErrorCodes.h"
#include "devserver/core/Scripts.h"
#include "devserver/domains/Bag.h"
#include "devserver/domains/Roles.h"
#include "features/mail/server/RewardLetters.h"

namespace devserver {
namespace {

/// Lets the scripts' `cost` and `gift` take from and give to the bag and the role's money, and `gift` experience. A
/// gift of items that the bag has no room for comes by mail.
class ScriptGoods : public Domain {
    void init() override {
        Scripts::Purse& purse = server().scripts().purse;
        purse.lacks = [](Player& player, const ScriptRule::Goods& goods) -> int {
            if (!goods.item) return Roles::lacks(player, money(goods), goods.num);
            return Bag::count(player, goods.item) >= goods.num ? 0 : ERR_MATERIAL_NOT_ENOUGH;
        };
        purse.take = [this](Player& player, const ScriptRule::Goods& goods) {
            if (!goods.item) return static_cast<void>(domain<Roles>().pay(player, money(goods), goods.num));
            domain<Bag>().remove(player, goods.item, goods.num);
        };
        purse.give = [this](Player& player, const ScriptRule::Goods& goods) {
            if (goods.exp) return domain<Roles>().addExp(player, goods.num);
            if (!goods.item) return domain<Roles>().addMoney(player, money(goods), goods.num);
            domain<Letters>().giveOrSend(player, {{goods.item, goods.num}}, rewardLetters::SCRIPT_GIFT);
        };
    }

    static MoneyType money(const ScriptRule::Goods& goods) { return static_cast<MoneyType>(goods.money); }
};

DEVSERVER_DOMAIN(ScriptGoods);

}  // namespace
}  // namespace devserver
