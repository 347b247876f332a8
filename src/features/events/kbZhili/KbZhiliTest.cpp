#include <fmt/format.h>

#include "proto/rage.pb.h"
#include "runtime/events/Dispatcher.h"
#include "support/ClientTest.h"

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

}  // namespace

}  // namespace kbZhiliTest
