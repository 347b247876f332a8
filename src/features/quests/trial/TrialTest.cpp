/*
 * Plays the trial through the client's panel against the test world, and checks how the countdown
 * back to the NPC reacts to its two ways of being dismissed.
 */
#include "config/WorldConstants.h"
#include "proto/round_mission.pb.h"
#include "runtime/events/Dispatcher.h"
#include "runtime/state/GameGlobal.h"
#include "support/WorldTest.h"

namespace trialTest {

using namespace moxproto;
using testing::Contains;
using testing::IsEmpty;

namespace {

constexpr int64_t PLAINS = 100003;

using Trial = WorldTest;

TEST_F(Trial, ARingIsAcceptedFoughtAndClaimed) {
    openPanel(EventType::OPEN_CLOSE_MISSION_TRIAL_VIEW);
    // Ring 1 has no finished ring before it, and the first milestone is ring 5.
    EXPECT_TRUE(shows("（0/5）"));
    tap("领取奖励");
    EXPECT_THAT(toasts(), Contains("当前无奖励可领取"));
    tap("接受任务");
    ASSERT_TRUE(advanceUntil([] { return bool(shows("5秒后自动传送回任务NPC")); }, 240));
    EXPECT_EQ(gameGlobal().map.mapId, PLAINS);

    ASSERT_TRUE(advanceUntil([] { return bool(shows("第1环")); }, 7));
    EXPECT_EQ(gameGlobal().map.mapId, MAIN_CITY_MAP_ID);
    tap("领取奖励");
    settle();
    EXPECT_TRUE(shows("第2环"));

    // An empty record has task id 0, the sign that no ring is left.
    deliver<m_round_mission_info_toc>();
    EXPECT_THAT(toasts(), Contains("恭喜完成所有任务"));
    EXPECT_THAT(panels(), IsEmpty());
}

TEST_F(Trial, CancellingStopsTheReturnButClosingTheBoxDoesNot) {
    world().goTo(PLAINS);
    // Cancel comes first because it leaves the role on the plains; the close button ends in the
    // main city.
    for (const auto& [button, map] : {std::pair("cancel", PLAINS), std::pair("closeBtn", MAIN_CITY_MAP_ID)}) {
        deliver<m_round_mission_update_toc>("task_state: 3");
        tap(button);
        // One second more than the count of 5, so a return still pending would have happened.
        advance(6);
        EXPECT_EQ(gameGlobal().map.mapId, map) << button;
    }
}

}  // namespace

}  // namespace trialTest
