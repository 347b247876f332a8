#include <fmt/format.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "config/InstanceMaps.h"
#include "devserver/core/ErrorCodes.h"
#include "devserver/domains/Bag.h"
#include "devserver/domains/Maps.h"
#include "devserver/domains/Roles.h"
#include "features/crossEvents/server/CopyStates.h"
#include "features/crossServer/kuafu/server/CrossServers.h"
#include "features/guild/family/server/Guilds.h"
#include "features/mail/server/Letters.h"
#include "proto/cross_familylol.pb.h"
#include "tables/buffVO.h"
#include "tables/cross_familylol.h"
#include "tables/cross_familylol_camp.h"
#include "tables/cross_familylol_rankreward.h"

namespace devserver {
namespace {

constexpr int OWN_CAMP = 1;
constexpr int CHAMPIONSHIP_BATTLE_SECONDS = 30 * 60, FINAL_SECONDS = 20 * 60, BOSS_RETURNS_AFTER = 60;
/// How often the battle's state is told, and how much of the enemy's gate and base a report takes away.
constexpr double CHAMPIONSHIP_REPORT_EVERY = 10;
constexpr int DAMAGE_A_REPORT = 20;
constexpr int GUILDS_A_GRADE = 16;
/// The own guild's places, in its war zone and on the ladder.
constexpr int OWN_ZONE_PLACE = 2, OWN_GRADE_PLACE = 5, OWN_GRADE = 1;
constexpr int FRIDAY = 5, SATURDAY = 6;
constexpr int FINAL_FROM_SECOND = 21 * 3600;
/// The row of `errorCode` that says the role is in no guild.
constexpr int ERR_FAMILY_NOT_JOINED = 601;
/// The troop that a choice of 2 names; any other choice names the first.
constexpr int SOLDIER_TROOP = 2;
/// A role's rounds won today, of which the first pays the stage's reward.
constexpr const char* ROUND_REWARD_KEY = "familylol.roundsWon";
/// A role's finals played to their end this week, of which the first pays.
constexpr const char* FINAL_REWARD_KEY = "familylol.finalsPlayed";
/// A guild's sign-up of the week, kept with the role that founded it, as the guild's own record is.
constexpr const char* SIGNED_UP_KEY = "familylol.guildSignedUp";
/// A role's letter of the week that says the sign-up has opened.
constexpr const char* SIGN_UP_NOTICE_KEY = "familylol.signUpNotice";
constexpr int64_t SECONDS_A_WEEK = 7 * 24 * 3600;
constexpr const char* GUILDS[] = {"霜原帮", "烬歌盟", "寒铁堂", "长风阁", "落雪门", "赤焰殿", "青锋会", "北辰宫"};

/// A battle on one copy of the championship's map, which ends with it.
struct ChampionshipBattle {
    int enemyDoor = 100, enemyBase = 100, ownDoor = 100, ownBase = 100;
    int64_t endTime = 0;
    int64_t bossBack = 0;
    double sinceReport = 0;
    bool over = false;
};

/// The final: the camps' scores, which grow as the flags are held.
struct Final {
    int64_t score1 = 0, score2 = 0;
    int64_t endTime = 0;
    double sinceReport = 0;
    bool over = false;
};

/// The championship as the server runs it: the weekly sign-up of guilds within the table's window, the bracket, the
/// grade rankings with the own guild in them, the two rewards a week, and the battles on its two maps, which the local
/// server plays out by itself.
///
/// Its letters: as the sign-up opens, the notice to every role in a guild; as a guild signs up, the sign-up's letter to
/// each of its members. The local server keeps no bracket of the guilds that signed up (its bracket is a picture of
/// other servers' guilds), and nothing says who meets whom, so the letters of the next opponent, of a bye and of the
/// Sunday league have no moment here and are not sent.
class Championship : public Domain {
    void init() override {
        nextNotice_ = nextSignUpOpening();
        // A guild founded again by the same role has the same id, and signs up anew.
        domain<Guilds>().dissolved.connect(*this, [this](int64_t id) {
            if (Player* founder = server().findPlayer(id)) founder->weekly(SIGNED_UP_KEY) = 0;
        });
        // The client asks for the reward state only as it enters the game: joining or leaving a guild, and a new
        // week, change it.
        domain<Guilds>().membershipChanged.connect(*this, [this](Player& player) {
            if (server().isInGame(player)) rewardInfo(player, {});
        });
        onNews({News::Day}, [this](Player& player) { rewardInfo(player, {}); });
        on(&Championship::apply);
        on(&Championship::fight);
        on(&Championship::rank);
        on(&Championship::reward);
        on(&Championship::rewardInfo);
        on(&Championship::flagList);
        on(&Championship::changeSkin);
        domain<Maps>().entered.connect(*this, [this](Player& player, MapCopy& copy) { arrive(player, copy); });
        domain<Maps>().left.connect(*this, [this](Player& player, MapCopy& copy) {
            if (copy.mapId == CROSS_CONFLICT_MAP_ID) changeBack(player);
        });
        // The battles are between guilds: a role in none is refused as its sign-up is.
        domain<CrossServers>().addEntryRule([this](Player& player, int64_t mapId) -> int {
            if (!isChampionshipMap(mapId)) return 0;
            if (!contestDay()) return ERR_ACTIVITY_NOT_OPEN;
            return domain<Guilds>().guildOf(player) ? 0 : ERR_FAMILY_NOT_JOINED;
        });
        // By the map of the role's place, which is stored before the role is described on entering: the copy it
        // joins is its own only afterwards.
        domain<Maps>().describing.connect(*this, [](Player& player, moxproto::p_map_role& role) {
            if (isChampionshipMap(Roles::of(player).pos().map_id())) role.set_battle_team(OWN_CAMP);
        });
    }

    bool needsTick() const override {
        return !choosing_.empty() || !battles_.empty() || !finals_.empty() || now() >= nextNotice_ ||
               now() < nextNotice_ - SECONDS_A_WEEK;
    }

    void tick(double seconds) override {
        if (now() >= nextNotice_) noticeSignUp();
        // Moved on or back past a week: the next opening from now.
        if (now() >= nextNotice_ || now() < nextNotice_ - SECONDS_A_WEEK) nextNotice_ = nextSignUpOpening();
        battles_.prune();
        finals_.prune();
        for (int64_t id : std::exchange(choosing_, {})) {
            if (Player* player = server().findPlayer(id)) offerTroops(*player);
        }
        for (MapCopy* copy : domain<Maps>().copies()) {
            if (copy->mapId == CROSS_CONFLICT_MAP_ID) playBattle(*copy, seconds);
            if (copy->mapId == CROSS_CONFLICT_FINAL_MAP_ID) playFinal(*copy, seconds);
        }
    }

    static bool isChampionshipMap(int64_t mapId) {
        return mapId == CROSS_CONFLICT_MAP_ID || mapId == CROSS_CONFLICT_FINAL_MAP_ID;
    }

    /// A guild signs up once a week, within the window of the table's weekdays and times, and its members are each
    /// sent the sign-up's letter. A guild signed up already is told so as success, for it stands signed up: the
    /// table of codes has no refusal that says so.
    void apply(Player& player, const moxproto::m_cross_familylol_apply_tos&) {
        moxproto::m_cross_familylol_apply_toc reply;
        const moxproto::p_family_info* guild = domain<Guilds>().guildOf(player);
        const int code = !guild ? ERR_FAMILY_NOT_JOINED : !signUpIsOpen() ? ERR_ACTIVITY_NOT_OPEN : 0;
        if (code != 0) {
            reply.set_error_code(code);
            return player.send(reply);
        }
        reply.set_succ(true);
        player.send(reply);
        if (std::exchange(signedUp(*guild, player), 1) != 0) return;
        const auto& rules = gameconfig::cross_familylol().at(1);
        const GameLetter letter{.title = rules.apply_mail_title(), .text = rules.apply_mail_context()};
        for (Player* member : domain<Guilds>().membersOf(*guild)) domain<Letters>().send(*member, letter);
    }

    int64_t& signedUp(const moxproto::p_family_info& guild, Player& applicant) {
        Player* founder = server().findPlayer(guild.family_id());
        return (founder ? *founder : applicant).weekly(SIGNED_UP_KEY);
    }

    /// Seconds from Monday's midnight.
    static int64_t secondOfWeek(int64_t weekday, const config::TimeOfDay& time) {
        return (weekday - 1) * 24 * 3600 + time.secondsOfDay();
    }
    int64_t secondOfThisWeek() const {
        const auto& calendar = server().calendar();
        return secondOfWeek(calendar.weekday(), {}) + calendar.secondsOfDay();
    }

    bool signUpIsOpen() const {
        const auto& rules = gameconfig::cross_familylol().at(1);
        const int64_t second = secondOfThisWeek();
        return secondOfWeek(rules.weekofdaystart(), rules.applystart()) <= second &&
               second < secondOfWeek(rules.weekofdayend(), rules.applyend());
    }

    /// When the sign-up opens next: this week's opening if it is still to come, else the next week's.
    int64_t nextSignUpOpening() const {
        const auto& rules = gameconfig::cross_familylol().at(1);
        const int64_t opening = now() - secondOfThisWeek() + secondOfWeek(rules.weekofdaystart(), rules.applystart());
        return opening > now() ? opening : opening + SECONDS_A_WEEK;
    }

    /// The sign-up has opened: every role in a guild, online or not, is told so once a week, while it is open.
    void noticeSignUp() {
        if (!signUpIsOpen()) return;
        const auto& rules = gameconfig::cross_familylol().at(1);
        const GameLetter letter{.title = rules.notice_mail_title(), .text = rules.notice_mail_context()};
        for (Player* role : server().players()) {
            if (domain<Guilds>().guildOf(*role) && role->weekly(SIGN_UP_NOTICE_KEY)++ == 0)
                domain<Letters>().send(*role, letter);
        }
    }

    /// The battles are fought from Friday, and the final runs until the week ends.
    bool contestDay() const { return server().calendar().weekday() >= FRIDAY; }

    /// The knock-out rounds run on Friday and Saturday; the final from Saturday at nine until the week ends.
    bool finalUnderWay() const {
        const auto& calendar = server().calendar();
        const int weekday = calendar.weekday();
        return weekday > SATURDAY || (weekday == SATURDAY && calendar.secondsOfDay() >= FINAL_FROM_SECOND);
    }

    void fight(Player& player, const moxproto::m_cross_familylol_fight_tos&) {
        moxproto::m_cross_familylol_fight_toc reply;
        const auto& calendar = server().calendar();
        const int roundsPlayed = finalUnderWay() ? 5 : calendar.weekday() >= FRIDAY ? 3 : 1;
        google::protobuf::RepeatedPtrField<std::string>* const lists[] = {
            reply.mutable_round_1(), reply.mutable_round_2(), reply.mutable_round_3(), reply.mutable_round_4(),
            reply.mutable_round_5()};
        // The first round's boxes hold a guild of a server each; each later box, one of the two that met for it in the
        // round before, the first of them in one box and the second in the next.
        std::vector<std::pair<std::string, std::string>> boxes;
        for (int box = 0; box < GUILDS_A_GRADE; ++box)
            boxes.emplace_back(fmt::format("S{}区", box + 1), GUILDS[box % std::size(GUILDS)]);
        for (int column = 0; column < roundsPlayed && !boxes.empty(); ++column) {
            std::vector<std::pair<std::string, std::string>> winners;
            for (size_t box = 0; box < boxes.size(); ++box) {
                lists[column]->Add(std::string(boxes[box].first));
                lists[column]->Add(std::string(boxes[box].second));
                if (box % 2 == 1) winners.push_back(boxes[box - 1 + (box / 2 + column) % 2]);
            }
            boxes = std::move(winners);
        }
        player.send(reply);
    }

    void rank(Player& player, const moxproto::m_cross_familylol_rank_tos& request) {
        moxproto::m_cross_familylol_rank_toc reply;
        reply.set_key(request.key());
        // A role in no guild has no guild to rank: its places stay 0, "not ranked".
        const moxproto::p_family_info* guild = domain<Guilds>().guildOf(player);
        for (int place = 1; place <= GUILDS_A_GRADE; ++place) {
            auto& entry = *reply.add_rank_list();
            const bool own = guild && request.key() == OWN_GRADE && place == OWN_GRADE_PLACE;
            entry.set_rank(place);
            entry.set_family_name(own ? guild->family_name()
                                      : fmt::format("{}{}", GUILDS[place % std::size(GUILDS)], request.key()));
            entry.set_server_name(fmt::format("S{}", place));
            entry.set_owner_name(own ? player.name : fmt::format("帮主{}", place));
            entry.set_power(5'000'000 - place * 120'000 - request.key() * 300'000);
            entry.set_exp(9'000 - place * 400);
        }
        if (guild) {
            reply.set_rank1(OWN_ZONE_PLACE);
            reply.set_rank2(OWN_GRADE_PLACE);
            reply.set_exp(9'000 - OWN_GRADE_PLACE * 400);
        }
        player.send(reply);
    }

    static std::string claimKey(int kind) { return fmt::format("familylol.reward{}", kind); }

    void reward(Player& player, const moxproto::m_cross_familylol_reward_tos& request) {
        moxproto::m_cross_familylol_reward_toc reply;
        if (!domain<Guilds>().guildOf(player)) {
            reply.set_error_code(ERR_FAMILY_NOT_JOINED);
            return player.send(reply);
        }
        const int kind = request.type() == 2 ? 2 : 1;
        const int place = kind == 1 ? OWN_ZONE_PLACE : OWN_GRADE_PLACE;
        std::vector<config::Item> items;
        for (const auto& row : gameconfig::cross_familylol_rankreward()) {
            if (row.rank_type() == kind && row.rank_start() <= place && place <= row.rank_end())
                std::ranges::copy(row.reward(), std::back_inserter(items));
        }
        if (const int code = domain<Bag>().giveOnce(player, player.weekly(claimKey(kind)), items)) {
            reply.set_error_code(code);
            return player.send(reply);
        }
        reply.set_succ(true);
        player.send(reply);
        rewardInfo(player, {});
    }

    void rewardInfo(Player& player, const moxproto::m_cross_familylol_reward_info_tos&) {
        moxproto::m_cross_familylol_reward_info_toc reply;
        const bool inGuild = domain<Guilds>().guildOf(player) != nullptr;
        reply.set_has_reward_qu(inGuild && player.weekly(claimKey(1)) == 0);
        reply.set_has_reward_fu(inGuild && player.weekly(claimKey(2)) == 0);
        player.send(reply);
    }

    void flagList(Player& player, const moxproto::m_cross_familylol_flag_list_tos&) {
        static constexpr int FLAGS[][3] = {{30, 40, 1}, {54, 56, 0}, {70, 66, 2}, {44, 80, 1}, {64, 34, 0}};
        moxproto::m_cross_familylol_flag_list_toc reply;
        for (const auto& [x, y, camp] : FLAGS) {
            auto& flag = *reply.add_flag_list();
            flag.mutable_pos()->set_tx(x);
            flag.mutable_pos()->set_ty(y);
            flag.mutable_owner()->set_battle_team(camp);
        }
        player.send(reply);
    }

    /// Draws the role in the body of the chosen troop's buff, as the choice's cards show it, until it leaves the
    /// battle map.
    void changeSkin(Player& player, const moxproto::m_cross_familylol_change_skin_tos& request) {
        const MapCopy* copy = domain<Maps>().copyOf(player);
        if (!copy || copy->mapId != CROSS_CONFLICT_MAP_ID) return;
        const auto camp = gameconfig::cross_familylol_camp().find(OWN_CAMP);
        if (!camp) return;
        const auto buff =
            gameconfig::buffVO().find(request.type() == SOLDIER_TROOP ? camp->soldier_buffid() : camp->car_buffid());
        if (!buff || buff->body_skin() == 0) return;
        ownLooks_.try_emplace(player.id, Roles::of(player).attr().skin());
        domain<Roles>().change(player, [&](moxproto::p_role_detail& role) {
            moxproto::p_skin& skin = *role.mutable_attr()->mutable_skin();
            skin.set_skinid(buff->body_skin());
            for (auto clear : {&moxproto::p_skin::clear_seal, &moxproto::p_skin::clear_fashion_wing,
                               &moxproto::p_skin::clear_clothes, &moxproto::p_skin::clear_mounts,
                               &moxproto::p_skin::clear_weapon, &moxproto::p_skin::clear_stamp,
                               &moxproto::p_skin::clear_zhenling_jin, &moxproto::p_skin::clear_zhenling_mu,
                               &moxproto::p_skin::clear_zhenling_huo, &moxproto::p_skin::clear_zhenling_shui,
                               &moxproto::p_skin::clear_zhenling_tu, &moxproto::p_skin::clear_hat})
                (skin.*clear)();
        });
    }

    void changeBack(Player& player) {
        const auto found = ownLooks_.find(player.id);
        if (found == ownLooks_.end()) return;
        const moxproto::p_skin own = found->second;
        ownLooks_.erase(found);
        domain<Roles>().change(player,
                               [&](moxproto::p_role_detail& role) { *role.mutable_attr()->mutable_skin() = own; });
    }

    void arrive(Player& player, MapCopy& copy) {
        if (copy.mapId == CROSS_CONFLICT_MAP_ID) {
            ChampionshipBattle& battle = battles_.of(copy);
            if (battle.endTime == 0) {
                battle.endTime = now() + CHAMPIONSHIP_BATTLE_SECONDS;
                battle.bossBack = now() + BOSS_RETURNS_AFTER;
            }
            // After the reply to the entry, which clears the client's panels.
            choosing_.push_back(player.id);
            reportBattle(copy, battle);
        } else if (copy.mapId == CROSS_CONFLICT_FINAL_MAP_ID) {
            Final& final = finals_.of(copy);
            if (final.endTime == 0) final.endTime = now() + FINAL_SECONDS;
            reportFinal(copy, final);
        }
    }

    static void offerTroops(Player& player) {
        moxproto::m_cross_familylol_notify_skin_toc troops;
        troops.set_battle_team(OWN_CAMP);
        troops.set_choose(1);
        player.send(troops);
    }

    void playBattle(MapCopy& copy, double seconds) {
        ChampionshipBattle* found = battles_.find(copy);
        if (!found || found->over) return;
        ChampionshipBattle& battle = *found;
        battle.sinceReport += seconds;
        if (battle.sinceReport < CHAMPIONSHIP_REPORT_EVERY) return;
        battle.sinceReport = 0;
        if (battle.enemyDoor > 0)
            battle.enemyDoor = std::max(0, battle.enemyDoor - DAMAGE_A_REPORT);
        else
            battle.enemyBase = std::max(0, battle.enemyBase - DAMAGE_A_REPORT);
        battle.ownDoor = std::max(0, battle.ownDoor - DAMAGE_A_REPORT / 4);
        reportBattle(copy, battle);
        if (battle.enemyBase == 0) finishBattle(copy, battle);
    }

    void reportBattle(const MapCopy& copy, const ChampionshipBattle& battle) {
        moxproto::m_cross_familylol_info_toc info;
        info.set_enmy_door_hp(battle.enemyDoor);
        info.set_enmy_base_hp(battle.enemyBase);
        info.set_my_door_hp(battle.ownDoor);
        info.set_my_base_hp(battle.ownBase);
        info.set_left_time(std::max<int64_t>(0, battle.endTime - now()));
        copy.broadcast(info);
        moxproto::m_cross_familylol_boss_toc boss;
        const int64_t back = battle.bossBack - now();
        boss.set_state(back <= 0 ? 1 : 2);
        boss.set_left_time(std::max<int64_t>(0, back));
        copy.broadcast(boss);
    }

    /// The own camp has taken the enemy's base: the round is won. Every role on the map is shown the winner's
    /// prestige and reward, and the reward comes by mail in the stage's reward letter, once a day for a role, since a
    /// guild plays one round of the bracket a day.
    void finishBattle(const MapCopy& copy, ChampionshipBattle& battle) {
        battle.over = true;
        const auto& rules = gameconfig::cross_familylol().at(1);
        moxproto::m_cross_familylol_round_result_toc result;
        result.set_is_win(true);
        result.set_exp(rules.winner_respect());
        for (const config::Item& reward : rules.winner_reward()) {
            auto& item = *result.add_item_list();
            item.set_key(reward.typeid_);
            item.set_val(reward.num);
        }
        copy.broadcast(result);
        const GameLetter letter{
            .title = rules.reward_mail_title(), .text = rules.reward_mail_context(), .goods = rules.winner_reward()};
        for (const auto& [id, player] : copy.players) {
            if (player->daily(ROUND_REWARD_KEY)++ == 0) domain<Letters>().send(*player, letter);
        }
    }

    void playFinal(MapCopy& copy, double seconds) {
        Final* found = finals_.find(copy);
        if (!found || found->over) return;
        Final& final = *found;
        if (now() >= final.endTime) return finishFinal(copy, final);
        final.sinceReport += seconds;
        if (final.sinceReport < CHAMPIONSHIP_REPORT_EVERY) return;
        final.sinceReport = 0;
        final.score1 += 30;
        final.score2 += 20;
        reportFinal(copy, final);
    }

    /// The final's time is up: the camp of the higher score has won. Its rewards come by mail in the league's letter,
    /// the winner's or the loser's words and rewards by the own camp's score, once a week for a role, as the final is
    /// played once a week.
    void finishFinal(const MapCopy& copy, Final& final) {
        final.over = true;
        reportFinal(copy, final);
        const auto& rules = gameconfig::cross_familylol().at(1);
        const bool won = final.score1 > final.score2;
        const GameLetter letter{.title = rules.lpl_mail_title(),
                                .text = won ? rules.lpl_win_context() : rules.lpl_loser_context(),
                                .goods = won ? rules.final_winner_reward() : rules.final_loser_reward()};
        for (const auto& [id, player] : copy.players) {
            if (player->weekly(FINAL_REWARD_KEY)++ == 0) domain<Letters>().send(*player, letter);
        }
    }

    void reportFinal(const MapCopy& copy, const Final& final) {
        moxproto::m_cross_familylol_final_info_toc info;
        info.set_team_score1(final.score1);
        info.set_team_score2(final.score2);
        info.set_remain_time(std::max<int64_t>(0, final.endTime - now()));
        copy.broadcast(info);
    }

    /// When the sign-up opens next, for its notice.
    int64_t nextNotice_ = 0;
    std::vector<int64_t> choosing_;
    /// The look of each transformed role, given back when it leaves the battle map.
    std::map<int64_t, moxproto::p_skin> ownLooks_;
    CopyStates<ChampionshipBattle> battles_;
    CopyStates<Final> finals_;
};

}  // namespace

DEVSERVER_DOMAIN(Championship);

}  // namespace devserver
