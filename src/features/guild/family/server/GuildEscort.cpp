// The guild escort: a member pays to put a supply cart on the road, which follows him across the maps, and hands it
// in at the delivery point before its time is up. The cart is a monster of the world that belongs to him, which his
// guild sees as his and any role of another guild as prey: one who destroys it robs it, and is paid for that, while
// the escort's run ends with the lesser reward of a cart lost, and the world hears of it.

#include "base/Text.h"
#include "config/InstanceMaps.h"
#include "config/MapGrid.h"
#include "devserver/domains/Chat.h"
#include "devserver/domains/Combat.h"
#include "devserver/domains/Followers.h"
#include "devserver/domains/MapCopy.h"
#include "devserver/domains/Maps.h"
#include "devserver/domains/Roles.h"
#include "features/guild/family/server/Guilds.h"
#include "features/mail/server/RewardLetters.h"
#include "tables/family_yunsong.h"

namespace devserver {
namespace {

constexpr int64_t ESCORT_MISSION = 10;
constexpr double CART_REPORTS_EVERY = 2;
constexpr const char* GUILD_ESCORT_END = "family.escort.end";
constexpr const char* GUILD_ESCORT_RUNS = "family.escort.runs";
/// The owner that a cart shows to those who may rob it: the map's, which makes it a target of their fight.
constexpr int64_t OWNED_BY_THE_MAP = -2;

gameconfig::family_yunsongRow rules() {
    return gameconfig::family_yunsong().atRowNumber(1);
}

/// Whether the clock of today lies within the escort event, whose rewards are the larger.
bool inEventWindow(int64_t now, int64_t midnight) {
    const config::Term window = rules().act_time();
    std::vector<std::string> clocks;
    for (const auto& item : window.items) clocks.push_back(item.text);
    if (clocks.size() < 2) return false;
    const auto secondsOf = [](const std::string& clock) {
        int hours = 0, minutes = 0, seconds = 0;
        std::sscanf(clock.c_str(), "%d:%d:%d", &hours, &minutes, &seconds);
        return int64_t{hours} * 3600 + minutes * 60 + seconds;
    };
    return midnight + secondsOf(clocks[0]) <= now && now <= midnight + secondsOf(clocks[1]);
}

std::vector<config::Item> rewardsOf(const std::vector<int64_t>& cell) {
    std::vector<config::Item> items;
    for (size_t i = 0; i + 1 < cell.size(); i += 2) items.push_back({cell[i], cell[i + 1], false});
    return items;
}

}  // namespace

void Guilds::watchEscorts() {
    carts_.emplace(domain<Maps>());
    // The cart goes where its escort goes, and waits off the world while he is away.
    carts_->keepUp(*this, [this](Player& player) {
        if (player.counters[GUILD_ESCORT_END] > now()) placeCart(player);
    });
    domain<Combat>().addQuarry([this](Player& attacker, const moxproto::p_map_monster& monster) {
        return isRival(attacker, monster) && domain<Combat>().isExposed(attacker);
    });
    domain<Combat>().quarryFell.connect(
        *this, [this](Player& robber, MapCopy&, const moxproto::p_map_monster& cart) { rob(robber, cart); });
}

bool Guilds::isRival(Player& role, const moxproto::p_map_monster& monster) {
    Player* escort = monster.roleid() > 0 ? server().findPlayer(monster.roleid()) : nullptr;
    // Its record is told before the cart counts as the escort's follower.
    if (!escort || monster.typeid_() != rules().biaoche_typeid() || escort->counters[GUILD_ESCORT_END] <= now())
        return false;
    const auto* own = guildOf(role);
    const auto* theirs = guildOf(*escort);
    return own && (!theirs || own->family_id() != theirs->family_id());
}

void Guilds::rob(Player& robber, const moxproto::p_map_monster& cart) {
    Player* escort = server().findPlayer(cart.roleid());
    if (!escort || carts_->monsterIdOf(escort->id) != cart.monsterid()) return;
    const auto row = rules();
    escort->counters[GUILD_ESCORT_END] = 0;
    removeCart(*escort);
    domain<Letters>().giveOrSend(*escort, {row.loss_item()}, rewardLetters::GUILD_ESCORT_ROBBED);
    domain<Letters>().giveOrSend(robber, {row.destroy()}, rewardLetters::GUILD_CART_ROBBED);
    moxproto::m_chat_in_channel_toc tip;
    tip.set_reason("你的物资车被" + robber.name + "劫走了");
    escort->send(tip);
    tip.set_reason("劫镖成功");
    robber.send(tip);
    domain<Chat>().showOff(row.showoff(),
                           {robber.name, text::number(robber.id), escort->name, text::number(escort->id)});
    tellEscort(*escort);
}

void Guilds::tellEscort(Player& player) {
    moxproto::m_family_yabiao_info_toc record;
    record.set_end_time(player.counters[GUILD_ESCORT_END]);
    record.set_remain_times(static_cast<int32_t>(player.leftToday(GUILD_ESCORT_RUNS, rules().time())));
    player.send(record);
}

void Guilds::escortInfo(Player& player, const moxproto::m_family_yabiao_info_tos&) {
    tellEscort(player);
}

void Guilds::escort(Player& player, const moxproto::m_family_yabiao_do_tos& request) {
    const auto* guild = guildOf(player);
    const auto row = rules();
    int64_t& end = player.counters[GUILD_ESCORT_END];
    const auto refuse = [&](const char* reason) {
        moxproto::m_chat_in_channel_toc tip;
        tip.set_reason(reason);
        player.send(tip);
        tellEscort(player);
    };
    if (!guild) return refuse("您还没有加入帮派");
    if (request.op_type() == 1) {
        if (end > now()) return refuse("已接押镖任务");
        if (player.daily(GUILD_ESCORT_RUNS) >= row.time()) return refuse("今日运送次数已用完");
        if (guild->level() < row.family_level()) return refuse("帮派等级不足");
        if (Roles::of(player).attr().grade() < row.level()) return refuse("转生等级不足");
        if (Roles::of(player).attr().family_contribute() < row.gongxian()) return refuse("帮派贡献不足");
        if (domain<Roles>().pay(player, MONEY_TYPE_GOLD, row.pay()) != 0) return refuse("钻石不足");
        addContribution(player, -row.gongxian());
        ++player.daily(GUILD_ESCORT_RUNS);
        end = now() + row.mission_time();
        tellEscort(player);
        // At its place on the guild map, by the officer; an escort taken elsewhere has it beside him.
        if (const MapCopy* here = domain<Maps>().copyOf(player)) {
            const Cell summoned{static_cast<int>(row.summon_pos().x), static_cast<int>(row.summon_pos().y)};
            placeCart(player, here->mapId == GUILD_MAP_ID ? std::optional(summoned) : std::nullopt);
        }
        return;
    }
    if (request.op_type() != 2) return;
    const MapCopy* copy = domain<Maps>().copyOf(player);
    if (end <= now()) return refuse("没有进行中的运送");
    if (!copy || copy->mapId != ESCORT_DELIVERY_MAP_ID) return refuse("请护送物资车到达指定地点");
    const bool doubled = inEventWindow(now(), server().calendar().midnight());
    // The hand-in's only answer is the escort record, so the run ends whatever the bag holds: a full bag's reward
    // comes by mail.
    domain<Letters>().giveOrSend(player, rewardsOf(doubled ? row.act_reward() : row.reward()),
                                 rewardLetters::GUILD_ESCORT);
    end = 0;
    removeCart(player);
    ++player.daily("family.mission.progress." + std::to_string(ESCORT_MISSION));
    tellEscort(player);
    tellMissions(player);
}

bool Guilds::needsTick() const {
    return server().atEvery(CART_REPORTS_EVERY);
}

void Guilds::tick(double) {
    for (Player* player : server().playersInGame()) {
        int64_t& end = player->counters[GUILD_ESCORT_END];
        if (end <= 0) continue;
        if (end <= now()) {
            end = 0;
            removeCart(*player);
            tellEscort(*player);
            continue;
        }
        MapCopy* copy = nullptr;
        if (const auto* cart = carts_->find(*player, &copy)) tellCart(*player, copy->mapId, cellOf(cart->pos()));
    }
}

void Guilds::placeCart(Player& player, std::optional<Cell> cell) {
    const auto* cart = carts_->place(
        player, rules().biaoche_typeid(), cell,
        [&player](moxproto::p_map_monster& cart) {
            cart.set_roleid(player.id);
            cart.set_owner_name(player.name);
        },
        [this](Player& viewer, moxproto::p_map_monster& seen) {
            if (isRival(viewer, seen)) seen.set_roleid(OWNED_BY_THE_MAP);
        });
    if (cart) tellCart(player, domain<Maps>().copyOf(player)->mapId, cellOf(cart->pos()));
}

void Guilds::removeCart(const Player& player) {
    carts_->remove(player);
}

void Guilds::tellCart(Player& player, int64_t mapId, Cell cell) {
    moxproto::m_family_yabiao_pos_toc news;
    news.set_map_id(mapId);
    news.set_tx(cell.x);
    news.set_ty(cell.y);
    player.send(news);
}

}  // namespace devserver
