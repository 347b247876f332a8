#include "features/serverEvents/merge/HeFuHuoDongModel.h"
#include "proto/hefu.pb.h"
#include "runtime/events/Dispatcher.h"
#include "runtime/state/GameGlobal.h"
#include "runtime/util/Dates.h"
#include "support/ClientTest.h"

using namespace moxproto;
using testing::Contains;

namespace {

/// The second day of a merged server.
class HeFuHuoDong : public ClientTest {
protected:
    void SetUp() override {
        ClientTest::SetUp();
        gameGlobal().isMerge = true;
        setDay(2);
        enterGame();
        requests();
    }

    static void setDay(int64_t day) { gameGlobal().openedTime = gameGlobal().serverTime - (day - 1) * SECONDS_PER_DAY; }
    static HeFuHuoDongModel& model() { return HeFuHuoDongModel::getInstance(); }
};

TEST_F(HeFuHuoDong, OpensOnTheTabsOfToday) {
    openPanel(EventType::OPEN_CLOSE_HE_FU_HUO_DONG_VIEW);
    EXPECT_THAT(panels(), Contains("HeFuHuoDongView"));
    EXPECT_TRUE(shows("涅槃BOSS"));
}

}  // namespace
