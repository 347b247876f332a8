/*
 * Plays the rating panel against the test world: the way to the store, the claim, and what the
 * model remembers after the panel has closed.
 */
#include "engine/Node.h"
#include "features/welfare/iosScore/IosScoreModel.h"
#include "game/items/BagModel.h"
#include "runtime/events/Dispatcher.h"
#include "support/WorldTest.h"

namespace iosScoreTest {

namespace {

using testing::Contains;

using IosScore = WorldTest;

TEST_F(IosScore, TheClaimIsOfferedOnlyAfterTheStoreAndGreysOnceUsed) {
    openPanel(EventType::OPEN_CLOSE_IOS_SCORE_VIEW);
    EXPECT_EQ(find("claim"), nullptr);
    tap("store");
    ASSERT_NE(find("claim"), nullptr);
    // Drops the requests so far, so that the check below sees the claim's alone.
    requests();

    const int64_t before = BagModel::getInstance().getAllGoodsBy410(404003);
    tap("claim");
    EXPECT_EQ(requests(), Texts{"m_reward_douyuaccount_tos"});
    settle();
    EXPECT_EQ(BagModel::getInstance().getAllGoodsBy410(404003), before + 2);

    // The new panel knows of the claim only through the model, which outlives the old one.
    closePanel(EventType::OPEN_CLOSE_IOS_SCORE_VIEW);
    openPanel(EventType::OPEN_CLOSE_IOS_SCORE_VIEW);
    ASSERT_NE(find("claim"), nullptr);
    EXPECT_TRUE(find("claim")->isGrey());
    EXPECT_TRUE(IosScoreModel::getInstance().claimed);
}

TEST_F(IosScore, AVisitWithoutAClaimKeepsTheClaimOpenAndASecondClaimIsRefused) {
    // Takes the place of a tap on the store button, so the panel is built with its claim showing.
    IosScoreModel::getInstance().wentToStore = true;
    openPanel(EventType::OPEN_CLOSE_IOS_SCORE_VIEW);
    tap("claim");
    settle();
    tap("claim");
    settle();
    EXPECT_THAT(toasts(), Contains("奖励已经领取过了"));
    EXPECT_FALSE(find("claim")->isGrey());
}

}  // namespace

}  // namespace iosScoreTest
