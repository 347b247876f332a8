#include <fmt/format.h>

#include "config/WorldConstants.h"
#include "devserver/domains/Maps.h"
#include "devserver/domains/Roles.h"
#include "features/mail/server/Letters.h"
#include "proto/rage.pb.h"
#include "runtime/events/Dispatcher.h"
#include "support/ClientTest.h"
#include "support/FullBag.h"
#include "support/RoleKills.h"
#include "support/VeteranOnServer.h"

namespace kbZhiliTest {

using namespace moxproto;

namespace {

using testing::Contains;
using testing::IsEmpty;

class KbZhili : public ClientTest {
protected:
    void SetUp() override {
        ClientTest::SetUp();
        openPanel(EventType::OPEN_CLOSE_KUANGBAOZHILI_VIEW);
        frame();
        EXPECT_EQ(requests(), Texts{"m_rage_info_tos"});
    }
};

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

    devserver::Player& holder = server.domain<devserver::Accounts>().create("holder", {"狂徒"});
    devserver::LocalPeer holderPeer{server};
};

TEST_F(KbZhiliBounty, TheKillerOfAHolderIsPaidTheBountyOfTheLevelHeldByMailOnceAKill) {
    veteranKills(holder);
    EXPECT_THAT(mailed(veteran), IsEmpty()) << "no berserk power, no bounty";

    server.domain<devserver::Roles>().addMoney(holder, MONEY_TYPE_GOLD, 250'000);
    const struct {
        std::vector<int> bought;
        const char* letter;
        const char* text;
    } cases[] = {
        {{1}, "击杀狂暴之力lv1 21000101×25000", "击杀拥有1级狂暴之力的玩家，奖励25000充值钻石"},
        {{3}, "击杀狂暴之力lv3 21000101×125000", "击杀拥有3级狂暴之力的玩家，奖励125000充值钻石"},
    };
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

}  // namespace

}  // namespace kbZhiliTest
