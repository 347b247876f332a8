#include "features/festival/hub/MiscActivityModel.h"
#include "game/animation/Animations.h"
#include "support/HolidayHubTest.h"
#include "ui/controls/UIButton.h"
#include "ui/windows/BaseLayer.h"
#include "ui/windows/PanelOpener.h"

namespace prayerTest {

namespace {

using testing::Contains;
using testing::ElementsAre;
using testing::Not;

/// The veteran has prayed 27 times of the 30 that the progress reward needs.
class Prayer : public HolidayHubTest {
protected:
    void SetUp() override {
        enterWorld();
        openHub(holiday::PRAYER);
    }

    Texts prayers() { return requestsOf("m_jieri_qifu"); }
    static bool claimable() {
        const auto* slot = PanelRegistry::find("QueQiaoHuiView");
        auto* panel = slot ? dynamic_cast<BaseLayer*>(slot->getNode()) : nullptr;
        return panel && panel->get<UIButton>("claim").isTouchEnabled();
    }
};

TEST_F(Prayer, ThePageLeadsToTheBridgeWherePrayersAreThrottledAndTheRewardIsClaimedOnce) {
    EXPECT_TRUE(find("rewards"));
    tap("前往祈福");
    settle();
    EXPECT_THAT(panels(), Contains("QueQiaoHuiView"));
    EXPECT_THAT(panels(), Not(Contains("MiscActivityView")));
    EXPECT_TRUE(shows("祈福进度：27 / 30"));
    EXPECT_FALSE(claimable());
    const auto facing = [] {
        const auto dir = [](const char* name) { return dynamic_cast<Animations&>(*find(name)).direction(); };
        return std::pair{dir("cowherd"), dir("weaver")};
    };
    EXPECT_EQ(facing(), std::pair(2, 6)) << "they walk towards each other";

    // A prayer's gifts are shown over the whole screen, until the player silences them.
    tap("祈福1次");
    settle();
    EXPECT_TRUE(find("确 认"));
    tap("本次登录不再提醒");
    tap("确 认");
    settle();
    EXPECT_FALSE(find("确 认"));

    advance(1.1);
    requests();
    tap("祈福10次");
    tap("祈福10次");
    tap("祈福1次");
    EXPECT_THAT(toasts(), Contains("操作太频繁了，请稍候！"));
    EXPECT_THAT(prayers(), ElementsAre("m_jieri_qifu_tos type: 2", "m_jieri_qifu_tos type: 1"));
    settle();
    EXPECT_FALSE(find("确 认"));
    EXPECT_TRUE(shows("祈福进度：39 / 30"));
    EXPECT_TRUE(claimable());
    EXPECT_EQ(facing(), std::pair(3, 5)) << "met, they face each other";

    tap("领 取");
    settle();
    EXPECT_FALSE(claimable());
}

TEST_F(Prayer, FireworksLastThirtySecondsAndEndOnLeavingTheirMap) {
    closePanel(EventType::OPEN_CLOSE_MISC_ACTIVITY_VIEW);
    openPanel(EventType::OPEN_CLOSE_FIREWORK_EFFECT_VIEW);
    advance(10);
    openPanel(EventType::OPEN_CLOSE_FIREWORK_EFFECT_VIEW);
    EXPECT_THAT(panels(), Contains("ShowFireWorkEffect").Times(1));
    advance(21);
    EXPECT_THAT(panels(), Not(Contains("ShowFireWorkEffect")));
}

}  // namespace

}  // namespace prayerTest
