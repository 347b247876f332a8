/*
 * Tests the boss score page in two settings. The first group substitutes a small level table and
 * delivers the server's messages by hand, so each reply and its moment are under the test's
 * control. The second runs against a world that answers requests itself, and checks that an
 * activation really takes its price and raises the role's attributes.
 */
#include <fmt/format.h>

#include "engine/Node.h"
#include "engine/Stage.h"
#include "features/bosses/BossHallPages.h"
#include "features/bosses/bossScore/BossScoreModel.h"
#include "features/bosses/bossScore/BossScoreView.h"
#include "features/inventory/exchange/ExchangeShopModel.h"
#include "game/items/ShopEvents.h"
#include "game/role/RoleModel.h"
#include "proto/boss_score.pb.h"
#include "runtime/events/Dispatcher.h"
#include "runtime/screen/VisibleRect.h"
#include "support/ClientTest.h"
#include "support/PicturesAhead.h"
#include "support/WorldTest.h"
#include "tables/bossScore.h"
#include "ui/windows/PanelOpener.h"

namespace bossScoreTest {

using namespace moxproto;
using testing::Contains;

namespace {

class BossScore : public ClientTest {
protected:
    void SetUp() override {
        ClientTest::SetUp();
        // Level 1 is free; level 2 costs points; level 3 wants tier 2; level 11 is the last.
        std::string rows =
            "level,needGrade,needScore,cost_silver,attack,defence,mofang,power\n0,0,0,0,0,0,0,0\n"
            "1,0,0,0,50,17,0,670\n2,0,100,500,50,17,17,670\n3,2,0,0,50,17,17,670\n";
        // Levels 4 to 11 cost nothing and add 1 to each value. They fill the first page of ten and
        // put one level on the second.
        for (int level = 4; level <= 11; ++level) rows += fmt::format("{},0,0,0,1,1,1,1\n", level);
        config::substitute(gameconfig::bossScore, rows);
        RoleModel::getInstance().setModel([](p_role_detail& role) {
            role.mutable_attr()->set_silver(1000);
            role.mutable_attr()->set_category(1);
        });
        // 50 points are enough for level 1, which needs 0, but not for level 2, which needs 100.
        ExchangeShopModel::getInstance().setScore({ScoreType::BOSSSCORE, 50});
    }

    void openAt(int64_t level) {
        openPanel(EventType::OPEN_CLOSE_BOSS_ALL_VIEW, {.index = 3});
        // Reading the requests here also takes them off the list, so a later check sees only what
        // the test's own taps have sent.
        EXPECT_THAT(requests(), Contains("m_boss_score_info_tos"));
        deliver<m_boss_score_info_toc>(fmt::format("level: {}", level));
    }
};

TEST_F(BossScore, AtLevelZeroTheFirstStarIsActivatedAndTheNextPageIsRefused) {
    openAt(0);
    EXPECT_EQ(textOf("cost1"), "下级消耗积分:0");
    EXPECT_EQ(textOf("cost2"), "当前拥有积分:50");
    // The table has a row for level 0, but its bonuses are all 0 and the page places no line for
    // them.
    EXPECT_FALSE(find("attr1"));
    tap("right");
    EXPECT_THAT(toasts(), Contains("当前等级未满，无法查看下一页！"));
    // Star 3 is neither lit nor the next one, so its tip opens and a toast refuses it, without a
    // request.
    tap("ballBtn3");
    EXPECT_THAT(toasts(), Contains("请按顺序激活！"));
    EXPECT_TRUE(shows("【未激活】"));
    EXPECT_TRUE(requests().empty());
    tap("ballBtn1");
    EXPECT_EQ(requests(), Texts{"m_boss_score_level_up_tos"});

    deliver<m_boss_score_level_up_toc>("level: 1");
    // Class 1 fills the first attack entry and leaves the other two empty. Empty entries take no
    // line, so defence is the second line and combat power the fourth.
    EXPECT_EQ(textOf("attr1"), "攻击：+50");
    EXPECT_EQ(textOf("attr2"), "防御：+17");
    EXPECT_EQ(textOf("attr4"), "战斗力：+670");
}

TEST_F(BossScore, TheActivateButtonBuysPointsOrNamesWhatIsShort) {
    openAt(1);
    std::optional<GoodsBuyOptions> offered;
    // Stands in for the shop's panel and keeps the options with which the page opens it.
    listenPanel(this, EventType::OPEN_CLOSE_GOODS_BUY_VIEW, [&](const OpenCloseRequest& request) {
        offered = optionsOf<EventType::OPEN_CLOSE_GOODS_BUY_VIEW>(request);
    });
    tap("激  活");
    ASSERT_TRUE(offered) << "50 points of 100";
    EXPECT_EQ(offered->data.goodsId, 2001053);
    EXPECT_TRUE(offered->isBind);
    EXPECT_TRUE(requests().empty());
    closePanel(EventType::OPEN_CLOSE_GOODS_BUY_VIEW);

    // Points now match the 100 of level 2, while silver drops to 0 against a price of 500, so
    // silver alone is short.
    ExchangeShopModel::getInstance().setScore({ScoreType::BOSSSCORE, 100});
    EXPECT_EQ(textOf("cost2"), "当前拥有积分:100");
    RoleModel::getInstance().setModel([](p_role_detail& role) { role.mutable_attr()->set_silver(0); });
    tap("激  活");
    EXPECT_EQ(requests(), Texts{"m_boss_score_level_up_tos"}) << "silver short goes to the server";

    // The next level is now 3, which is free but wants tier 2, so only the role's tier stands in
    // the way.
    deliver<m_boss_score_info_toc>("level: 2");
    tap("激  活");
    EXPECT_THAT(toasts(), Contains("转生等级不足，请先提升转生等级~"));
    EXPECT_TRUE(requests().empty());
}

TEST_F(BossScore, PagesHoldTenLevelsAndOpenOnTheNextOne) {
    // The page opens where the next level is: at level 9 that is level 10, still on page 1; at
    // level 10 it is level 11, on page 2.
    openAt(9);
    EXPECT_TRUE(find("right"));
    EXPECT_FALSE(find("left"));
    deliver<m_boss_score_info_toc>("level: 10");
    EXPECT_TRUE(find("left"));
    tap("left");
    tap("ballBtn2");
    EXPECT_TRUE(shows("青龙[2]"));
    EXPECT_TRUE(shows("【已激活】"));
    tap("right");
    // Level 11 is the next one after 10, so this tap opens the tip and also asks for the
    // activation checked below.
    tap("ballBtn11");
    EXPECT_TRUE(shows("白虎[11]")) << "page 2 is of the second kind";
    EXPECT_EQ(requests(), Texts{"m_boss_score_level_up_tos"});

    deliver<m_boss_score_info_toc>("level: 11");
    EXPECT_EQ(textOf("cost1"), "BOSS积分已是最高等级");
    EXPECT_FALSE(find("right")) << "the last level's page is the last";
}

TEST_F(BossScore, ALevelsTipHoldsItsLinesInsideItsBox) {
    openAt(1);
    tap("ballBtn1");
    const Rect box = pictureBox(Stage::getInstance().getRoot(), "#common/tipsBg.png");
    ASSERT_FALSE(box.empty());
    EXPECT_TRUE(shows("青龙[1]"));
    Node* lines = find("lines");
    ASSERT_TRUE(lines);
    // An empty node could lie inside the box without showing any line, so the height is checked
    // first.
    EXPECT_GT(lines->getWorldBox().height, 0);
    EXPECT_TRUE(box.contains(lines->getWorldBox())) << "the lines lay below the tip";
}

// Each star's tip stands at its star and inside the stars' frame, clear of the title and of the sums beside the frame,
// at full width and at 960, where the hall is drawn smaller.
TEST_F(BossScore, EachStarsTipStandsAtItInsideTheStarsFrame) {
    for (const int width : {1280, 960}) {
        Stage::getInstance().setPixelSize(width, 720);
        openAt(1);
        const Rect hall = find("pagesBg")->getWorldBox();
        // Runs until a star's name is not found, so it covers every star of the page without a
        // fixed count.
        for (int star = 1; find(fmt::format("ballBtn{}", star)); ++star) {
            const std::string name = fmt::format("ballBtn{}", star);
            const Rect pressed = find(name)->getWorldBox();
            tap(name);
            const Rect box = pictureBox(Stage::getInstance().getRoot(), "#common/tipsBg.png");
            ASSERT_FALSE(box.empty()) << width << " " << name;
            EXPECT_TRUE(hall.contains(box)) << width << " " << name;
            // The tip has a corner at the star's centre, so the centre lies right on the box's
            // edge. One pixel more on each side keeps rounding from failing the check.
            const Rect reach{box.x - 1, box.y - 1, box.width + 2, box.height + 2};
            EXPECT_TRUE(reach.contains(pressed.center()))
                << width << " " << name << " " << box.x << "," << box.y << " " << box.width << "x" << box.height
                << " for " << pressed.center().x << "," << pressed.center().y;
            // A touch near the frame's lower edge, outside the tip, closes it before the next star
            // is tapped.
            const Vec2 aside{hall.center().x, hall.y + 10};
            Stage::getInstance().touchDown(aside);
            Stage::getInstance().touchUp(aside);
            frame();
        }
        closePanel(EventType::OPEN_CLOSE_BOSS_ALL_VIEW);
        frame();
    }
}

// The alert layer is drawn smaller about the screen's centre at 960: placed by the layer's own numbers, the picture
// of a level gained stood nearer the centre than 300 above the screen's bottom edge.
TEST_F(BossScore, ALevelGainedShowsItsPictureOverTheMiddleOfTheScreensBottomEdgeOnANarrowScreen) {
    Stage::getInstance().setPixelSize(960, 720);
    openAt(1);
    deliver<m_boss_score_level_up_toc>("level: 2");
    const Rect picture = pictureBox(Stage::getInstance().getRoot(), "#bossScore/success.png");
    ASSERT_FALSE(picture.empty());
    EXPECT_NEAR(picture.center().x, VisibleRect::bottom().x, 0.5);
    EXPECT_NEAR(picture.center().y, VisibleRect::bottom().y + 300, 0.5);
    // The picture removes itself after 0.5 seconds, so 0.6 is just past its end.
    advance(0.6);
    EXPECT_TRUE(pictureBox(Stage::getInstance().getRoot(), "#bossScore/success.png").empty()) << "half a second";
    Stage::getInstance().setPixelSize(1280, 720);
}

// The level's digits are a loose picture outside the score's atlas: either hall names them, so that its score page is
// not held hidden for them, and an opener of the instance hall has them decoded ahead.
TEST_F(BossScore, EitherHallNamesTheLevelsDigitsAheadForItsScorePage) {
    for (const char* hall : {"BossAllPanel", "BossFBView"}) {
        EXPECT_THAT(PanelRegistry::find(hall)->getPicturesAhead({}), Contains(std::string(BossScorePage::LEVEL_DIGITS)))
            << hall;
    }
    offerFromAnOpener(EventType::OPEN_CLOSE_BOSSFB_VIEW);
    EXPECT_TRUE(decodedAhead(BossScorePage::LEVEL_DIGITS));
}

// Each hall is left once by another tab and once by its close button. The star's tip is open when
// the other tab is tapped, which shows that the page lets touches beyond its own area through.
TEST_F(BossScore, TheHallsTabsAndItsCloseButtonTakeATapOverTheScorePage) {
    struct Hall {
        EventType event;
        int score, other;
    };
    for (const Hall hall :
         {Hall{EventType::OPEN_CLOSE_BOSS_ALL_VIEW, int(AllBossTab::Score), int(AllBossTab::Rare)},
          Hall{EventType::OPEN_CLOSE_BOSSFB_VIEW, int(InstanceBossTab::Score), int(InstanceBossTab::Personal)}}) {
        SCOPED_TRACE(EventName(hall.event));
        openPanel(hall.event, {.index = hall.score});
        deliver<m_boss_score_info_toc>("level: 1");
        // Level 1 is already active, so this opens the tip without asking for an activation.
        tap("ballBtn1");
        EXPECT_TRUE(shows("【已激活】"));
        tap(fmt::format("tab{}", hall.other));
        EXPECT_FALSE(find("activate")) << "the score's page is left";
        tap(fmt::format("tab{}", hall.score));
        tap("closeBtn");
        EXPECT_TRUE(panels().empty());
    }
}

}  // namespace

namespace {

// No message is delivered by hand here: the replies come from the world, so the tests must wait or
// settle after each action.
class BossScoreOnTheServer : public WorldTest {};

TEST_F(BossScoreOnTheServer, ALevelTakesItsPointsAndIngots) {
    // The points are absent until the server has told them, and reading them earlier would give 0
    // as the starting sum.
    ASSERT_TRUE(advanceUntil([] { return ExchangeShopModel::getInstance().getBossScore().has_value(); }));
    const int64_t points = ExchangeShopModel::getInstance().getBossScore().value_or(0);
    const int64_t ingots = myRole().money(MONEY_TYPE_SILVER);
    const auto first = BossScoreModel::getDataByLevel(1).value();
    // With fewer points the button would offer goods to buy instead of activating the level.
    ASSERT_GE(points, first.needScore());
    openPanel(EventType::OPEN_CLOSE_BOSS_ALL_VIEW, {.index = 3});
    settle();
    tap("激  活");
    settle();
    EXPECT_EQ(BossScoreModel::getInstance().getCurrLevel(), 1);
    // Points and silver are compared with what the role had before the tap, so the test does not
    // depend on the starting amounts.
    EXPECT_EQ(ExchangeShopModel::getInstance().getBossScore(), points - first.needScore());
    EXPECT_EQ(myRole().money(MONEY_TYPE_SILVER), ingots - first.cost_silver());
}

TEST_F(BossScoreOnTheServer, ALevelAddsItsAttributesToTheRole) {
    ASSERT_TRUE(advanceUntil([] { return ExchangeShopModel::getInstance().getBossScore().has_value(); }));
    const auto first = BossScoreModel::getDataByLevel(1).value();
    // Taken before the activation, so that the checks below measure only what level 1 adds.
    const int64_t attack = myRole().fight().attack(), defence = myRole().fight().defence();
    const int64_t magicDefence = myRole().fight().magic_defence();
    openPanel(EventType::OPEN_CLOSE_BOSS_ALL_VIEW, {.index = 3});
    settle();
    tap("激  活");
    // Waits for the attack itself rather than for the level; defence and magic defence are then
    // expected to have risen with it.
    ASSERT_TRUE(advanceUntil([&] { return myRole().fight().attack() == attack + first.attack(); }))
        << "the attack shown under 累计属性加成 is the role's";
    EXPECT_EQ(myRole().fight().defence(), defence + first.defence());
    EXPECT_EQ(myRole().fight().magic_defence(), magicDefence + first.mofang());
}

}  // namespace

}  // namespace bossScoreTest
