#include "engine/Stage.h"
#include "proto/copy.pb.h"
#include "runtime/screen/VisibleRect.h"
#include "support/ChallengeFixture.h"

namespace godStoneTest {

using namespace moxproto;

namespace {

constexpr int64_t GOD_STONE_MINE = 631001;

using GodStoneMine = ChallengeRules;

TEST_F(GodStoneMine, AtNineHundredAndSixtyTheProgressPanelIsDrawnSmallerWithTheScreensParts) {
    // Drawn at full size there before, it reached under the main screen's icons beside it and its clock ran into its
    // right edge.
    Stage::getInstance().setPixelSize(960, 720);
    advance(0.3);
    arriveOn(GOD_STONE_MINE);
    deliver<m_copy_enter_toc>("map_id: 631001 monster_list: [0, 1, 0]");
    ASSERT_TRUE(find("conditionsTitle"));
    const Node* panel = find("conditionsTitle")->getParent();
    ASSERT_LT(VisibleRect::hudScale(), 1);
    EXPECT_FLOAT_EQ(panel->getScaleX(), VisibleRect::hudScale());

    Stage::getInstance().setPixelSize(1280, 720);
    advance(0.3);
    EXPECT_FLOAT_EQ(panel->getScaleX(), 1) << "the screen widened again";
}

}  // namespace
}  // namespace godStoneTest
