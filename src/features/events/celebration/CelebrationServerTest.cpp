#include <fmt/format.h>
#include <gmock/gmock.h>

#include "devserver/core/Calendar.h"
#include "devserver/core/ErrorCodes.h"
#include "devserver/core/LocalPeer.h"
#include "devserver/domains/Accounts.h"
#include "devserver/domains/Bag.h"
#include "devserver/domains/GameMaster.h"
#include "devserver/domains/Roles.h"
#include "features/mail/server/Letters.h"
#include "proto/festival_activity.pb.h"
#include "proto/hunt.pb.h"
#include "proto/system.pb.h"
#include "tables/jieri_chongzhifanli.h"

namespace celebrationServerTest {

namespace {

using namespace devserver;

/// The mount line's third stage: its pack for 5,040 diamonds, with 840 bound diamonds back.
constexpr int LINE = 124, STAGE = 3;
constexpr int64_t PACK = 23500128, PRICE = 5040, REBATE = 840;

moxproto::m_festival_activity_jinjie_buy_tos buying() {
    moxproto::m_festival_activity_jinjie_buy_tos request;
    request.set_jinjie_id(LINE);
    request.set_jinjie_level(STAGE);
    return request;
}

TEST(CelebrationServer, TheAdvancementPackCostsItsPriceOnceAndARoleWithoutTheMeansIsToldWhy) {
    Server server;
    LocalPeer peer(server);
    Player& veteran = server.domain<Accounts>().veteran();
    peer.play(veteran);
    const int64_t gold = Roles::of(veteran).attr().gold(), bound = Roles::of(veteran).attr().gold_bind();

    peer.send(buying());
    EXPECT_EQ(peer.take<moxproto::m_festival_activity_jinjie_buy_toc>().size(), 1);
    EXPECT_EQ(Roles::of(veteran).attr().gold(), gold - PRICE);
    EXPECT_EQ(Roles::of(veteran).attr().gold_bind(), bound + REBATE);
    EXPECT_EQ(Bag::count(veteran, PACK), 1);
    // The rebate goes straight into the bound diamonds, and the row's letter tells of it.
    const auto& letters = Letters::inbox(veteran).letters();
    ASSERT_EQ(letters.size(), 1);
    EXPECT_EQ(letters[0].title(), "六折进阶返利");
    EXPECT_EQ(letters[0].text(),
              "亲爱的玩家，您本次购买的六折进阶礼包所获得的返利绑钻已帮你直接使用，请查看背包绑钻数！");
    EXPECT_EQ(letters[0].goods_size(), 0);
    const auto state = peer.take<moxproto::m_festival_activity_info_toc>().at(0);
    EXPECT_EQ(std::pair(state.jinjie_id(), state.jinjie_level()), std::pair(LINE, STAGE));

    peer.send(buying());
    EXPECT_EQ(peer.take<moxproto::m_system_error_toc>().at(0).error_no(), ERR_ALREADY_FETCHED);
    EXPECT_EQ(Bag::count(veteran, PACK), 1);
    EXPECT_EQ(letters.size(), 1);

    LocalPeer poorPeer(server);
    Player& poor = server.domain<Accounts>().create("poor", {"穷书生"});
    poorPeer.play(poor);
    poorPeer.send(buying());
    EXPECT_EQ(poorPeer.take<moxproto::m_system_error_toc>().at(0).error_info(), "钻石不足。");
    EXPECT_EQ(Bag::count(poor, PACK), 0);
}

TEST(CelebrationServer, EveryTabCountsDownToTheEndOfTheCelebrationsWeekFromTheOpeningDay) {
    Server server;
    LocalPeer peer(server);
    Player& veteran = server.domain<Accounts>().veteran();
    peer.play(veteran);
    const auto secondsLeft = [&peer](int type) {
        moxproto::m_festival_activity_info_tos request;
        request.set_type(type);
        peer.send(request);
        return peer.take<moxproto::m_festival_activity_info_toc>().at(0).time();
    };
    const Calendar& calendar = server.calendar();
    // The seconds to the week's last second, so that the end that the client takes (now and them) is that second.
    const auto weekLeft = [&calendar](int64_t weeks) {
        return Calendar::lastSecondOf(calendar.openedTime(), weeks * 7) - calendar.now();
    };
    constexpr int GIFT = 22, ADVANCE = 27;
    ASSERT_EQ(server.domain<GameMaster>().run(veteran, "day 2"), "");
    EXPECT_EQ(secondsLeft(GIFT), weekLeft(1)) << "the scripted tab";
    EXPECT_EQ(secondsLeft(ADVANCE), weekLeft(1)) << "the domain's tab";

    // A day later there is a day less; the eighth day begins the next week.
    ASSERT_EQ(server.domain<GameMaster>().run(veteran, "day 3"), "");
    EXPECT_EQ(secondsLeft(GIFT), weekLeft(1));
    ASSERT_EQ(server.domain<GameMaster>().run(veteran, "day 8"), "");
    EXPECT_EQ(secondsLeft(GIFT), weekLeft(2));
    EXPECT_EQ(secondsLeft(ADVANCE), 7 * 24 * 3600 - 1 - (calendar.now() - calendar.midnight()));
}

/// The tabs that the server lists as holding a gift, from the last push of their red dots.
std::vector<int32_t> redDots(LocalPeer& peer) {
    const auto pushes = peer.take<moxproto::m_festival_activity_reward_list_toc>();
    if (pushes.empty()) return {};
    const auto& list = pushes.back().type_list();
    return {list.begin(), list.end()};
}

TEST(CelebrationServer, EachTabsGiftIsClaimedOnceAndItsRedDotGoesOutWithIt) {
    Server server;
    LocalPeer peer(server);
    Player& veteran = server.domain<Accounts>().veteran();
    peer.play(veteran);
    EXPECT_THAT(redDots(peer), testing::ElementsAre(22, 20, 21, 28)) << "the cumulative recharge waits for a recharge";

    struct Case {
        int32_t type;
        int64_t id;
        int64_t item, count;
        int claimedRow;  // the row of the tab's state that reads claimed then, from 0
    };
    const Case cases[] = {
        {22, 1, 22700100, 10, 0},  // the festival gift, free
        {20, 1, 20000761, 1, 0},   // the random boss's scroll
        {21, 30, 22700101, 3, 1},  // the treasure hunts' row of thirty, claimed by its draws this week
        {28, 1, 2060040, 1, 0},    // the consumption gifts' first tier, which the veteran's spending reached
    };
    std::vector<int32_t> lit = {22, 20, 21, 28};
    for (const Case& c : cases) {
        const int64_t before = Bag::count(veteran, c.item);
        moxproto::m_festival_activity_fetch_tos claim;
        claim.set_type(c.type);
        claim.set_id(c.id);
        peer.send(claim);
        EXPECT_EQ(Bag::count(veteran, c.item), before + c.count) << c.type;
        const auto states = peer.take<moxproto::m_festival_activity_info_toc>();
        ASSERT_FALSE(states.empty()) << c.type;
        EXPECT_EQ(states.back().type(), c.type);
        EXPECT_EQ(states.back().status(c.claimedRow), 2) << c.type;
        std::erase(lit, c.type);
        EXPECT_EQ(redDots(peer), lit) << c.type;

        peer.send(claim);
        EXPECT_EQ(Bag::count(veteran, c.item), before + c.count) << c.type << " claimed twice";
        // A scripted tab answers a second claim with nothing, a domain's with its rows again, the row still claimed.
        const auto again = peer.take<moxproto::m_festival_activity_info_toc>();
        EXPECT_TRUE(again.empty() || again.back().status(c.claimedRow) == 2) << c.type;
        EXPECT_EQ(redDots(peer), lit) << c.type;
    }

    // The daily gifts wait again the next day, the week's in the next week.
    ASSERT_EQ(server.domain<GameMaster>().run(veteran, "day 9"), "");
    EXPECT_THAT(redDots(peer), testing::ElementsAre(22, 20));
    ASSERT_EQ(server.domain<GameMaster>().run(veteran, "day 15"), "");
    EXPECT_THAT(redDots(peer), testing::ElementsAre(22, 20)) << "nothing drawn or spent yet in the new week";
}

/// A tab's row states and the progress of its first row, from the server's answer to the tab's info request (which
/// comes after any rows that it sent unasked).
std::pair<std::vector<int32_t>, int64_t> tabOf(LocalPeer& peer, int type) {
    moxproto::m_festival_activity_info_tos request;
    request.set_type(type);
    peer.send(request);
    const auto info = peer.take<moxproto::m_festival_activity_info_toc>().back();
    return std::pair(std::vector<int32_t>(info.status().begin(), info.status().end()), info.progress(0));
}

/// Claims a row of a tab: 0, else the reason given.
int claimRow(LocalPeer& peer, int type, int64_t id) {
    moxproto::m_festival_activity_fetch_tos request;
    request.set_type(type);
    request.set_id(id);
    peer.send(request);
    peer.take<moxproto::m_festival_activity_info_toc>();  // the tab's rows follow every claim
    const auto refusals = peer.take<moxproto::m_system_error_toc>();
    return refusals.empty() ? 0 : refusals.at(0).error_no();
}

TEST(CelebrationServer, TheCumulativeRechargeTiersAreReachedByTheWeeksRechargeAndClaimedOnceThatWeek) {
    Server server;
    LocalPeer peer(server);
    Player& veteran = server.domain<Accounts>().veteran();
    peer.play(veteran);
    constexpr int RECHARGE = 6;
    const auto tab = [&peer] { return tabOf(peer, RECHARGE); };
    const auto claim = [&peer](int64_t id) { return claimRow(peer, RECHARGE, id); };
    const auto recharge = [&](int yuan) {
        ASSERT_EQ(server.domain<GameMaster>().run(veteran, fmt::format("recharge {}", yuan)), "");
    };
    using Tab = std::pair<std::vector<int32_t>, int64_t>;
    ASSERT_EQ(server.domain<GameMaster>().run(veteran, "day 8"), "");  // the first day of the second week
    EXPECT_EQ(tab(), (Tab{{0, 0, 0}, 0}));
    EXPECT_EQ(claim(1), ERR_CONDITION_NOT_MET);

    recharge(6);  // 30000 diamonds
    EXPECT_THAT(redDots(peer), testing::Contains(RECHARGE));
    EXPECT_EQ(tab(), (Tab{{1, 0, 0}, 30000}));
    const int64_t pills = Bag::count(veteran, 22700101);
    EXPECT_EQ(claim(1), 0);
    EXPECT_EQ(Bag::count(veteran, 22700101), pills + 2);
    EXPECT_THAT(redDots(peer), testing::Not(testing::Contains(RECHARGE)));
    EXPECT_EQ(claim(1), ERR_ALREADY_FETCHED);
    EXPECT_EQ(claim(2), ERR_CONDITION_NOT_MET);

    // Another day of the week adds its recharge to the week's; the next week counts anew.
    ASSERT_EQ(server.domain<GameMaster>().run(veteran, "day 9"), "");
    recharge(24);
    EXPECT_EQ(tab(), (Tab{{2, 1, 0}, 150000}));
    ASSERT_EQ(server.domain<GameMaster>().run(veteran, "day 15"), "");
    EXPECT_EQ(tab(), (Tab{{0, 0, 0}, 0}));
}

/// The treasure-hunt gifts' rows (10, 30 and 50 draws) are reached by the role's draws of the treasure hunt in the
/// week, across its midnights, and each claimed once: a new role has drawn nothing and claims nothing.
TEST(CelebrationServer, TheTreasureHuntGiftsAreReachedByTheWeeksDrawsAndClaimedOnce) {
    constexpr int TREASURE = 21;
    constexpr int64_t KEY = 20000401, PILL = 22700101;
    Server server;
    LocalPeer peer(server);
    Player& role = server.domain<Accounts>().create("hunter", {"寻宝人"});
    peer.play(role);
    const auto tab = [&peer] { return tabOf(peer, TREASURE); };
    const auto claim = [&peer](int64_t draws) { return claimRow(peer, TREASURE, draws); };
    const auto drawTen = [&] {
        ASSERT_EQ(server.domain<GameMaster>().run(role, fmt::format("give {} 10", KEY)), "");
        moxproto::m_hunt_fetch_tos draw;
        draw.set_num(10);
        peer.send(draw);
        ASSERT_EQ(peer.take<moxproto::m_hunt_fetch_toc>().size(), 1);
    };
    using Tab = std::pair<std::vector<int32_t>, int64_t>;
    ASSERT_EQ(server.domain<GameMaster>().run(role, "day 8"), "");  // the first day of the second week
    peer.take<moxproto::m_festival_activity_reward_list_toc>();
    EXPECT_EQ(tab(), (Tab{{0, 0, 0}, 0}));
    EXPECT_EQ(claim(10), ERR_CONDITION_NOT_MET);

    drawTen();
    EXPECT_THAT(redDots(peer), testing::Contains(TREASURE));
    EXPECT_EQ(tab(), (Tab{{1, 0, 0}, 10}));
    EXPECT_EQ(claim(10), 0);
    EXPECT_EQ(Bag::count(role, PILL), 1);
    EXPECT_THAT(redDots(peer), testing::Not(testing::Contains(TREASURE)));
    EXPECT_EQ(claim(10), ERR_ALREADY_FETCHED);
    EXPECT_EQ(claim(30), ERR_CONDITION_NOT_MET);

    // The next days' draws add to the week's; the next week counts anew.
    ASSERT_EQ(server.domain<GameMaster>().run(role, "day 9"), "");
    drawTen();
    ASSERT_EQ(server.domain<GameMaster>().run(role, "day 10"), "");
    drawTen();
    EXPECT_EQ(tab(), (Tab{{2, 1, 0}, 30}));
    EXPECT_EQ(claim(30), 0);
    EXPECT_EQ(Bag::count(role, PILL), 4);
    ASSERT_EQ(server.domain<GameMaster>().run(role, "day 15"), "");
    EXPECT_EQ(tab(), (Tab{{0, 0, 0}, 0}));
}

/// The consumption gifts' tiers (200,000 and 500,000 diamonds of the first two) are reached by the unbound diamonds
/// spent in the week and claimed once; as the week ends, each tier reached and left unclaimed comes by mail, once: to
/// a role that plays as the day turns, and to one that comes in after.
TEST(CelebrationServer, TheConsumptionGiftsLeftUnclaimedWhenTheWeekEndsComeByMailOnce) {
    constexpr int CONSUMPTION = 28;
    constexpr int64_t FIRST_TIER_ITEM = 2060040, SECOND_TIER_ITEM = 20505014;
    Server server;
    LocalPeer peer(server);
    Player& veteran = server.domain<Accounts>().veteran();
    Player& absent = server.domain<Accounts>().create("absent", {"不在家"});
    peer.play(veteran);
    const auto tab = [&peer] {
        moxproto::m_festival_activity_info_tos request;
        request.set_type(CONSUMPTION);
        peer.send(request);
        const auto info = peer.take<moxproto::m_festival_activity_info_toc>().at(0);
        return std::pair(std::vector<int32_t>(info.status().begin(), info.status().end()), info.consume_total());
    };
    const auto spend = [&server](Player& role, int64_t gold) {
        server.domain<Roles>().addMoney(role, MONEY_TYPE_GOLD, gold);
        ASSERT_EQ(server.domain<Roles>().pay(role, MONEY_TYPE_GOLD, gold), 0);
    };
    // The consumption gifts' letters, beside those of the other events that ended meanwhile.
    const auto letters = [](Player& role) {
        std::vector<std::string> shown;
        for (const auto& letter : Letters::inbox(role).letters()) {
            if (letter.title() != "消费送礼") continue;
            shown.push_back(letter.title() + "|" + letter.text());
            for (const auto& goods : letter.goods()) shown.back() += fmt::format("|{}x{}", goods.key(), goods.val());
        }
        return shown;
    };
    using Tab = std::pair<std::vector<int32_t>, int64_t>;
    using Texts = std::vector<std::string>;
    const std::string firstTier =
        "消费送礼|亲爱的玩家，消费送礼活动结束，未领取的奖励将通过邮件发送给您|21000111x20000|2060040x1|22700102x1";

    // The veteran has spent 300,000 this week; 250,000 more reach the second tier, which he claims.
    spend(veteran, 250'000);
    EXPECT_EQ(tab(), (Tab{{1, 1, 0, 0, 0, 0, 0, 0}, 550'000}));
    moxproto::m_festival_activity_fetch_tos claim;
    claim.set_type(CONSUMPTION);
    claim.set_id(2);
    peer.send(claim);
    EXPECT_EQ(Bag::count(veteran, SECOND_TIER_ITEM), 10);
    EXPECT_EQ(tab(), (Tab{{1, 2, 0, 0, 0, 0, 0, 0}, 550'000}));
    spend(absent, 200'000);

    const int64_t held = Bag::count(veteran, FIRST_TIER_ITEM);
    ASSERT_EQ(server.domain<GameMaster>().run(veteran, "day 15"), "");
    EXPECT_EQ(letters(veteran), Texts{firstTier}) << "the first tier, unclaimed; the second was claimed";
    EXPECT_EQ(Bag::count(veteran, FIRST_TIER_ITEM), held) << "it waits in the letter";
    EXPECT_EQ(tab(), (Tab{{0, 0, 0, 0, 0, 0, 0, 0}, 0})) << "the new week";
    EXPECT_THAT(letters(absent), testing::IsEmpty()) << "not in the game";

    // The day turning again, the clock moved back and on, and another login send nothing more.
    for (const char* day : {"day 16", "day 10", "day 15"}) ASSERT_EQ(server.domain<GameMaster>().run(veteran, day), "");
    LocalPeer again(server);
    again.play(veteran);
    EXPECT_EQ(letters(veteran), Texts{firstTier});

    // The absent role's comes as it enters, once.
    LocalPeer absentPeer(server);
    absentPeer.play(absent);
    EXPECT_EQ(letters(absent), Texts{firstTier});
    LocalPeer absentAgain(server);
    absentAgain.play(absent);
    EXPECT_EQ(letters(absent), Texts{firstTier});
}

/// A recharge's gifts come in one letter of each: the giveaway's reward once for every full 5,000 diamonds recharged
/// in the week, and the rebate of a single recharge that a rebate row covers (the shipped rows cover none of the local
/// channel's, at 5,000 diamonds a yuan, so the test's row covers 6 yuan), with its bound diamonds straight in the
/// purse.
TEST(CelebrationServer, ARechargesGiveawayAndRebateComeInTheirRowsLetters) {
    config::substitute(gameconfig::jieri_chongzhifanli,
                       "id,recharge_min,recharge_max,return_gold,desc,title,mail\n"
                       "1,30000,30000,330,,充值返利,您本次充值了~p钻石，返还~p绑钻。\n");
    Server server;
    LocalPeer peer(server);
    Player& veteran = server.domain<Accounts>().veteran();
    peer.play(veteran);
    const auto letters = [&veteran] {
        std::vector<std::string> shown;
        for (const auto& letter : Letters::inbox(veteran).letters()) {
            shown.push_back(letter.title() + "|" + letter.text());
            for (const auto& goods : letter.goods()) shown.back() += fmt::format("|{}x{}", goods.key(), goods.val());
        }
        return shown;
    };
    const auto recharge = [&](int yuan) {
        ASSERT_EQ(server.domain<GameMaster>().run(veteran, fmt::format("recharge {}", yuan)), "");
    };
    using Texts = std::vector<std::string>;
    const std::string giveaway =
        "充值放送|亲爱的玩家，您本次充值了{}钻石，满足充值放送条件（每满50元送1次奖励，不限次数），"
        "奖励已放入附件，请注意查收。|20000401x{}|22700101x{}";
    const int64_t bound = Roles::of(veteran).attr().gold_bind();
    recharge(6);
    EXPECT_EQ(letters(), (Texts{fmt::format(fmt::runtime(giveaway), 30000, 18, 6),
                                "充值返利|您本次充值了30000钻石，返还330绑钻。"}));
    EXPECT_EQ(Roles::of(veteran).attr().gold_bind(), bound + 330);
    recharge(1);
    EXPECT_EQ(letters().size(), 3) << "a single recharge that no rebate row covers";
    EXPECT_EQ(letters()[0], fmt::format(fmt::runtime(giveaway), 5000, 3, 1));
    EXPECT_EQ(Roles::of(veteran).attr().gold_bind(), bound + 330);
}

}  // namespace

}  // namespace celebrationServerTest
