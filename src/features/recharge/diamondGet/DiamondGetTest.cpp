/*
 * Tests the client side of the red packet by dispatching level changes and delivering server
 * messages, then looking at the requests sent, the open panels and the model. The cases cover when
 * the state is requested, how the panel opens and closes, and how the collection windows limit a
 * waiting packet.
 */
#include "features/recharge/diamondGet/DiamondGetModel.h"
#include "game/role/RoleEvents.h"
#include "proto/online_hongbao.pb.h"
#include "runtime/events/Dispatcher.h"
#include "runtime/state/GameGlobal.h"
#include "support/EnteredClientTest.h"

namespace diamondGetTest {

using namespace moxproto;

namespace {

using Model = DiamondGetModel;

class DiamondGet : public EnteredClientTest {
protected:
    static Model& model() { return Model::getInstance(); }
    static bool isOpen() { return std::ranges::count(panels(), "DiamondGetView") > 0; }
    // Dispatches the event only; the role's own level is left alone, which suffices because the
    // listener compares the two values in the event.
    static void levelChange(int64_t from, int64_t to) {
        dispatchEvent<EventType::ROLE_LEVEL_CHANGED>({.fieldName = "level", .newValue = to, .oldValue = from});
    }
};

TEST_F(DiamondGet, TheStateIsAskedForWhenTheLevelCrossesEighty) {
    const struct {
        int64_t from, to;
        bool asks;
    } cases[] = {{79, 80, true}, {85, 79, true}, {80, 90, false}, {10, 79, false}};
    for (const auto& [from, to, asks] : cases) {
        levelChange(from, to);
        // Just past the controller's delay of 0.5 seconds, so a request that is due has been sent.
        advance(0.6);
        EXPECT_EQ(std::ranges::count(requests(), "m_online_hongbao_info_tos"), asks ? 1 : 0) << from << " to " << to;
    }
}

TEST_F(DiamondGet, AWaitingPacketPopsThePanelUpAndAClaimClosesIt) {
    deliver<m_online_hongbao_info_toc>("can_fetch_id: 0");
    EXPECT_FALSE(isOpen());
    deliver<m_online_hongbao_info_toc>("can_fetch_id: 3");
    EXPECT_TRUE(isOpen());
    tap("fetch");
    EXPECT_EQ(requests(), Texts{"m_online_hongbao_fetch_tos"});
    // No claim reply has been delivered, so it is the tap itself that closes the panel; the
    // closing is checked after a frame.
    frame();
    EXPECT_FALSE(isOpen());
}

TEST_F(DiamondGet, APacketMayBeCollectedOnlyInsideTheWindowsOfTheServersClock) {
    deliver<m_online_hongbao_info_toc>("can_fetch_id: 3");
    // The sandbox stands at noon on the server's clock, the first window's start.
    EXPECT_TRUE(model().isCanReward());
    // The clock moves from 12:00:00 to 14:00:00, still inside, then to 14:00:01, outside, and four
    // hours later to 18:00:01, inside the second window. The last check fails the packet by its
    // id, not by the time.
    gameGlobal().serverTime += 2 * 3600;
    EXPECT_TRUE(model().isCanReward());
    gameGlobal().serverTime += 1;
    EXPECT_FALSE(model().isCanReward());
    gameGlobal().serverTime += 4 * 3600;
    EXPECT_TRUE(model().isCanReward());
    deliver<m_online_hongbao_fetch_toc>("can_fetch_id: 0");
    EXPECT_FALSE(model().isCanReward());
}

}  // namespace

}  // namespace diamondGetTest
