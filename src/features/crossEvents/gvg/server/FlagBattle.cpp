#include <fmt/format.h>

#include <optional>

#include "config/InstanceMaps.h"
#include "config/codes/BattleRankKinds.h"
#include "devserver/domains/Combat.h"
#include "devserver/domains/GameMaster.h"
#include "devserver/domains/Maps.h"
#include "devserver/domains/Roles.h"
#include "devserver/domains/Standings.h"
#include "devserver/domains/TimedMaps.h"
#include "features/crossEvents/server/ContestDeeds.h"
#include "features/crossEvents/server/CopyStates.h"
#include "features/mail/server/RewardLetters.h"
#include "proto/cross_gvg.pb.h"
#include "tables/cross_gvg_reward.h"

namespace devserver {
namespace {

constexpr double FLAG_BATTLE_REPORT_EVERY = 10;
constexpr int64_t SCORE_A_FLAG = 10;
/// The flags' cells, and the guilds of other servers that fight for them.
constexpr Cell FLAG_CELLS[] = {{30, 40}, {54, 56}, {70, 66}, {44, 80}, {64, 34}};
constexpr const char* OTHER_GUILDS[] = {"霜原帮", "烬歌盟", "寒铁堂", "长风阁", "落雪门", "赤焰殿",
                                        "青锋会", "北辰宫", "天问阁", "云梦泽", "玄武堂", "朱雀楼"};
constexpr int64_t OTHER_GUILD_ID = 90000;
/// The end of the window of the last flag battle whose rewards a role was paid.
constexpr const char* FLAG_BATTLE_PAID_KEY = "gvg.paidFor";
/// What earns each kind of reward row, as its letter says it, with the row's threshold or places for the "{}".
constexpr struct {
    const char* kind;
    const char* deed;
} DEEDS[] = {
    {"enter", "你进入战场为帮派而战"},
    {"kill_role", "你击杀了至少{}名敌方玩家"},
    {"pick_flag", "你为帮派夺得了至少{}面旗帜"},
    {"be_killed", "你被击杀至少{}次仍坚持奋战"},
    {"rank", "你的帮派获得了第{}名"},
};

struct Guild {
    int64_t id = 0;
    std::string server, name, owner;
    int64_t score = 0;
    /// The leader's combat power; unset for the guilds of other servers, which rise with their score.
    std::optional<int64_t> ownerPower;
};

/// One flag battle on one copy of its map: the guilds, who holds each flag, and the clock.
struct FlagBattleBattle {
    int64_t endTime = 0;
    double sinceReport = 0;
    std::vector<Guild> guilds;
    std::vector<int64_t> holders;  ///< by flag, 0 for none
    int reports = 0;
    /// The end of the window that the battle was opened in, which a developer's early end leaves as it was.
    int64_t windowEnd = 0;
    /// By role: the flags it took for its guild.
    std::map<int64_t, int64_t> picks;
    ContestDeeds deeds;
    bool over = false;
};

/// The guild flag battle as the local server plays it: a timed map (`TimedMaps`), on which the role's guild takes a
/// flag a report from the others, every guild scores for the flags it holds, and the final ranking goes out at the
/// window's end or at "gvg end". Its rewards come by mail as it ends.
class FlagBattle : public Domain {
    void init() override {
        on(&FlagBattle::rank);
        on(&FlagBattle::flags);
        domain<Maps>().entered.connect(*this, [this](Player& player, MapCopy& copy) {
            if (copy.mapId != CROSS_GVG_MAP_ID) return;
            FlagBattleBattle& battle = battles_.of(copy);
            if (battle.endTime == 0) open(battle);
            join(battle, player);
            report(player, battle);
        });
        domain<Combat>().roleDied.connect(*this, [this](Player& player, const Killer& killer) {
            FlagBattleBattle* battle = battleOf(player);
            if (!battle || battle->over || !killer.player) return;
            battle->deeds.fell(player, *killer.player);
        });
        domain<GameMaster>().add(
            {"gvg", "ends the cross-server guild flag battle on the role's map now, with its final ranking"},
            [this](Player& player, const GameMaster::Arguments&) {
                MapCopy* copy = domain<Maps>().copyOf(player);
                FlagBattleBattle* battle = copy ? battles_.find(*copy) : nullptr;
                if (!battle) throw GameMaster::Refusal{"不在跨服帮派战中"};
                if (battle->over) throw GameMaster::Refusal{"跨服帮派战已结束"};
                finish(*copy, *battle);
            });
    }

    void open(FlagBattleBattle& battle) {
        battle.endTime = battle.windowEnd = domain<TimedMaps>().endOf(CROSS_GVG_MAP_ID);
        for (int64_t place = 0; const char* name : OTHER_GUILDS) {
            battle.guilds.push_back(
                {OTHER_GUILD_ID + place, fmt::format("S{}", place + 2), name, fmt::format("帮主{}", place + 1), 0});
            ++place;
        }
        battle.holders.assign(std::size(FLAG_CELLS), 0);
        for (size_t flag = 0; flag + 1 < battle.holders.size(); ++flag) battle.holders[flag] = battle.guilds[flag].id;
    }

    void join(FlagBattleBattle& battle, Player& player) {
        const auto& base = Roles::of(player).base();
        const int64_t guildId = base.family_id();
        if (guildId == 0 || findGuild(battle, guildId)) return;
        battle.guilds.push_back(
            {guildId, "本服", base.family_name(), player.name, 0, Roles::of(player).attr().combat_power()});
    }

    static Guild* findGuild(FlagBattleBattle& battle, int64_t id) {
        const auto found = std::ranges::find(battle.guilds, id, &Guild::id);
        return found == battle.guilds.end() ? nullptr : &*found;
    }

    bool needsTick() const override { return !battles_.empty(); }

    void tick(double seconds) override {
        battles_.prune();
        for (MapCopy* copy : domain<Maps>().copies()) {
            FlagBattleBattle* battle = copy->mapId == CROSS_GVG_MAP_ID ? battles_.find(*copy) : nullptr;
            if (battle && !battle->over) play(*copy, *battle, seconds);
        }
    }

    void play(MapCopy& copy, FlagBattleBattle& battle, double seconds) {
        if (now() >= battle.endTime) return finish(copy, battle);
        battle.sinceReport += seconds;
        if (battle.sinceReport < FLAG_BATTLE_REPORT_EVERY) return;
        battle.sinceReport = 0;
        // The roles' guilds take one flag after another.
        for (const auto& [id, player] : copy.players) {
            const int64_t guildId = Roles::of(*player).base().family_id();
            const size_t flag = static_cast<size_t>(battle.reports) % battle.holders.size();
            if (guildId == 0 || battle.holders[flag] == guildId) continue;
            battle.holders[flag] = guildId;
            ++battle.picks[id];
        }
        ++battle.reports;
        for (int64_t holder : battle.holders)
            if (Guild* guild = findGuild(battle, holder)) guild->score += SCORE_A_FLAG;
        for (const auto& [id, player] : copy.players) report(*player, battle);
    }

    /// The guilds of other servers and those of the roles, by score.
    static Standings<int64_t, const Guild*> ranked(const FlagBattleBattle& battle) {
        Standings<int64_t, const Guild*> guilds;
        for (const Guild& guild : battle.guilds) {
            if (guild.ownerPower)
                guilds.ours(guild.id, guild.score, &guild);
            else
                guilds.standIn(guild.id, guild.score, &guild);
        }
        return guilds;
    }

    static moxproto::m_cross_gvg_rank_toc rankingOf(const FlagBattleBattle& battle, int kind) {
        moxproto::m_cross_gvg_rank_toc reply;
        reply.set_kind(kind);
        const auto guilds = ranked(battle);
        for (const auto& placed : guilds.places()) {
            const Guild& guild = *placed.line;
            auto& entry = *reply.add_rank_list();
            entry.set_rank(placed.place);
            entry.set_family_id(guild.id);
            entry.set_server_name(guild.server);
            entry.set_family_name(guild.name);
            entry.set_owner_name(guild.owner);
            entry.set_owner_power(guild.ownerPower.value_or(3'000'000 + guild.score * 1000));
            entry.set_score(guild.score);
        }
        return reply;
    }

    void report(Player& player, const FlagBattleBattle& battle) {
        moxproto::m_cross_gvg_info_toc info;
        const int64_t guildId = Roles::of(player).base().family_id();
        const auto guilds = ranked(battle);
        if (const auto* own = guildId == 0 ? nullptr : guilds.of(guildId)) {
            info.set_score(own->score);
            info.set_rank(own->place);
        }
        info.set_remain_time(std::max<int64_t>(0, battle.endTime - now()));
        player.send(info);
    }

    FlagBattleBattle* battleOf(Player& player) {
        MapCopy* copy = domain<Maps>().copyOf(player);
        return copy ? battles_.find(*copy) : nullptr;
    }

    void rank(Player& player, const moxproto::m_cross_gvg_rank_tos&) {
        const FlagBattleBattle* battle = battleOf(player);
        player.send(battle ? rankingOf(*battle, BATTLE_RANK_ON_DEMAND) : moxproto::m_cross_gvg_rank_toc());
    }

    void flags(Player& player, const moxproto::m_cross_gvg_flag_list_tos&) {
        moxproto::m_cross_gvg_flag_list_toc reply;
        FlagBattleBattle* battle = battleOf(player);
        for (size_t flag = 0; flag < std::size(FLAG_CELLS); ++flag) {
            auto& entry = *reply.add_flag_list();
            entry.mutable_pos()->set_tx(FLAG_CELLS[flag].x);
            entry.mutable_pos()->set_ty(FLAG_CELLS[flag].y);
            const Guild* holder = battle ? findGuild(*battle, battle->holders[flag]) : nullptr;
            if (!holder) continue;
            entry.mutable_owner()->set_family_id(holder->id);
            entry.mutable_owner()->set_server_name(holder->server);
            entry.mutable_owner()->set_family_name(holder->name);
        }
        player.send(reply);
    }

    void finish(MapCopy& copy, FlagBattleBattle& battle) {
        battle.over = true;
        battle.endTime = now();
        for (const auto& [id, player] : copy.players) {
            report(*player, battle);
            pay(*player, battle);
        }
        copy.broadcast(rankingOf(battle, BATTLE_RANK_FINAL));
    }

    /// Each reward that the role earned in the battle, in its own letter: for coming, for the roles it killed, the
    /// flags it took and the times it fell, each as the row's threshold says, and for its guild's final place (a row
    /// of one place, or of the first and last of its places). Once a window: a role that comes into another battle of
    /// the same window after a developer's early end is paid nothing more.
    void pay(Player& player, const FlagBattleBattle& battle) {
        if (!firstPayment(player, FLAG_BATTLE_PAID_KEY, battle.windowEnd)) return;
        const int64_t guildId = Roles::of(player).base().family_id();
        const int64_t place = guildId == 0 ? 0 : ranked(battle).placeOf(guildId);
        const std::map<std::string, int64_t, std::less<>> reached{
            {"enter", 1},
            {"kill_role", ContestDeeds::of(battle.deeds.kills, player)},
            {"pick_flag", ContestDeeds::of(battle.picks, player)},
            {"be_killed", ContestDeeds::of(battle.deeds.deaths, player)},
            {"rank", place},
        };
        for (const auto& row : gameconfig::cross_gvg_reward()) {
            const auto para = row.para();
            const auto found = reached.find(row.reward_type());
            const auto deed =
                std::ranges::find(DEEDS, row.reward_type(), [](const auto& each) { return std::string(each.kind); });
            if (para.empty() || found == reached.end() || deed == std::end(DEEDS)) continue;
            const bool isRank = row.reward_type() == "rank";
            const bool earned =
                isRank ? para.front() <= found->second && found->second <= para.back() : found->second >= para.front();
            if (!earned) continue;
            const std::string places = para.size() > 1 && para.front() != para.back()
                                           ? fmt::format("{}-{}", para.front(), para.back())
                                           : std::to_string(para.front());
            domain<Letters>().send(
                player, rewardLetters::flagBattle(fmt::format(fmt::runtime(deed->deed), places), row.rewards()));
        }
    }

    CopyStates<FlagBattleBattle> battles_;
};

}  // namespace

DEVSERVER_DOMAIN(FlagBattle);

}  // namespace devserver
