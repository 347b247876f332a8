#include <fmt/format.h>

#include "features/bosses/bossFB/BossFBModel.h"
#include "features/quests/mission/MissionEvents.h"
#include "game/role/RoleModel.h"
#include "game/widgets/goods/GoodsItem.h"
#include "proto/copy.pb.h"
#include "proto/role.pb.h"
#include "runtime/events/Dispatcher.h"
#include "runtime/state/DataGlobal.h"
#include "support/BossFigures.h"
#include "support/ClientTest.h"
#include "support/RoleStates.h"

namespace prerogativeBossTest {

using namespace moxproto;
using testing::Contains;
using testing::Not;

namespace {

using PrerogativeBoss = ClientTest;

TEST_F(PrerogativeBoss, WithoutAMonthCardTheRoleIsSentToTheCards) {
    Texts recharge;
    listenPanel(this, EventType::OPEN_CLOSE_RECHARGE_VIEW, [&](const OpenCloseRequest& request) {
        recharge.push_back(std::to_string(request.index.value_or(0)));
    });
    openPanel(EventType::OPEN_CLOSE_BOSSFB_VIEW, {.index = 4});
    EXPECT_EQ(textOf("count"), "剩余挑战次数: 0 / 1") << "no counts yet";
    EXPECT_TRUE(find("board", 3));
    tap("进入副本");
    EXPECT_THAT(toasts(), Contains("开通月卡即可击杀特权BOSS"));
    EXPECT_EQ(recharge, Texts{"4"});
    EXPECT_THAT(panels(), Not(Contains("BossFBView")));
    EXPECT_THAT(requests(), Not(Contains("m_copy_enter_tos map_id: 650001")));
}

TEST_F(PrerogativeBoss, ACardHolderSeesTheTiersAboveAndEnters) {
    dataGlobal().month_vip_lv = 2;
    deliver<m_copy_progress_toc>("enter_list: [650001, 0, 0]");
    openPanel(EventType::OPEN_CLOSE_BOSSFB_VIEW, {.index = 4});
    EXPECT_EQ(textOf("count"), "剩余挑战次数: 1 / 1");
    EXPECT_TRUE(shows("开\n启\n至\n尊\n月\n卡\n可\n挑\n战"));
    EXPECT_FALSE(shows("开\n启\n王\n者\n月\n卡\n可\n挑\n战"));
    tap("进入副本");
    EXPECT_THAT(requests(), Contains("m_copy_enter_tos map_id: 650001"));
}

// The hall asks for the challenge counts each time it opens. An answer that holds what the client has is no news: the
// quest tracker and the main screen's icons that follow the counts are not built again for it.
TEST_F(PrerogativeBoss, CountsAnsweredAgainUnchangedAreNoNewsButAChallengeUsedIs) {
    dataGlobal().month_vip_lv = 1;
    int trackerUpdates = 0, dotRecounts = 0;
    listen<EventType::MISSION_LIST_UPDATE>(this, [&] { ++trackerUpdates; });
    BossFBModel::getInstance().rewardNotice.connect(*this, [&] { ++dotRecounts; });
    deliver<m_copy_progress_toc>("enter_list: [650001, 0, 0]");
    EXPECT_EQ(trackerUpdates, 1) << "the first counts";
    for (int opening = 1; opening <= 2; ++opening) {
        SCOPED_TRACE(opening);
        openPanel(EventType::OPEN_CLOSE_BOSSFB_VIEW, {.index = 4});
        EXPECT_THAT(requests(), Contains("m_copy_progress_tos"));
        deliver<m_copy_progress_toc>("enter_list: [650001, 0, 0]");
        EXPECT_EQ(textOf("count"), "剩余挑战次数: 1 / 1");
        closePanel(EventType::OPEN_CLOSE_BOSSFB_VIEW);
    }
    EXPECT_EQ(trackerUpdates, 1);
    EXPECT_EQ(dotRecounts, 1);

    deliver<m_copy_progress_toc>("enter_list: [650001, 1, 0]");
    EXPECT_EQ(trackerUpdates, 2) << "a challenge used";
    EXPECT_EQ(dotRecounts, 2);
    openPanel(EventType::OPEN_CLOSE_BOSSFB_VIEW, {.index = 4});
    EXPECT_EQ(textOf("count"), "剩余挑战次数: 0 / 1");
}

// At the second rebirth tier the first card's boss has a tall figure, whose horns would rise into the level above it.
TEST_F(PrerogativeBoss, EachFigureStandsBelowItsLevelHoweverTallTheBoss) {
    for (const int grade : {0, 2}) {
        SCOPED_TRACE(grade);
        setGrade(grade);
        openPanel(EventType::OPEN_CLOSE_BOSSFB_VIEW, {.index = 4});
        for (int tier = 1; tier <= 3; ++tier) {
            SCOPED_TRACE(tier);
            const Node* card = find(fmt::format("card{}", tier));
            ASSERT_TRUE(card);
            const auto figure = bossFigureBox(*card);
            ASSERT_TRUE(figure);
            EXPECT_LE(figure->top(), card->getChildByName("level")->getWorldBox().y);
            EXPECT_GT(figure->height, 100) << "shrunk no more than it must";
        }
        closePanel(EventType::OPEN_CLOSE_BOSSFB_VIEW);
    }
}

// The word board runs down the card's left edge, one character a line, and ends above the pedestal's rim.
TEST_F(PrerogativeBoss, TheWordBoardEndsAboveThePedestal) {
    openPanel(EventType::OPEN_CLOSE_BOSSFB_VIEW, {.index = 4});
    for (int tier = 1; tier <= 3; ++tier) {
        SCOPED_TRACE(tier);
        const Node* card = find(fmt::format("card{}", tier));
        ASSERT_TRUE(card);
        const Node* board = card->getChildByName("board");
        const Node* pedestal = card->getChildByName("pedestal");
        ASSERT_TRUE(board && pedestal && board->isShown());
        EXPECT_GE(board->getWorldBox().y, pedestal->getWorldBox().top());
        EXPECT_TRUE(card->getWorldBox().contains(board->getWorldBox()));
    }
}

// Each card lists its boss's drops, the first three whole within the strip and the card, the rest by scrolling.
TEST_F(PrerogativeBoss, EachCardShowsItsBossesDropsThreeWhole) {
    openPanel(EventType::OPEN_CLOSE_BOSSFB_VIEW, {.index = 4});
    for (int tier = 1; tier <= 3; ++tier) {
        SCOPED_TRACE(tier);
        Node* card = find(fmt::format("card{}", tier));
        ASSERT_TRUE(card);
        Node* drops = card->getChildByName("drops");
        ASSERT_TRUE(drops);
        std::vector<const GoodsItem*> icons;
        drops->forEachNode([&icons](Node& node) {
            if (const auto* icon = dynamic_cast<GoodsItem*>(&node)) icons.push_back(icon);
        });
        ASSERT_GE(icons.size(), 3u);
        EXPECT_TRUE(card->getWorldBox().contains(drops->getWorldBox()));
        for (size_t n = 0; n < 3; ++n) EXPECT_TRUE(drops->getWorldBox().contains(icons[n]->getWorldBox())) << n;
    }
}

}  // namespace

}  // namespace prerogativeBossTest
