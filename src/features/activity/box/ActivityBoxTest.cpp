#include "proto/activity.pb.h"
#include "runtime/state/GameGlobal.h"
#include "support/ClientTest.h"
#include "ui/windows/PanelOpener.h"

namespace activityBoxTest {

using namespace moxproto;

namespace {

using testing::Contains;
using testing::ElementsAre;

class ActivityBox : public ClientTest {
protected:
    static int64_t now() { return gameGlobal().serverTime; }
    static bool isOpen() { return PanelRegistry::find("ActivityBoxView")->isOpen(); }
};

TEST_F(ActivityBox, TheWavesAndTheCountDownFollowTheState) {
    openPanel(EventType::OPEN_CLOSE_ACTIVITY_BOX);
    openPanel(EventType::OPEN_CLOSE_ACTIVITY_BOX);
    EXPECT_TRUE(isOpen());
    EXPECT_EQ(requests(), Texts{"m_activity_box_info_tos"}) << "one view, which asks once";

    deliver<m_activity_box_info_toc>(fmt::format("box_num: 7 collect_num: 2 seq: 2 next_time: {}", now() + 3));
    EXPECT_EQ(textOf("wave2"), "已刷新");
    EXPECT_EQ(textOf("wave3"), "未刷新");
    EXPECT_EQ(textOf("left"), "00:00:03）");
    EXPECT_EQ(textOf("boxes"), "7");
    advance(3.1);
    EXPECT_EQ(requests(), Texts{"m_activity_box_info_tos"}) << "asked again when the count ends";

    deliver<m_activity_box_info_toc>(fmt::format("seq: 0 next_time: {}", now() - 5));
    EXPECT_EQ(textOf("left"), "无）");
    EXPECT_EQ(textOf("wave1"), "未刷新");
    advance(2);
    EXPECT_TRUE(requests().empty()) << "a time past starts no count";

    closePanel(EventType::OPEN_CLOSE_ACTIVITY_BOX);
    EXPECT_FALSE(isOpen());
}

}  // namespace

}  // namespace activityBoxTest
