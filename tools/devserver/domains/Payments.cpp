/*
 * Turns payments into counts, levels and news on a role. A recharge adds diamonds and raises the
 * counts, from which the super VIP level and the reply to the client are then read. Spending is
 * counted by listening to what `Roles` reports as paid, whoever asked for the payment. Month cards
 * come from a command or from an item's use, and both end in the same grant. News goes out last,
 * so that listeners find the new state in place.
 */
#include "devserver/domains/Payments.h"

#include "devserver/domains/GameMaster.h"
#include "devserver/domains/GoodsErrors.h"
#include "devserver/domains/ItemUse.h"
#include "devserver/domains/Roles.h"
#include "tables/misc_config.h"
#include "tables/superVipVO.h"
#include "tables/vip.h"
#include "tables/vip2.h"

namespace devserver {
namespace {

constexpr int64_t MOST_YUAN = 1'000'000, MOST_VIP = 15, MONTH_CARDS = 3;
constexpr char PAYMENTS_DEFAULT_AGENT[] = "default";

/// Diamonds for one yuan.
int64_t payRatio() {
    return gameconfig::misc_config().at("pay_gold_ratio").value().asInt();
}

/// The term of that month card in days.
int64_t termOf(int tier) {
    // An unknown tier has a term of 0 days, so its card would end at the very midnight it is
    // counted from.
    for (const auto& card : gameconfig::vip()) {
        if (card.level() == tier) return card.time();
    }
    return 0;
}

/// A month card's item opens its card for the card's term from today; a higher card that runs is not given up for it.
int useMonthCardItem(Payments& payments, const ItemUse::Use& use, int tier) {
    // One at a time, because a grant sets the end of the card and does not add to it: three items
    // used at once would still bring one term.
    if (use.count != 1) return ERR_GOODS_CANNOT_USE;
    // A card of the same tier passes, and its term starts again from today.
    if (Roles::of(use.player).attr().month_vip_level() > tier) {
        *use.refusal = "已拥有更高级的月卡";
        return ERR_GOODS_CANNOT_USE;
    }
    payments.grantMonthCard(use.player, tier);
    return 0;
}

}  // namespace

void Payments::init() {
    on(&Payments::sendRecharges);
    addCommands();
    for (const auto& offer : gameconfig::vip2()) {
        // A row without an item has nothing to hang the effect on, and a level of 0 would make the
        // item take the card away.
        if (offer.vip_typeid() <= 0 || offer.vip_level() <= 0) continue;
        domain<ItemUse>().setEffectOf(offer.vip_typeid(),
                                      [this, tier = static_cast<int>(offer.vip_level())](const ItemUse::Use& use) {
                                          return useMonthCardItem(*this, use, tier);
                                      });
    }
    domain<Roles>().paid.connect(*this, [this](Player& player, MoneyType type, int64_t amount) {
        // Only diamonds count as spent; payments in other money are passed over.
        if (type != MONEY_TYPE_GOLD) return;
        player.daily(SPENT_GOLD) += amount;
        player.weekly(SPENT_GOLD_THIS_WEEK) += amount;
        player.counters[SPENT_GOLD] += amount;
        server().changed.emit(player, News::Spend);
    });
}

void Payments::addCommands() {
    GameMaster& commands = domain<GameMaster>();
    commands.add(
        {"recharge N", "pays N yuan in, as a real player would, for 5000 diamonds each; counted today and in all"},
        [this](Player& player, const GameMaster::Arguments& a) {
            // At least one yuan is paid, even when the argument is zero or negative.
            recharge(player, std::max<int64_t>(1, a.number(1, MOST_YUAN)));
        });
    commands.add({"spend N", "spends N diamonds; counted today and in all"},
                 [this](Player& player, const GameMaster::Arguments& a) {
                     // A result other than 0 means that the payment was refused. The spending is
                     // not counted here: the listener on `paid` does that.
                     if (domain<Roles>().pay(player, MONEY_TYPE_GOLD, a.number(1)))
                         throw GameMaster::Refusal{"钻石不足"};
                 });
    commands.add({"monthcard N", "grants month card N (1 to 3); 0 takes it away"},
                 [this](Player& player, const GameMaster::Arguments& a) {
                     grantMonthCard(player, static_cast<int>(a.number(1, MONTH_CARDS)));
                 });
    commands.add({"vip N", "sets the VIP level"}, [this](Player& player, const GameMaster::Arguments& a) {
        setVip(player, static_cast<int>(a.number(1, MOST_VIP)));
    });
}

// With 300 paid today the first call returns 300; after 200 more the next returns 200, and another
// straight after it 0. A listener that must leave out what was paid before it began has to ask
// once at its start and drop the answer.
int64_t Payments::paidSinceHeard(Player& player, const std::string& paid, const std::string& heardBy) {
    int64_t& heard = player.daily(heardBy + ".heard." + paid);
    const int64_t more = player.daily(paid) - heard;
    heard = player.daily(paid);
    return more;
}

void Payments::recharge(Player& player, int64_t yuan) {
    const int64_t gold = yuan * payRatio();
    domain<Roles>().addMoney(player, MONEY_TYPE_GOLD, gold);
    for (const auto& [name, amount] : {std::pair{RECHARGED_GOLD, gold}, std::pair{RECHARGED_MONEY, yuan}}) {
        player.daily(name) += amount;
        player.counters[name] += amount;
    }
    // Must follow the counting, since both the level and the reply are read from those counts.
    reachSuperVip(player);
    sendRecharges(player, {});
    server().changed.emit(player, News::Recharge);
}

void Payments::sendRecharges(Player& player, const moxproto::m_recharge_info_tos&) {
    moxproto::m_recharge_info_toc reply;
    moxproto::p_recharge_info& info = *reply.mutable_info();
    info.set_total_pay_gold(player.counters[RECHARGED_GOLD]);
    info.set_total_pay_money(player.counters[RECHARGED_MONEY]);
    info.set_today_pay_gold(player.daily(RECHARGED_GOLD));
    info.set_today_pay_money(player.daily(RECHARGED_MONEY));
    player.send(reply);
}

// Compares the diamonds recharged in all with each threshold and keeps the highest level reached,
// so the rows may stand in any order.
void Payments::reachSuperVip(Player& player) {
    int64_t reached = 0;
    for (const auto& level : gameconfig::superVipVO()) {
        if (level.agent() == PAYMENTS_DEFAULT_AGENT && level.needCharge() <= player.counters[RECHARGED_GOLD])
            reached = std::max(reached, level.vipLevel());
    }
    // The level only rises here; a role that already has as high a one is left alone.
    if (reached <= Roles::of(player).attr().super_vip_level()) return;
    domain<Roles>().change(player, [reached](auto& role) { role.mutable_attr()->set_super_vip_level(reached); });
}

void Payments::grantMonthCard(Player& player, int tier) {
    // A term of 30 days ends 30 * 86400 = 2592000 seconds after the calendar's midnight, whatever
    // the hour of the grant. The end, the mark and the role's level are set together and must
    // agree.
    player.counters[MONTH_CARD_END] =
        tier ? server().calendar().midnight() + termOf(tier) * Calendar::SECONDS_A_DAY : 0;
    if (tier) {
        player.marks.insert(MONTH_CARD_MARK);
    } else {
        player.marks.erase(MONTH_CARD_MARK);
    }
    domain<Roles>().change(player, [tier](auto& role) { role.mutable_attr()->set_month_vip_level(tier); });
    server().changed.emit(player, News::MonthCard);
}

// Sets the level as given, up or down, without a bound of its own; the command passes its limit
// when it reads the number. The month card and the super VIP level stay as they are.
void Payments::setVip(Player& player, int level) {
    domain<Roles>().change(player, [level](auto& role) { role.mutable_attr()->set_vip_level(level); });
    server().changed.emit(player, News::Vip);
}

DEVSERVER_DOMAIN(Payments);

}  // namespace devserver
