/*
 * Drives the money tree's model and panel with delivered records and reads back the requests,
 * texts and toasts. requests() returns what was sent since its last call, so a bare call empties
 * the record before the step under test.
 */
#include "features/welfare/moneyTree/CaishenModel.h"
#include "proto/caishen.pb.h"
#include "runtime/events/Dispatcher.h"
#include "support/ClientTest.h"

namespace caishenTest {

namespace {

using namespace moxproto;
using testing::Contains;

class Caishen : public ClientTest {
protected:
    void SetUp() override {
        ClientTest::SetUp();
        enterGame();
        // The controller asks for the state with a delay of 1.5 seconds; waiting past it keeps
        // that request out of the tests.
        advance(1.6);
        requests();
    }
    static CaishenModel& model() { return CaishenModel::getInstance(); }
};

TEST_F(Caishen, OnlyFreeShakesReadyNowLightTheIcon) {
    struct Case {
        const char* record;
        int64_t notice;
    };
    // 3 allowed less 1 used leaves 2; a cool-down, or no shake left, gives 0.
    for (const Case& each : {Case{"cd: 0 used_times: 1 max_times: 3", 2}, Case{"cd: 30 used_times: 1 max_times: 3", 0},
                             Case{"cd: 0 used_times: 3 max_times: 3", 0}}) {
        deliver<m_caishen_info_toc>(each.record);
        EXPECT_EQ(model().isNotice(), each.notice) << each.record;
    }
}

TEST_F(Caishen, ACoolingShakeOffersTheClearByTheStartedMinute) {
    openPanel(EventType::OPEN_CLOSE_CAISHEN_VIEW);
    EXPECT_EQ(requests(), Texts{"m_caishen_info_tos"});
    openPanel(EventType::OPEN_CLOSE_CAISHEN_VIEW);
    EXPECT_TRUE(requests().empty()) << "an open panel asks once";
    // 61 seconds reach into a second minute, so the clear is offered for (61 + 59) / 60 = 2
    // diamonds.
    deliver<m_caishen_info_toc>("cd: 61 used_times: 1 max_times: 3 force_cost_gold: 20");
    EXPECT_EQ(textOf("freeLine"), "剩余免费次数：2/3");
    tap("free");
    EXPECT_TRUE(shows("您确定花费2钻石清除该CD么？"));
    tap("confirm");
    EXPECT_EQ(requests(), Texts{"m_caishen_clear_cd_tos"});
    // No record is delivered here: the count-down's own end makes the next tap a shake again.
    advance(61.5);
    tap("free");
    EXPECT_THAT(requests(), Contains("m_caishen_fetch_tos")) << "the count-down's end frees the shake at once";
}

TEST_F(Caishen, AForcedShakeTellsWhatItCostAndWon) {
    openPanel(EventType::OPEN_CLOSE_CAISHEN_VIEW);
    requests();
    tap("free");
    EXPECT_TRUE(toasts().empty()) << "before the first record the free shake does nothing";
    EXPECT_TRUE(requests().empty());
    deliver<m_caishen_info_toc>("cd: 0 used_times: 3 max_times: 3 force_cost_gold: 20");
    requests();
    tap("free");
    EXPECT_THAT(toasts(), Contains("免费次数已用完"));
    // A forced shake needs no free one left, so it goes out right after the free button was turned
    // down.
    tap("强 征");
    EXPECT_EQ(requests(), Texts{"m_caishen_fetch_tos is_force: true"});
    deliver<m_caishen_fetch_toc>("is_force: true cost_gold: 20 silver: 5000");
    EXPECT_THAT(toasts(), Contains("强征成功！"));
    EXPECT_THAT(toasts(), Contains("消耗了20钻石！获得5000元宝"));
}

}  // namespace

}  // namespace caishenTest
