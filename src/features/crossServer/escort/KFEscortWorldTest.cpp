#include "config/InstanceMaps.h"
#include "config/WorldConstants.h"
#include "engine/Stage.h"
#include "features/crossServer/kuafu/KuafuController.h"
#include "runtime/state/GameGlobal.h"
#include "support/WorldTest.h"

namespace kFEscortWorldTest {

namespace {

/// The veteran in the main city, against the local server.
class KFEscortWorld : public WorldTest {
protected:
    void enterEscort() {
        KuafuController::m_cross_server_enter_tos(CROSS_ESCORT_MAP_ID);
        ASSERT_TRUE(advanceUntilOn(CROSS_ESCORT_MAP_ID, 10));
        settle();
        // The guide's hint over the arrival goes at a touch.
        Stage::getInstance().tap({100, 100});
        settle();
    }
};

TEST_F(KFEscortWorld, TheMainScreensLeaveButtonQuitsTheEscortMapForTheCity) {
    enterEscort();
    requests();
    tap("leaveBtn");
    settle();
    tap("confirm");
    EXPECT_THAT(requests(), testing::Contains("m_cross_server_quit_tos map_id: 12006"));
    ASSERT_TRUE(advanceUntilOff(CROSS_ESCORT_MAP_ID, 10));
    EXPECT_EQ(gameGlobal().map.mapId, MAIN_CITY_MAP_ID);
    EXPECT_FALSE(isOpen("KFEscortInfoView"));
}

// The banner counts to the activity's end at 17:00, not to the server's midnight.
TEST_F(KFEscortWorld, TheCountDownRunsToTheEndOfTheActivity) {
    setClock("16:20");
    enterEscort();
    advance(1.5);
    EXPECT_THAT(texts(), testing::Contains(testing::StartsWith("倒计时：39:5")));
}

}  // namespace

}  // namespace kFEscortWorldTest
