#include <algorithm>
#include <functional>
#include <span>
#include <string>
#include <vector>

#include "base/Text.h"
#include "config/codes/ClaimStatus.h"
#include "config/codes/ScoreKinds.h"
#include "devserver/core/RoundClaims.h"
#include "devserver/core/Server.h"
#include "devserver/domains/Bag.h"
#include "devserver/domains/GoodsErrors.h"
#include "devserver/domains/Payments.h"
#include "devserver/domains/Roles.h"
#include "devserver/domains/Standings.h"
#include "features/recharge/server/RewardItems.h"
#include "proto/bazhu.pb.h"

namespace devserver {
namespace {

constexpr int64_t CONTEST_DAYS = 3;
constexpr int64_t LIANCHONG_ACT = 1002, GEM_ACT = 1012, WINGS = 123;
constexpr int LIANCHONG_DAYS = 3, PLACES = 5;
constexpr int64_t TIERS[] = {30000, 150000};

struct Contest {
    int64_t actId;
    const char* desc;
};
constexpr Contest CONTESTS[] = {
    {1001, "服务器冠名|充值最多的三位玩家争夺本服命名权。|bazhuCrown#0#40"},
    {LIANCHONG_ACT, "连充豪礼|每日充值达到档位即可领取当天豪礼。"},
    {1003, "充值比拼|活动期间累计充值排名前五可获得丰厚奖励。"},
    {1004, "转生竞技|转生等级排名前五可获得奖励。"},
    {1005, "翅膀进阶|翅膀阶数排名前五可获得奖励。"},
    {GEM_ACT, "宝石比拼|宝石积分排名前五可获得奖励。"},
};
const std::vector<config::Item> PLACE_REWARDS{{22700107, 2, true}, {310010, 10, true}};
const std::vector<config::Item> DAY_REWARDS{{22700101, 2, true}, {22700102, 1, true}};
constexpr const char* RIVALS[] = {"雪落无声", "铁骑", "青衫客"};
/// What the first two rivals have recharged in every round, in diamonds (100 and 20 yuan); the third recharges nothing.
constexpr int64_t RIVAL_RECHARGES[] = {500000, 100000};
/// The rebirth tiers of the first two rivals, which the roles' own tiers are ranked among.
constexpr int64_t RIVAL_GRADES[] = {12, 6};
/// The wing stages of the first two rivals. The local server keeps no wings, so no role has a stage to rank.
constexpr int64_t RIVAL_WING_STAGES[] = {23, 15}, WINGS_RANKED_FROM = 5;
/// The gem points (宝石积分, which gems sold to the jeweller earn) of the first two rivals, which the roles' own points
/// are ranked among from the least that the contest ranks.
constexpr int64_t RIVAL_GEM_SCORES[] = {12000, 3000}, GEMS_RANKED_FROM = 500;
constexpr size_t NAMED_PLACES = 3;

/// The hegemon contest on the local server: six contests in rounds of three days from the opening; the recharge and
/// the rebirth and the gem rankings, each one for the server, of its roles among two rivals (the recharge's first three
/// hold the naming right); the wings' ranking, of the rivals alone, where every role stands unranked; and the
/// consecutive recharge counted a day for each tier that the day's recharge reaches. What a round counts (its recharge,
/// its days, its claims) starts again with the next round.
class Hegemons : public Domain {
    void init() override {
        on(&Hegemons::menus);
        on(&Hegemons::naming);
        on(&Hegemons::recharge);
        on(&Hegemons::lianchong);
        on(&Hegemons::fetch);
        on(&Hegemons::rebirth);
        on(&Hegemons::advancement);
        on(&Hegemons::gems);
        onNews({News::Recharge, News::Day}, [this](Player& player) {
            count(player);
            lianchong(player, {});
        });
    }

    RoundClaims rounds() const { return {server().calendar(), "bazhu", CONTEST_DAYS}; }
    Calendar::Cycle round() const { return rounds().round(); }
    static std::string key(int64_t tier) { return "lianchong." + text::number(tier); }
    int64_t& days(Player& player, int64_t tier) const { return rounds().count(player, key(tier) + ".days"); }
    int64_t& claimed(Player& player, int64_t tier, int64_t day) const {
        return rounds().count(player, key(tier) + ".claimed." + text::number(day));
    }
    /// The diamonds recharged in this round, which its recharge ranking compares.
    int64_t& rechargedThisRound(Player& player) const { return rounds().count(player, "recharged"); }

    void count(Player& player) {
        // The round's recharge grows by what the recharges since the last news paid in.
        rechargedThisRound(player) += Payments::paidSinceHeard(player, Payments::RECHARGED_GOLD, "bazhu");
        for (const int64_t tier : TIERS) {
            int64_t& counted = player.daily("bazhu." + key(tier) + ".counted");
            if (counted > 0 || player.daily(Payments::RECHARGED_GOLD) < tier) continue;
            counted = 1;
            ++days(player, tier);
        }
    }

    int stateOf(Player& player, int64_t tier, int64_t day) const {
        return RoundClaims::status(claimed(player, tier, day), days(player, tier) >= day);
    }

    /// One of the server's rankings: the rivals, each with its name, and the roles of this server, by what the
    /// ranking compares.
    using Ranking = Standings<int64_t, std::string>;
    static const std::string& nameOf(const Ranking::Entry& standing) {
        return standing.role ? standing.role->name : standing.line;
    }

    /// One ranking for the server, most first: the rivals with their values, and every role whose value is above 0. A
    /// role passes a rival only by more.
    template <class ValueOf>
    Ranking standings(std::span<const int64_t> rivalValues, ValueOf valueOf) const {
        Ranking ranked;
        for (size_t i = 0; i < rivalValues.size(); ++i)
            ranked.standIn(static_cast<int64_t>(i) + 2, rivalValues[i], RIVALS[i]);
        return ranked.rolesAbove0(server().players(), valueOf);
    }
    Ranking rechargeStandings() const {
        return standings(RIVAL_RECHARGES, [this](Player& role) { return rechargedThisRound(role); });
    }

    /// The ranking's first places, each with its value where the reply's row has one.
    template <class Rows>
    static void fillPlaces(Rows& rows, const Ranking& ranked, void (moxproto::p_bazhu_rank::*setValue)(int64_t)) {
        const auto first = ranked.first(PLACES);
        for (int place = 1; place <= PLACES; ++place) {
            auto& row = *rows.Add();
            row.set_rank_index(place);
            if (place <= static_cast<int>(first.size())) {
                const auto& standing = first[place - 1];
                row.set_role_id(standing.id);
                row.set_role_name(nameOf(standing));
                if (setValue) (row.*setValue)(standing.score);
            }
            addRewardItems(*row.mutable_item_list(), PLACE_REWARDS);
        }
    }

    /// The role's place among the ranking's first places; 0 while it is not among them.
    static int placeOf(const Player& player, const Ranking& ranked) {
        const int place = ranked.placeOf(player);
        return place <= PLACES ? place : 0;
    }

    void menus(Player& player, const moxproto::m_bazhu_act_info_tos&) {
        moxproto::m_bazhu_act_info_toc reply;
        for (const Contest& contest : CONTESTS) {
            auto& menu = *reply.add_list();
            menu.set_act_id(contest.actId);
            menu.set_desc(contest.desc);
            menu.set_end_time(round().end);
        }
        player.send(reply);
    }

    /// The naming right goes to the three who recharge the most: the first three of the recharge ranking.
    void naming(Player& player, const moxproto::m_bazhu_guanming_info_tos&) {
        moxproto::m_bazhu_guanming_info_toc reply;
        const auto ranked = rechargeStandings();
        for (const auto& placed : ranked.first(NAMED_PLACES)) reply.add_list()->set_role_name(nameOf(placed));
        player.send(reply);
    }

    /// The recharge ranking's first places and the role's own place in it, 0 while it is not among them.
    void recharge(Player& player, const moxproto::m_bazhu_chongzhibipin_info_tos&) {
        moxproto::m_bazhu_chongzhibipin_info_toc reply;
        const auto ranked = rechargeStandings();
        fillPlaces(*reply.mutable_list(), ranked, nullptr);
        reply.set_rank_index(placeOf(player, ranked));
        reply.set_pay_gold(rechargedThisRound(player));
        player.send(reply);
    }

    void rebirth(Player& player, const moxproto::m_bazhu_zhuansheng_info_tos&) {
        moxproto::m_bazhu_zhuansheng_info_toc reply;
        const auto grade = [](Player& role) { return static_cast<int64_t>(Roles::of(role).attr().grade()); };
        fillPlaces(*reply.mutable_list(), standings(RIVAL_GRADES, grade), &moxproto::p_bazhu_rank::set_zhuansheng);
        player.send(reply);
    }

    void advancement(Player& player, const moxproto::m_bazhu_jinjiebipin_info_tos& request) {
        moxproto::m_bazhu_jinjiebipin_info_toc reply;
        reply.set_act_id(request.act_id());
        reply.set_jinjie_type(WINGS);
        reply.set_cond_limit(WINGS_RANKED_FROM);
        // The role's own stage and place stay 0: unranked.
        fillPlaces(*reply.mutable_list(), standings(RIVAL_WING_STAGES, [](Player&) { return int64_t{0}; }),
                   &moxproto::p_bazhu_rank::set_jinjie_value);
        player.send(reply);
    }

    void gems(Player& player, const moxproto::m_bazhu_baoshibipin_info_tos& request) {
        moxproto::m_bazhu_baoshibipin_info_toc reply;
        reply.set_act_id(request.act_id());
        const auto ranked = standings(RIVAL_GEM_SCORES, [](Player& role) {
            const int64_t points = Roles::score(role, ScoreType::JEMSTONE);
            return points >= GEMS_RANKED_FROM ? points : 0;
        });
        reply.set_score(Roles::score(player, ScoreType::JEMSTONE));
        reply.set_cond_limit(GEMS_RANKED_FROM);
        reply.set_my_rank_index(placeOf(player, ranked));
        fillPlaces(*reply.mutable_list(), ranked, &moxproto::p_bazhu_rank::set_score);
        player.send(reply);
    }

    void lianchong(Player& player, const moxproto::m_bazhu_lianchonghaoli_info_tos&) {
        moxproto::m_bazhu_lianchonghaoli_info_toc reply;
        reply.set_act_id(LIANCHONG_ACT);
        for (const int64_t tier : TIERS) {
            for (int64_t day = 1; day <= LIANCHONG_DAYS; ++day) {
                auto& row = *reply.add_list();
                row.set_pay(tier);
                row.set_day(day);
                row.set_state(stateOf(player, tier, day));
                addRewardItems(*row.mutable_item_list(), DAY_REWARDS);
            }
        }
        player.send(reply);
    }

    void fetch(Player& player, const moxproto::m_bazhu_lianchonghaoli_fetch_tos& request) {
        using Reply = moxproto::m_bazhu_lianchonghaoli_fetch_toc;
        const bool known = std::ranges::find(TIERS, request.pay()) != std::end(TIERS) && request.day() >= 1 &&
                           request.day() <= LIANCHONG_DAYS;
        if (!known) return refuse<Reply>(player, ERR_ACTIVITY_NOT_OPEN);
        if (const int code = domain<Bag>().giveOnce(player, claimed(player, request.pay(), request.day()), DAY_REWARDS,
                                                    stateOf(player, request.pay(), request.day()) == CLAIM_CLAIMABLE))
            return refuse<Reply>(player, code);
        player.send(Reply());
        lianchong(player, {});
    }
};

}  // namespace

DEVSERVER_DOMAIN(Hegemons);

}  // namespace devserver
