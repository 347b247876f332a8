/*
 * Checks that the treasure hunter's map is left only after its kill: 35 seconds before it send no
 * quit, while 31 seconds after it the quit has gone out.
 */
#include "features/instances/InstanceHooks.h"
#include "proto/copy.pb.h"
#include "support/ChallengeFixture.h"

namespace treasureHunterTest {

using namespace moxproto;
using namespace testing;

namespace {

using TreasureHunterRules = ChallengeRules;

TEST_F(TreasureHunterRules, TreasureHunterLeavesAfterItsLastKill) {
    instanceHooks().getIsTreasureHunterMap = [](int64_t mapId) { return mapId == 660001; };
    arriveOn(660001);
    deliver<m_copy_enter_toc>("map_id: 660001 monster_list: [0, 1, 0]");
    advance(35);
    EXPECT_THAT(requests(), Not(Contains("m_copy_quit_tos")));
    deliver<m_copy_monster_toc>("typeid: 7");
    advance(31);
    EXPECT_THAT(requests(), Contains("m_copy_quit_tos"));
}

}  // namespace

}  // namespace treasureHunterTest
