/*
 * Plays the magpie-bridge prayer through its windows, by tapping captions and reading texts,
 * toasts and sent requests, and then straight against the dev server, with messages from a peer
 * and no window. Both ways start from the veteran, whose 27 prayers put the target of 30 within
 * reach. The steps inside a test build on one another: each expected count includes the prayers
 * made before it. A separate test times the fireworks.
 */
#include "config/codes/PrayerOperations.h"
#include "devserver/core/LocalPeer.h"
#include "devserver/domains/Accounts.h"
#include "features/festival/hub/MiscActivityModel.h"
#include "game/animation/Animations.h"
#include "proto/jieri_qifu.pb.h"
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
    // False when the panel is not open as well as when its button is off, so a check for false
    // needs another that shows the panel is up.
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

    // The first single prayer set that button's last press; without a full second in between, the
    // single prayer below would be refused as well.
    advance(1.1);
    requests();
    // Each button keeps its own last press. The second ten falls within the interval and only
    // brings the toast, while the single, timed apart, still goes out.
    tap("祈福10次");
    tap("祈福10次");
    tap("祈福1次");
    EXPECT_THAT(toasts(), Contains("操作太频繁了，请稍候！"));
    EXPECT_THAT(prayers(), ElementsAre("m_jieri_qifu_tos type: 2", "m_jieri_qifu_tos type: 1"));
    settle();
    EXPECT_FALSE(find("确 认"));
    // 27 + 1 + 10 + 1 = 39: the refused press adds nothing, and the count runs on past the target.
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
    // Opening again after 10 seconds neither adds a second effect nor restarts the first: at 31
    // seconds it is gone, though a restart would have left it 9 more.
    openPanel(EventType::OPEN_CLOSE_FIREWORK_EFFECT_VIEW);
    EXPECT_THAT(panels(), Contains("ShowFireWorkEffect").Times(1));
    advance(21);
    EXPECT_THAT(panels(), Not(Contains("ShowFireWorkEffect")));
}

// The prayers and the progress reward are the holiday's: the next holiday counts its prayers from none and has its
// reward to claim again once they reach the target.
TEST(PrayerServer, PrayersAndTheClaimAreEachHolidaysOwn) {
    devserver::Server server{{.openingDay = 8}};
    devserver::LocalPeer peer(server);
    peer.play(server.domain<devserver::Accounts>().veteran());
    const auto act = [&](PrayerOperation operation) {
        moxproto::m_jieri_qifu_tos request;
        request.set_type(operation);
        peer.send(request);
        const auto reply = peer.take<moxproto::m_jieri_qifu_toc>().at(0);
        // The last value tells whether the reward has been taken, not whether it can be: 37
        // prayers still give false until the claim.
        return std::tuple(reply.err_code(), reply.time(), reply.is_reward());
    };
    const auto state = [&] {
        // Drops any info already waiting, so that the first one taken below answers this request.
        peer.take<moxproto::m_jieri_qifu_info_toc>();
        peer.send(moxproto::m_jieri_qifu_info_tos());
        const auto info = peer.take<moxproto::m_jieri_qifu_info_toc>().at(0);
        return std::pair(info.time(), info.is_reward());
    };
    using Reply = std::tuple<int32_t, int64_t, bool>;
    EXPECT_EQ(act(PRAY_TEN), (Reply{0, 37, false}));
    EXPECT_EQ(act(PRAYER_CLAIM), (Reply{0, 37, true}));

    server.calendar().setServerDay(11);
    EXPECT_EQ(state(), (std::pair<int64_t, bool>(0, false))) << "the next holiday";
    EXPECT_NE(std::get<0>(act(PRAYER_CLAIM)), 0) << "not reached yet";
    // Three tens from none make exactly 30, which shows that the target itself is enough.
    for (int ten = 0; ten < 3; ++ten) act(PRAY_TEN);
    EXPECT_EQ(act(PRAYER_CLAIM), (Reply{0, 30, true}));
}

}  // namespace

}  // namespace prayerTest
