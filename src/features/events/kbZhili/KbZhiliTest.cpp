/*
 * Checks berserk power at three depths. The KbZhili tests feed levels to the window and look at
 * its buttons, prices and requests. The KbZhiliBounty tests leave the window out: a holder buys
 * levels through its own peer and is killed by the veteran, and the tests compare diamonds, buffs,
 * answers and mail. The last test joins window and server over one whole half hour. Prices run
 * through all of them: 50'000, 150'000 and 250'000 diamonds for levels 1 to 3, less the price of
 * the level already held.
 */
#include <fmt/format.h>

#include "base/Clock.h"
#include "config/WorldConstants.h"
#include "devserver/core/ErrorCodes.h"
#include "devserver/domains/Maps.h"
#include "devserver/domains/Roles.h"
#include "features/mail/server/Letters.h"
#include "game/role/RoleModel.h"
#include "proto/fight.pb.h"
#include "proto/rage.pb.h"
#include "runtime/events/Dispatcher.h"
#include "support/ClientTest.h"
#include "support/FullBag.h"
#include "support/RoleKills.h"
#include "support/VeteranOnServer.h"
#include "support/WorldTest.h"

namespace kbZhiliTest {

using namespace moxproto;

namespace {

using testing::Contains;
using testing::IsEmpty;

class KbZhili : public ClientTest {
protected:
    // The opening request is taken out of the list here, so a later IsEmpty() speaks of the test's
    // own taps alone.
    void SetUp() override {
        ClientTest::SetUp();
        openPanel(EventType::OPEN_CLOSE_KUANGBAOZHILI_VIEW);
        frame();
        EXPECT_EQ(requests(), Texts{"m_rage_info_tos"});
    }
};

// The window does not yet know what is held, so it shows neither state text, and a tap on a level
// must not bring up the price question.
TEST_F(KbZhili, BeforeTheFirstAnswerNoLevelCanBeBought) {
    EXPECT_FALSE(shows("未开启"));
    tap("1级狂暴之力");
    EXPECT_FALSE(shows("钻石开启"));
}

TEST_F(KbZhili, AHigherLevelCostsTheDifference) {
    const struct {
        int held;
        const char* level;
        const char* asks;
    } cases[] = {
        {0, "1级狂暴之力", "需要50000钻石开启"},
        {0, "3级狂暴之力", "需要250000钻石开启"},
        {1, "2级狂暴之力", "需要100000钻石开启"},
        {1, "3级狂暴之力", "需要200000钻石开启"},
    };
    // The cases share one open window, so each new record also has to replace the level held
    // before. From level 1 to level 3 the question names 250'000 - 50'000 = 200'000.
    for (const auto& each : cases) {
        SCOPED_TRACE(each.asks);
        deliver<m_rage_info_toc>(fmt::format("level: {}", each.held));
        tap(each.level);
        EXPECT_TRUE(shows(each.asks));
        tap("confirm");
        EXPECT_THAT(requests(), Contains(testing::StartsWith("m_rage_buy_tos level:")));
    }
}

TEST_F(KbZhili, HeldLevelsAreGreyedAndOnlyTheHeldOneSaysSo) {
    deliver<m_rage_info_toc>("level: 3");
    EXPECT_EQ(textOf("state3"), "已开启");
    EXPECT_EQ(textOf("state1"), "");
    EXPECT_FALSE(shows("未开启"));
    tap("2级狂暴之力");
    EXPECT_FALSE(shows("钻石开启"));
    EXPECT_THAT(requests(), IsEmpty());
}

/// The veteran and another role in the world beside it, who may buy berserk power and fall to the veteran.
class KbZhiliBounty : public VeteranOnServer {
protected:
    // The members below are initialized before this body runs, in their order of declaration, so
    // the holder and its peer exist by now.
    KbZhiliBounty() {
        holderPeer.play(holder);
        for (devserver::Player* each : {&veteran, &holder})
            server.domain<devserver::Maps>().moveTo(*each, MAIN_CITY_MAP_ID);
    }

    void buy(int level) {
        m_rage_buy_tos request;
        request.set_level(level);
        holderPeer.send(request);
    }
    void veteranKills(devserver::Player& victim) { killRole(server, victim, veteran); }

    /// The level that the holder's window is told it holds.
    int held() {
        // A purchase that succeeds sends this record too, so several may be waiting; the last one
        // answers the request just made. No answer gives -1, which no level can be mistaken for.
        holderPeer.send(m_rage_info_tos{});
        const auto answers = holderPeer.take<m_rage_info_toc>();
        return answers.empty() ? -1 : answers.back().level();
    }
    std::vector<int64_t> buffs() {
        std::vector<int64_t> ids;
        for (const auto& buff : devserver::Roles::of(holder).buffs()) ids.push_back(buff.buff_id());
        return ids;
    }
    int64_t diamonds() { return devserver::Roles::money(holder, MONEY_TYPE_GOLD); }

    devserver::Player& holder = server.domain<devserver::Accounts>().create("holder", {"狂徒"});
    devserver::LocalPeer holderPeer{server};
};

TEST_F(KbZhiliBounty, TheKillerOfAHolderIsPaidTheBountyOfTheLevelHeldByMailOnceAKill) {
    veteranKills(holder);
    EXPECT_THAT(mailed(veteran), IsEmpty()) << "no berserk power, no bounty";

    // Just what the two cases cost: 50'000 for level 1, then 250'000 - 50'000 = 200'000 to raise
    // it to level 3.
    server.domain<devserver::Roles>().addMoney(holder, MONEY_TYPE_GOLD, 250'000);
    const struct {
        std::vector<int> bought;
        const char* letter;
        const char* text;
    } cases[] = {
        {{1}, "击杀狂暴之力lv1 21000101×25000", "击杀拥有1级狂暴之力的玩家，奖励25000充值钻石"},
        {{3}, "击杀狂暴之力lv3 21000101×125000", "击杀拥有3级狂暴之力的玩家，奖励125000充值钻石"},
    };
    // The second case builds on the first: level 1 has outlived the death and is raised to 3. The
    // newest letter stands at the front, so each case reads its own.
    for (const auto& each : cases) {
        SCOPED_TRACE(each.letter);
        for (int level : each.bought) buy(level);
        veteranKills(holder);
        ASSERT_FALSE(mailed(veteran).empty());
        EXPECT_EQ(mailed(veteran).front(), each.letter) << "the highest level held, raised from a lower one";
        EXPECT_EQ(devserver::Letters::inbox(veteran).letters(0).text(), each.text);
    }
    EXPECT_EQ(mailed(veteran).size(), 2u);
    EXPECT_THAT(mailed(holder), IsEmpty()) << "the holder pays nothing of its own";

    peer.play(veteran);
    EXPECT_EQ(mailed(veteran).size(), 2u) << "a reconnect sends nothing more";
    server.domain<devserver::Maps>().moveTo(veteran, MAIN_CITY_MAP_ID);
    veteranKills(holder);
    EXPECT_EQ(mailed(veteran).size(), 3u) << "each kill pays anew";
}

TEST_F(KbZhiliBounty, ALevelBoughtIsItsBuffWhichADeathKeepsAndWhoseHalfHourEndsTheHold) {
    // Enough for two full prices of level 3: 50'000 + 200'000 in the cases, and 250'000 once more
    // after the hold has ended.
    server.domain<devserver::Roles>().addMoney(holder, MONEY_TYPE_GOLD, 500'000);
    const struct {
        int buy;
        int64_t costs;
        std::vector<int64_t> buffs;
        int held;
    } cases[] = {
        {1, 50'000, {73001}, 1},  {1, 0, {73001}, 1},  // held already: refused
        {3, 200'000, {73003}, 3},                      // the difference, and the higher buff in the lower one's place
        {2, 0, {73003}, 3},                            // below the level held: refused
        {4, 0, {73003}, 3},                            // no such level
    };
    // The cases run in order on one holder, each starting from the level that the one before left.
    // A cost of 0 stands for a refusal, which must leave diamonds, buffs and level as they were.
    for (const auto& each : cases) {
        SCOPED_TRACE(testing::Message() << "buying " << each.buy);
        const int64_t before = diamonds();
        buy(each.buy);
        const auto answers = holderPeer.take<m_rage_buy_toc>();
        ASSERT_EQ(answers.size(), 1u);
        EXPECT_EQ(answers.back().err_code(), each.costs == 0 ? devserver::ERR_CONDITION_NOT_MET : 0);
        EXPECT_EQ(before - diamonds(), each.costs);
        EXPECT_EQ(buffs(), each.buffs);
        EXPECT_EQ(held(), each.held);
    }
    ASSERT_EQ(devserver::Roles::of(holder).buffs(0).end_time(), server.calendar().now() + 1800);

    veteranKills(holder);
    EXPECT_EQ(buffs(), std::vector<int64_t>{73003}) << "a death keeps it";
    EXPECT_EQ(held(), 3);
    EXPECT_EQ(mailed(veteran), Texts{"击杀狂暴之力lv3 21000101×125000"});

    // Empties the peer, so that the record counted below can only be the one that the server sends
    // unasked.
    holderPeer.take<m_rage_info_toc>();
    // One second past the buff's 1800. The poll lets the server notice that the level it last
    // told, 3, is no longer held.
    Clock::advance(1801);
    server.poll();
    EXPECT_THAT(buffs(), IsEmpty());
    const auto told = holderPeer.take<m_rage_info_toc>();
    ASSERT_EQ(told.size(), 1u) << "the end of the hold is told";
    EXPECT_EQ(told.back().level(), 0);
    EXPECT_EQ(held(), 0);
    EXPECT_THAT(holderPeer.take<m_fight_buffs_toc>(), Contains(testing::Property(&m_fight_buffs_toc::buffs_size, 0)))
        << "the map is told that the buff has gone";
    veteranKills(holder);
    EXPECT_EQ(mailed(veteran).size(), 1u) << "no level held, no bounty";
    const int64_t before = diamonds();
    buy(3);
    EXPECT_EQ(before - diamonds(), 250'000) << "the full price once the hold has ended";
    EXPECT_EQ(held(), 3);
}

TEST_F(KbZhiliBounty, WithoutTheDiamondsNothingIsBought) {
    // Adds whatever brings the balance to 49'999, one diamond short of level 1, however much the
    // holder started with.
    server.domain<devserver::Roles>().addMoney(holder, MONEY_TYPE_GOLD, 49'999 - diamonds());
    buy(1);
    EXPECT_EQ(holderPeer.take<m_rage_buy_toc>().back().err_code(), devserver::ERR_GOLD_NOT_ENOUGH);
    EXPECT_EQ(diamonds(), 49'999);
    EXPECT_THAT(buffs(), IsEmpty());
    EXPECT_EQ(held(), 0);
}

using KbZhiliInTheWorld = WorldTest;

TEST_F(KbZhiliInTheWorld, TheLevelBoughtShowsInTheWindowAndAmongTheRolesBuffsUntilItsHalfHourEnds) {
    openPanel(EventType::OPEN_CLOSE_KUANGBAOZHILI_VIEW);
    settle();
    tap("2级狂暴之力");
    tap("confirm");
    // The text changes only when the server's record has come back, so the wait covers the whole
    // way of the purchase.
    ASSERT_TRUE(advanceUntil([] { return textOf("state2") == "已开启"; }));
    EXPECT_EQ(textOf("state3"), "未开启");
    ASSERT_EQ(myRole().buffs().size(), 1);
    EXPECT_EQ(myRole().buffs().Get(0).buff_id(), 73002);

    tap("close2");
    settle();
    tap("buffBtn");
    EXPECT_TRUE(shows("2级狂暴之力生效中。"));

    openPanel(EventType::OPEN_CLOSE_KUANGBAOZHILI_VIEW);
    ASSERT_TRUE(advanceUntil([] { return textOf("state2") == "已开启"; }));
    // The window stays open and asks for nothing here: the record of level 0 that the server sends
    // at the end of the hold turns the texts back. Level 1, blank while level 2 was held, is on
    // offer again too.
    skip(30 * 60);
    ASSERT_TRUE(advanceUntil([] { return textOf("state2") == "未开启"; }, 5)) << "the open window follows the end";
    EXPECT_EQ(textOf("state1"), "未开启");
    EXPECT_TRUE(myRole().buffs().empty());
}

}  // namespace

}  // namespace kbZhiliTest
