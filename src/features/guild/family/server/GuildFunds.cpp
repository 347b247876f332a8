// The guild's level and funds: raising the level, donations of diamonds, and the trade of contribution for ingots.

#include "config/codes/GuildTitles.h"
#include "config/codes/RoleConstants.h"
#include "config/derived/Guild.h"
#include "devserver/domains/GameMaster.h"
#include "devserver/domains/Roles.h"
#include "features/guild/family/server/Guilds.h"

namespace devserver {
namespace {

// What one unit brings: 10 diamonds give the donor 20 contribution and the guild 200 funds, and 5
// points of contribution trade for 4500 ingots.
constexpr int64_t CONTRIBUTION_A_DIAMOND = 2, FUNDS_A_DIAMOND = 20, INGOTS_A_POINT = 900;

}  // namespace

void Guilds::levelUp(Player& player, const moxproto::m_family_uplevel_tos&) {
    using Reply = moxproto::m_family_uplevel_toc;
    auto* guild = guildOf(player);
    if (!guild || titleOf(*guild, player) > FAMILY_TITLE_ELDER)
        return refuseGuildRequest<Reply>(player, "您没有权限给帮派升级");
    const auto& levels = gameconfig::familyLevels();
    if (guild->level() >= static_cast<int>(levels.size())) return refuseGuildRequest<Reply>(player, "帮派已达最大等级");
    // The price of leaving the current level stands in that level's own row, so going from 2 to 3
    // reads entry 1. The check above keeps the top level from getting this far.
    const int64_t cost = levels.at(guild->level() - 1).levelup_money();
    if (guild->money() < cost) return refuseGuildRequest<Reply>(player, "帮派资金不足");
    guild->set_money(guild->money() - cost);
    guild->set_level(guild->level() + 1);
    Reply reply;
    reply.set_succ(true);
    reply.set_new_level(guild->level());
    reply.set_money(guild->money());
    // This goes to the members as a group and doubles as the officer's answer. The signal follows
    // once level and funds are both set, so its listeners find the guild in its new state.
    tellMembers(*guild, reply);
    levelChanged.emit(*guild);
}

void Guilds::setLevel(Player& player, int64_t level) {
    auto* guild = guildOf(player);
    // Here a refusal is thrown, not sent as a reply. The level is set directly, without rank check
    // or cost, and members get the same news as after a paid rise, with the funds unchanged.
    if (!guild) throw GameMaster::Refusal{"您还没有加入帮派"};
    // `levelUp` reads the table at the level less one, so a level below 1 would point before its
    // first row.
    if (level < 1) throw GameMaster::Refusal{"帮派等级从1级起"};
    guild->set_level(static_cast<int32_t>(level));
    moxproto::m_family_uplevel_toc news;
    news.set_succ(true);
    news.set_new_level(guild->level());
    news.set_money(guild->money());
    tellMembers(*guild, news);
    levelChanged.emit(*guild);
}

void Guilds::donate(Player& player, const moxproto::m_family_donate_tos& request) {
    using Reply = moxproto::m_family_donate_toc;
    auto* guild = guildOf(player);
    if (!guild) return refuseGuildRequest<Reply>(player, "您还没有加入帮派");
    if (request.donate_value() <= 0) return refuseGuildRequest<Reply>(player, "捐献数额不正确");
    // The payment comes after the checks and before any credit: if it fails, neither funds nor
    // contribution have moved. The test for a positive amount has to precede it.
    if (domain<Roles>().pay(player, MONEY_TYPE_GOLD, request.donate_value()) != 0)
        return refuseGuildRequest<Reply>(player, "钻石不足");
    const int64_t gained = request.donate_value() * CONTRIBUTION_A_DIAMOND;
    guild->set_money(guild->money() + request.donate_value() * FUNDS_A_DIAMOND);
    note(*guild, FAMILY_NOTE_DONATED, player.name,
         {request.donate_type(), request.donate_value(), gained, request.donate_value() * FUNDS_A_DIAMOND});
    Reply reply;
    reply.set_succ(true);
    reply.set_donate_value(request.donate_value());
    reply.set_add_contribute(gained);
    player.send(reply);
    // The reply counts the gain; the role's new total follows it.
    addContribution(player, gained);
    // The donor alone learns his gain; the guild's new funds concern all members and go out
    // separately.
    moxproto::m_family_money_toc funds;
    funds.set_new_money(guild->money());
    tellMembers(*guild, funds);
}

void Guilds::exchange(Player& player, const moxproto::m_family_exchange_tos& request) {
    using Reply = moxproto::m_family_exchange_toc;
    auto* guild = guildOf(player);
    if (!guild) return refuseGuildRequest<Reply>(player, "您还没有加入帮派");
    const int64_t points = request.consume_value();
    // A member may trade in everything he has, but not more, and zero or negative amounts are
    // refused with the same words.
    if (points <= 0 || points > Roles::of(player).attr().family_contribute())
        return refuseGuildRequest<Reply>(player, "帮派贡献不足");
    note(*guild, FAMILY_NOTE_CONTRIBUTION_EXCHANGED, player.name, {points, points * INGOTS_A_POINT});
    Reply reply;
    reply.set_succ(true);
    reply.set_gain_value(points * INGOTS_A_POINT);
    player.send(reply);
    // The points are taken before the ingots are given. The guild's own funds play no part: the
    // guild is needed for membership and for the note.
    addContribution(player, -points);
    domain<Roles>().addMoney(player, MONEY_TYPE_SILVER, points * INGOTS_A_POINT);
}

}  // namespace devserver
