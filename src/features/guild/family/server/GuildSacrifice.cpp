// The guild statue: members sacrifice for contribution and raise the guild's total of the day, whose thresholds pay
// each member once while the guild's stock of the reward lasts.

#include "config/derived/Guild.h"
#include "devserver/domains/Bag.h"
#include "devserver/domains/GoodsErrors.h"
#include "devserver/domains/Roles.h"
#include "features/guild/family/server/Guilds.h"
#include "tables/family_pay.h"

namespace devserver {
namespace {

constexpr size_t GUILD_SACRIFICE_LOG_LENGTH = 30;

// Counts one player's sacrifices of this kind for the day, among that player's own daily counters.
std::string spentKey(int64_t kind) {
    return "family.sacrifice" + std::to_string(kind);
}

// Kept with the player who claims, while stockKey is kept with the guild's holder: the first
// limits each member, the second the whole guild.
std::string takenKey(int64_t rewardId) {
    return "family.statue.taken." + std::to_string(rewardId);
}

std::string stockKey(int64_t rewardId) {
    return "family.statue.fetched." + std::to_string(rewardId);
}

}  // namespace

// A guild's id is the id of the role that founded it, so looking it up as a player finds the one
// whose saved data and daily counters serve the guild.
Player* Guilds::holderOf(const moxproto::p_family_info& guild) {
    return server().findPlayer(guild.family_id());
}

// Joins two sources: the total and the numbers fetched come from the holder's counters, while the
// claimed marks and the sacrifices made come from the player's own. Without a guild it sends
// nothing, so the new day's refresh may run for anyone.
void Guilds::tellStatue(Player& player) {
    auto* guild = guildOf(player);
    Player* holder = guild ? holderOf(*guild) : nullptr;
    if (!holder) return;
    moxproto::m_family_consume_info_toc info;
    info.set_total(holder->daily("family.statue.total"));
    for (const auto& entry : statueLogs_[guild->family_id()]) *info.add_logs() = entry;
    for (const auto& point : gameconfig::family_pointList()) {
        auto& reward = *info.add_rewards();
        reward.set_id(point.id());
        reward.set_fetch_num(static_cast<int32_t>(holder->daily(stockKey(point.id()))));
        reward.set_is_fetched(player.daily(takenKey(point.id())) > 0);
    }
    for (const auto& kind : gameconfig::family_pay()) {
        auto& spent = *info.add_pay_list();
        spent.set_key(kind.number());
        spent.set_val(static_cast<int32_t>(player.daily(spentKey(kind.number()))));
    }
    player.send(info);
}

void Guilds::statue(Player& player, const moxproto::m_family_consume_info_tos&) {
    tellStatue(player);
}

void Guilds::sacrifice(Player& player, const moxproto::m_family_consume_pay_tos& request) {
    using Reply = moxproto::m_family_consume_pay_toc;
    auto* guild = guildOf(player);
    Player* holder = guild ? holderOf(*guild) : nullptr;
    const auto kind = gameconfig::family_pay().find(request.id());
    if (!holder || !kind) return refuse<Reply>(player, ERR_CONDITION_NOT_MET, "您还没有加入帮派");
    // A reference, so that the increment after payment writes the counter itself.
    int64_t& spent = player.daily(spentKey(kind->number()));
    if (spent >= kind->times()) return refuse<Reply>(player, ERR_CONDITION_NOT_MET, "今日献祭次数已用完");
    // Payment is the last condition, so a failed one leaves the day's count, the guild's total and
    // the log unchanged.
    if (domain<Roles>().pay(player, gameconfig::familyPayCurrency(kind->id()), kind->pay()) != 0)
        return refuse<Reply>(player, ERR_CONDITION_NOT_MET, "货币不足");
    ++spent;
    holder->daily("family.statue.total") += kind->point();
    auto& log = statueLogs_[guild->family_id()];
    moxproto::p_family_consume_log entry;
    entry.set_id(kind->number());
    entry.set_role_name(player.name);
    log.push_back(entry);
    // Entries run from oldest to newest here, the reverse of the event log, so the 31st pushes out
    // the first.
    if (log.size() > GUILD_SACRIFICE_LOG_LENGTH) log.erase(log.begin());
    Reply reply;
    reply.set_id(kind->number());
    player.send(reply);
    addContribution(player, kind->gongxian());
    // The total and the log are shared, so each member's statue has to be sent again and not only
    // that of the one who paid.
    for (Player* member : membersOf(*guild)) tellStatue(*member);
    tellMissions(player);
}

void Guilds::claimStatueReward(Player& player, const moxproto::m_family_consume_reward_tos& request) {
    using Reply = moxproto::m_family_consume_reward_toc;
    auto* guild = guildOf(player);
    Player* holder = guild ? holderOf(*guild) : nullptr;
    const auto& points = gameconfig::family_pointList();
    const auto point =
        std::find_if(points.begin(), points.end(), [&](const auto& p) { return p.id() == request.id(); });
    if (!holder || point == points.end()) return refuse<Reply>(player, ERR_CONDITION_NOT_MET, "奖励不存在");
    // The total is compared and not spent, so one total can open several rewards.
    if (holder->daily("family.statue.total") < point->needPoint())
        return refuse<Reply>(player, ERR_CONDITION_NOT_MET, "神魂不足");
    int64_t& taken = player.daily(takenKey(point->id()));
    // Counts the rewards handed out, upwards: with a sum of 5, the fifth claim raises it to 5 and
    // a sixth is refused.
    int64_t& stock = holder->daily(stockKey(point->id()));
    if (taken > 0) return refuse<Reply>(player, ERR_CONDITION_NOT_MET, "已经领取过该奖励");
    if (stock >= point->sum()) return refuse<Reply>(player, ERR_CONDITION_NOT_MET, "奖励已被领完");
    // Adding the reward is the last step that can fail; with a full bag neither counter moves, and
    // the member can claim again later.
    if (!domain<Bag>().add(player, point->reward())) return refuse<Reply>(player, ERR_CONDITION_NOT_MET, "背包已满");
    ++taken;
    ++stock;
    player.send(Reply());
    for (Player* member : membersOf(*guild)) tellStatue(*member);
}

}  // namespace devserver
