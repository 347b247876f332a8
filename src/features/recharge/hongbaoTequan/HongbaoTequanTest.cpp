/*
 * Checks the privilege window on the client alone: the server's rows and states are delivered as
 * ready-made messages, and the tests then read the model, the shown texts and the recorded
 * requests. The fixture enters the game at level 80 and delivers the rows before each test, so a
 * test adds just the states and the recharged sum it needs.
 */
#include <fmt/format.h>

#include "features/recharge/hongbaoTequan/HongbaoTequanModel.h"
#include "proto/hongbao_tequan.pb.h"
#include "runtime/events/Dispatcher.h"
#include "support/ClientTest.h"
#include "support/RoleStates.h"

namespace hongbaoTequanTest {

using namespace moxproto;

namespace {

using Model = HongbaoTequanModel;
using testing::Contains;
using testing::Not;

constexpr const char* PRIVILEGES =
    "list { id: 1 desc: '福运' money: 100 items { key: 22700101 val: 2 } } "
    "list { id: 2 desc: '至尊' money: 500 items { key: 310010 val: 5 } }";

std::string states(int first, int second, int64_t pay) {
    return fmt::format("list {{ val: {} }} list {{ val: {} }} pay: {}", first, second, pay);
}

class HongbaoTequan : public ClientTest {
protected:
    static Model& model() { return Model::getInstance(); }
    void SetUp() override {
        ClientTest::SetUp();
        enterGame();
        setRole(80);
        deliver<m_hongbao_tequan_client_toc>(PRIVILEGES);
        // Reading the requests empties the record, so those sent on entering do not count in a
        // test.
        requests();
    }
    void open() {
        openPanel(EventType::OPEN_CLOSE_HONGBAOTEQUAN_VIEW);
        frame();
    }
};

TEST_F(HongbaoTequan, ItOpensFromLevel80) {
    setRole(79);
    open();
    EXPECT_THAT(toasts(), Contains("人特等级达到80级开启"));
    EXPECT_THAT(panels(), Not(Contains("HongbaoTequanPanel")));
    setRole(80);
    open();
    EXPECT_THAT(panels(), Contains("HongbaoTequanPanel"));
}

TEST_F(HongbaoTequan, TheDotShowsWhileAPrivilegeIsNotClaimed) {
    struct Case {
        int first, second;
        bool notice;
    };
    EXPECT_FALSE(model().isNotice());
    // The dot stands for any state other than 2: {0, 2} lights it although the first privilege
    // cannot be claimed yet.
    for (const auto& [first, second, notice] : {Case{2, 2, false}, Case{0, 2, true}, Case{2, 1, true}}) {
        deliver<m_hongbao_tequan_info_toc>(states(first, second, 0));
        EXPECT_EQ(model().isNotice(), notice) << first << second;
    }
}

TEST_F(HongbaoTequan, ButtonsFollowTheStatesAndTheRechargeLineWhatIsLeft) {
    deliver<m_hongbao_tequan_info_toc>(states(0, 0, 100));
    open();
    EXPECT_EQ(find("left", 2), nullptr) << "the first privilege's money is reached";
    // The second privilege costs 500 and 100 is paid, so 500 - 100 = 400 is left.
    EXPECT_TRUE(shows("400"));
    deliver<m_hongbao_tequan_info_toc>(states(1, 0, 100));
    tap("领取奖励");
    EXPECT_EQ(requests(), Texts{"m_hongbao_tequan_fetch_tos type: 1"});
    // The sum paid now exceeds both prices, yet only the buttons follow a new report while the
    // window is open.
    deliver<m_hongbao_tequan_info_toc>(states(2, 2, 600));
    EXPECT_TRUE(shows("已领取"));
    tap("已领取");
    EXPECT_TRUE(requests().empty());
    EXPECT_TRUE(shows("前往地图"));
    EXPECT_TRUE(shows("400")) << "the line keeps what was left when the view was made";
}

TEST_F(HongbaoTequan, AnInactivePrivilegeLeadsToTheRechargeAndCloses) {
    deliver<m_hongbao_tequan_info_toc>(states(0, 0, 0));
    open();
    tap("前往充值");
    EXPECT_THAT(panels(), Not(Contains("HongbaoTequanPanel")));
}

}  // namespace

}  // namespace hongbaoTequanTest
