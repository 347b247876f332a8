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

}  // namespace

}  // namespace kFEscortWorldTest
