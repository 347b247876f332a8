#include <gmock/gmock.h>

#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "config/codes/ClaimStatus.h"
#include "config/codes/ScoreKinds.h"
#include "devserver/core/LocalPeer.h"
#include "devserver/domains/Accounts.h"
#include "devserver/domains/GameMaster.h"
#include "devserver/domains/Roles.h"
#include "proto/bazhu.pb.h"

namespace hegemonServerTest {

namespace {

using namespace devserver;

constexpr int64_t ROUND_DAYS = 3, LOWER_TIER = 30000, RECHARGED = 10 * 5000;

/// A role on the first day of a round of the contest, who recharges 10 yuan and claims the first day of the lower
/// tier of the consecutive recharge.
class HegemonServer : public testing::Test {
protected:
    HegemonServer() {
        peer_.play(player_);
        Calendar& calendar = server_.calendar();
        calendar.setServerDay(calendar.serverDay() - calendar.cycle(ROUND_DAYS).day + 1 + ROUND_DAYS);
    }

    void command(const std::string& line) { ASSERT_EQ(server_.domain<GameMaster>().run(player_, line), ""); }

    int64_t rechargeRanked() {
        peer_.send(moxproto::m_bazhu_chongzhibipin_info_tos());
        return peer_.take<moxproto::m_bazhu_chongzhibipin_info_toc>().back().pay_gold();
    }
    int firstDayOfTheLowerTier() {
        peer_.take<moxproto::m_bazhu_lianchonghaoli_info_toc>();
        peer_.send(moxproto::m_bazhu_lianchonghaoli_info_tos());
        const auto info = peer_.take<moxproto::m_bazhu_lianchonghaoli_info_toc>().back();
        for (const auto& row : info.list())
            if (row.pay() == LOWER_TIER && row.day() == 1) return row.state();
        return -1;
    }
    int64_t contestEnd() {
        peer_.send(moxproto::m_bazhu_act_info_tos());
        return peer_.take<moxproto::m_bazhu_act_info_toc>().back().list(0).end_time();
    }

    Server server_;
    LocalPeer peer_{server_};
    Player& player_ = server_.domain<Accounts>().create("hegemon", {"争霸"});
};

/// Each round of three days counts its own recharge, days and claims, and its contests end with it; a clock moved back
/// into an earlier round finds that round as it was, as every periodic count does.
TEST_F(HegemonServer, EachRoundOfThreeDaysCountsItsOwnRechargeAndClaims) {
    Calendar& calendar = server_.calendar();
    const int firstDay = calendar.serverDay();
    command("recharge 10");
    moxproto::m_bazhu_lianchonghaoli_fetch_tos claim;
    claim.set_pay(LOWER_TIER);
    claim.set_day(1);
    peer_.send(claim);
    ASSERT_EQ(peer_.take<moxproto::m_bazhu_lianchonghaoli_fetch_toc>().back().err_code(), 0);

    struct Case {
        int daysOn;
        int64_t ranked;
        int state;
    };
    for (const auto& [daysOn, ranked, state] : {Case{2, RECHARGED, CLAIM_CLAIMED},     // the round's last day
                                                Case{3, 0, CLAIM_UNMET},               // the next round
                                                Case{0, RECHARGED, CLAIM_CLAIMED}}) {  // back: as it was
        SCOPED_TRACE(daysOn);
        command("day " + std::to_string(firstDay + daysOn));
        EXPECT_EQ(rechargeRanked(), ranked);
        EXPECT_EQ(firstDayOfTheLowerTier(), state);
        EXPECT_EQ(contestEnd(), calendar.cycle(ROUND_DAYS).end) << "the contests end with their round's last second";
    }
    command("day " + std::to_string(firstDay + 3));
    command("recharge 10");
    EXPECT_EQ(rechargeRanked(), RECHARGED) << "only the recharge of this round";
    EXPECT_EQ(firstDayOfTheLowerTier(), CLAIM_CLAIMABLE);
}

/// The recharge ranking is the server's one: a role with the round's recharge stands by it among the rivals, one that
/// has recharged nothing is not ranked, and both read the same first places and the same three names for the naming
/// right. Before, every role read itself first, whatever it had recharged.
TEST_F(HegemonServer, TheRechargeRankingIsOneForTheServerAndPlacesEachRoleByItsRecharge) {
    Player& other = server_.domain<Accounts>().create("hegemon2", {"旁观"});
    LocalPeer otherPeer{server_};
    otherPeer.play(other);
    command("recharge 30");  // 150,000 diamonds: between the rivals' 500,000 and 100,000

    const auto ranking = [](LocalPeer& peer) {
        peer.send(moxproto::m_bazhu_chongzhibipin_info_tos());
        return peer.take<moxproto::m_bazhu_chongzhibipin_info_toc>().back();
    };
    const auto named = [](LocalPeer& peer) {
        peer.send(moxproto::m_bazhu_guanming_info_tos());
        const auto reply = peer.take<moxproto::m_bazhu_guanming_info_toc>().back();
        std::vector<std::string> names;
        for (const auto& entry : reply.list()) names.push_back(entry.role_name());
        return names;
    };
    const auto firstPlaces = [](const moxproto::m_bazhu_chongzhibipin_info_toc& reply) {
        std::vector<std::string> names;
        for (const auto& row : reply.list())
            if (row.role_id() != 0) names.push_back(row.role_name());
        return names;
    };
    const std::vector<std::string> expected{"雪落无声", "争霸", "铁骑"};

    const auto mine = ranking(peer_);
    EXPECT_EQ(mine.rank_index(), 2);
    EXPECT_EQ(mine.pay_gold(), 30 * 5000);
    EXPECT_EQ(firstPlaces(mine), expected);
    const auto theirs = ranking(otherPeer);
    EXPECT_EQ(theirs.rank_index(), 0) << "nothing recharged, not ranked";
    EXPECT_EQ(theirs.pay_gold(), 0);
    EXPECT_EQ(firstPlaces(theirs), expected);
    EXPECT_EQ(named(peer_), expected);
    EXPECT_EQ(named(otherPeer), expected);
}

/// The rebirth ranking compares the roles' own tiers among the rivals', and leaves out a role of none.
TEST_F(HegemonServer, TheRebirthRankingPlacesTheRolesByTheirOwnTiers) {
    Player& other = server_.domain<Accounts>().create("hegemon2", {"旁观"});
    Roles::of(player_).mutable_attr()->set_grade(8);
    Roles::of(other).mutable_attr()->set_grade(0);

    peer_.send(moxproto::m_bazhu_zhuansheng_info_tos());
    const auto reply = peer_.take<moxproto::m_bazhu_zhuansheng_info_toc>().back();
    std::vector<std::pair<std::string, int64_t>> ranked;
    for (const auto& row : reply.list())
        if (row.role_id() != 0) ranked.emplace_back(row.role_name(), row.zhuansheng());
    EXPECT_EQ(ranked, (std::vector<std::pair<std::string, int64_t>>{{"雪落无声", 12}, {"争霸", 8}, {"铁骑", 6}}));
}

/// The gem ranking compares the roles' own gem points among the rivals' from the least it ranks, and gives each role
/// its own points and place; the wings' ranking, which nothing on the server counts, holds the rivals and leaves every
/// role unranked. Before, both put the asking role first with made-up values.
TEST_F(HegemonServer, TheGemRankingPlacesTheRolesByTheirPointsAndTheWingsLeaveThemUnranked) {
    Player& other = server_.domain<Accounts>().create("hegemon2", {"旁观"});
    LocalPeer otherPeer{server_};
    otherPeer.play(other);
    server_.domain<Roles>().addScore(player_, ScoreType::JEMSTONE, 5000);
    server_.domain<Roles>().addScore(other, ScoreType::JEMSTONE, 499);  // one short of the least ranked

    using Ranked = std::vector<std::pair<std::string, int64_t>>;
    const auto gems = [](LocalPeer& peer) {
        moxproto::m_bazhu_baoshibipin_info_tos request;
        request.set_act_id(1012);
        peer.send(request);
        return peer.take<moxproto::m_bazhu_baoshibipin_info_toc>().back();
    };
    const Ranked expected{{"雪落无声", 12000}, {"争霸", 5000}, {"铁骑", 3000}};
    for (auto& [peer, points, place] : {std::tuple{&peer_, 5000, 2}, {&otherPeer, 499, 0}}) {
        SCOPED_TRACE(points);
        const auto reply = gems(*peer);
        EXPECT_EQ(reply.score(), points);
        EXPECT_EQ(reply.my_rank_index(), place);
        EXPECT_EQ(reply.cond_limit(), 500);
        Ranked ranked;
        for (const auto& row : reply.list())
            if (row.role_id() != 0) ranked.emplace_back(row.role_name(), row.score());
        EXPECT_EQ(ranked, expected);
    }

    moxproto::m_bazhu_jinjiebipin_info_tos request;
    request.set_act_id(1005);
    peer_.send(request);
    const auto wings = peer_.take<moxproto::m_bazhu_jinjiebipin_info_toc>().back();
    EXPECT_EQ(wings.my_rank_index(), 0);
    EXPECT_EQ(wings.jinjie_value(), 0);
    Ranked ranked;
    for (const auto& row : wings.list())
        if (row.role_id() != 0) ranked.emplace_back(row.role_name(), row.jinjie_value());
    EXPECT_EQ(ranked, (Ranked{{"雪落无声", 23}, {"铁骑", 15}}));
    EXPECT_EQ(wings.list_size(), 5) << "every place, the empty ones too, with its rewards";
}

}  // namespace

}  // namespace hegemonServerTest
