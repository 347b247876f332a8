/*
 * Tests the college's model and panel in two settings. The first group plays the server itself: it
 * delivers text-form messages, sets the role's level and ingots, and checks steps, dots, toasts,
 * widgets and sent requests. The second runs against the local server, where a cultivation or a
 * used item has to travel through the bag, the server's state and the pushed record before the
 * model and the panel show it.
 */
#include <fmt/format.h>

#include <array>

#include "config/codes/ScoreKinds.h"
#include "devserver/domains/Bag.h"
#include "engine/Node.h"
#include "features/growth/college/CollegeModel.h"
#include "features/inventory/exchange/ExchangeShopModel.h"
#include "game/items/BagModel.h"
#include "game/items/ItemEvents.h"
#include "game/role/RoleModel.h"
#include "proto/equip.pb.h"
#include "proto/role.pb.h"
#include "proto/school.pb.h"
#include "runtime/events/Dispatcher.h"
#include "runtime/screen/LayerManager.h"
#include "support/ClientTest.h"
#include "support/RoleFigures.h"
#include "support/WorldTest.h"
#include "tables/itemVO.h"
#include "ui/basics/RedPoint.h"

namespace collegeTest {

using namespace moxproto;

namespace {

using testing::Contains;

CollegeModel& model() {
    return CollegeModel::getInstance();
}

/// A client whose server the test plays, with a role of level 100 and ingots to spare.
class College : public ClientTest {
protected:
    // The last call drains the requests sent while entering the game, so that a later requests()
    // lists just what the test itself caused.
    void SetUp() override {
        ClientTest::SetUp();
        enterGame();
        setRole(100, 10'000'000);
        frame();
        requests();
    }

    // Bound silver is zeroed so that the amount passed in is the whole sum the ingot checks see.
    // Category 1 makes the panel read the \"attack\" and \"hp\" columns.
    static void setRole(int level, int64_t ingots) {
        RoleModel::getInstance().setModel([level, ingots](p_role_detail& role) {
            role.mutable_attr()->set_level(level);
            role.mutable_attr()->set_silver(ingots);
            role.mutable_attr()->set_silver_bind(0);
            role.mutable_attr()->set_category(1);
        });
    }

    void lines(std::string_view infos) { deliver<m_school_infos_toc>(std::string(infos)); }
};

// Stage 1 with ten stars and stage 2 with none both mean ten steps reached, so both expect current
// 10 and next 11. Stage 99 with 9 stars counts as 989 steps, beyond the ladder, and is held at its
// last step; negative values fall back to the first.
TEST_F(College, TheNextStepFollowsStageAndStarsAndTheTopStopsIt) {
    const auto& ladder = model().getSchollVoByType(601);
    // Step 11 must exist and not be the last one, or the cases at the border of stages 1 and 2
    // would already run into the top.
    ASSERT_GT(ladder.size(), 11u);
    const struct {
        int level, star;
        size_t current, next;
        bool atTop;
    } cases[] = {
        {1, 0, 1, 1, false},
        {1, 1, 1, 2, false},
        {1, 10, 10, 11, false},
        {2, 0, 10, 11, false},
        {99, 9, ladder.size(), ladder.size(), true},
        {-5, -5, 1, 1, false},
    };
    for (const auto& each : cases) {
        lines(fmt::format("info_list {{ type: 601 level: {} star: {} }}", each.level, each.star));
        const auto steps = model().stepsOf(601);
        EXPECT_EQ(steps.current, each.current) << each.level << "/" << each.star;
        EXPECT_EQ(steps.next, each.next) << each.level << "/" << each.star;
        EXPECT_EQ(steps.atTop, each.atTop) << each.level << "/" << each.star;
    }
    EXPECT_EQ(ladder.at(0).need_level(), 5);
    // Index 10 is the eleventh step, the first of stage 2, which confirms ten steps to a stage in
    // the sorted ladder.
    EXPECT_EQ(ladder.at(10).level(), 2);
}

TEST_F(College, ARedDotNeedsLevelAndEssenceButNotIngots) {
    EXPECT_FALSE(model().isNotice(601)) << "no record yet";
    EXPECT_EQ(model().getCollegeInfoListByType(601).level, 1);
    lines(
        "info_list { type: 601 level: 1 exp: 280 } info_list { type: 603 level: 1 exp: 280 } "
        "info_list { type: 602 level: 1 exp: 10 }");
    EXPECT_TRUE(model().isNotice2());
    EXPECT_EQ(model().getViewTabIndex(), 1);
    // 100 ingots are below the step's price of 560: the plain dot stays, but the checks that count
    // money now fail for all lines.
    setRole(100, 100);
    EXPECT_TRUE(model().isNotice(601));
    EXPECT_FALSE(model().isNoticeGuide());
    EXPECT_EQ(model().getCanUpgreadeExceptType(602), std::nullopt);
    // Asking for tips also brings in the ingot check, so the same line now answers no and says why
    // in a toast.
    EXPECT_FALSE(model().isNotice(601, true));
    EXPECT_THAT(toasts(), Contains("元宝不足！"));
    // Level 1 is under the first step's level 5, which blocks even the plain dot.
    setRole(1, 100);
    EXPECT_FALSE(model().isNotice(601));
}

TEST_F(College, AnInactiveLineShowsTheFirstStepAndATopLineNoNext) {
    lines("info_list { type: 601 level: 1 exp: 280 } info_list { type: 602 level: 99 star: 9 exp: 5 }");
    openPanel(EventType::OPEN_CLOSE_COLLEGE_VIEW, {.index = 1});
    frame();
    EXPECT_TRUE(shows("尚未激活"));
    EXPECT_EQ(textOf("needLevel"), "人物等级：5级");
    EXPECT_EQ(textOf("cost"), "修炼消耗：560元宝");
    EXPECT_EQ(textOf("bar"), "280/280");
    EXPECT_TRUE(find("cultivateBtn")->isTouchEnabled());
    tap("修炼");
    // The list must hold this one request and no other; op_type 1 is the panel's CULTIVATE.
    EXPECT_EQ(requests(), Texts{"m_school_upgrade_tos item_type: 601 op_type: 1"});

    tap("龙 晶");
    EXPECT_TRUE(shows("已达最高等级"));
    EXPECT_EQ(textOf("needLevel"), "人物等级：0级");
    EXPECT_EQ(textOf("bar"), "5/0");
    EXPECT_FALSE(find("cultivateBtn")->isTouchEnabled());
    EXPECT_FALSE(find("buyBtn")->isTouchEnabled());
}

// Each line holds a different amount of essence, so the start of the bar's text tells which line
// was picked.
TEST_F(College, AnIndexFromALinkPicksOneOfTheFourLinesElseTheFirst) {
    lines(
        "info_list { type: 601 level: 1 exp: 11 } info_list { type: 602 level: 1 exp: 22 } "
        "info_list { type: 603 level: 1 exp: 33 } info_list { type: 604 level: 1 exp: 44 }");
    const struct {
        int index;
        const char* exp;
    } cases[] = {{3, "33/"}, {4, "44/"}, {1, "11/"}, {0, "11/"}, {5, "11/"}, {-2, "11/"}, {1'000'000, "11/"}};
    for (const auto& each : cases) {
        openPanel(EventType::OPEN_CLOSE_COLLEGE_VIEW, {.index = each.index});
        frame();
        EXPECT_TRUE(textOf("bar").starts_with(each.exp)) << each.index << ": " << textOf("bar");
        // The index is read in the view's constructor, so the panel is closed before the next case
        // opens a new one.
        closePanel(EventType::OPEN_CLOSE_COLLEGE_VIEW);
        frame();
    }
}

TEST_F(College, ARaiseThatLeavesTheLineShortMovesOnToTheNextRaisableLine) {
    lines(
        "info_list { type: 601 level: 1 exp: 280 } info_list { type: 602 level: 1 } "
        "info_list { type: 604 level: 1 exp: 900 }");
    openPanel(EventType::OPEN_CLOSE_COLLEGE_VIEW);
    frame();
    deliver<m_school_upgrade_toc>("info { type: 601 level: 1 star: 1 exp: 0 }");
    frame();
    EXPECT_EQ(textOf("bar"), "900/280") << "the fourth line is shown";
    deliver<m_school_upgrade_toc>("err_code: 8");
    EXPECT_FALSE(model().getUpgradeFlag());
}

// The ring icon (灵戒) of the main screen has its dot while a worn special ring below its top stage can be raised with
// the role's ingots and ring essence; the screen asks again when the essence changes.
TEST_F(College, TheRingIconsDotNeedsAWornRingBelowItsTopTheIngotsAndTheEssence) {
    constexpr const char* FIRST_STAGE = "equips { id: 70 typeid: 1340001 num: 1 loadposition: 134 }";
    constexpr const char* TOP_STAGE = "equips { id: 71 typeid: 1340010 num: 1 loadposition: 134 }";
    const struct {
        std::string worn;
        int64_t ingots, essence;
        bool dot;
    } cases[] = {
        {"", 10'000'000, 1'000'000, false},
        {FIRST_STAGE, 3000, 1000, true},
        {FIRST_STAGE, 2999, 1000, false},
        {FIRST_STAGE, 3000, 999, false},
        {TOP_STAGE, 10'000'000, 1'000'000, false},
        {std::string(TOP_STAGE) + " equips { id: 72 typeid: 1360002 num: 1 loadposition: 136 }", 12000, 4000, true},
        {"equips { id: 73 typeid: 1010001 num: 1 loadposition: 101 }", 10'000'000, 1'000'000, false},
    };
    // The icon is looked up afresh at each use instead of keeping a pointer to its node across
    // frames.
    const auto ringIcon = [] {
        return LayerManager::createLayers().findNode(
            [](Node& node) { return node.getName() == "sq" && node.isShown(); });
    };
    ASSERT_TRUE(ringIcon());
    for (const auto& each : cases) {
        setRole(100, each.ingots);
        deliver<m_equip_list_toc>(each.worn);
        // The essence is set last, since its change makes the screen ask again, and by then the
        // ingots and the worn rings must be in place.
        ExchangeShopModel::getInstance().setScore({ScoreType::RING_TYPE, each.essence});
        frame();
        EXPECT_EQ(CollegeModel::isSpecialRingsNotice(), each.dot)
            << each.worn << " " << each.ingots << " " << each.essence;
        EXPECT_EQ(ui::hasRedPoint(*ringIcon()), each.dot) << each.worn << " " << each.ingots << " " << each.essence;
    }
}

/// On the local server, whose veteran holds essence for every line.
/// The first star of the first line (守护图腾1星).
constexpr int64_t FIRST_STAR_ITEM = 510101;

class CollegeInWorld : public WorldTest {};

TEST_F(CollegeInWorld, TheStateComesOnEnteringAndACultivationRaisesAStarThatTheRoleGains) {
    settle();
    EXPECT_TRUE(model().isNotice2());
    openPanel(EventType::OPEN_CLOSE_COLLEGE_VIEW);
    settle();
    // The server's figures are taken just before the raise, so that the difference afterwards is
    // the gain of that one star.
    const RoleFigures before = RoleFigures::ofServer(player());
    tap("修炼");
    settle();
    EXPECT_EQ(model().getCollegeInfoListByType(601).star, 1);
    EXPECT_TRUE(shows("1阶："));
    // The first star's item row: its class's attack and life, and its defences.
    const int category = myRole().category();
    const auto item = gameconfig::itemVO().at(FIRST_STAR_ITEM);
    // Categories run from 1 to 3, hence the - 1; the column names match those the panel picks for
    // the same class.
    const std::string attack = std::array{"attack", "magic", "daoshu"}.at(category - 1);
    const std::string life = std::array{"hp", "hp2", "hp3"}.at(category - 1);
    const RoleFigures gain = RoleFigures::ofServer(player()) - before;
    EXPECT_EQ(gain.attack, item.cell(attack).asInt());
    EXPECT_EQ(gain.defence, item.defense());
    EXPECT_EQ(gain.magicDefence, item.mofang());
    EXPECT_EQ(gain.life, item.cell(life).asInt());
    EXPECT_GT(gain.power, 0);
    expectToldAndShown(player());
}

// A new role holds no essence: what "购买碎片" sells, used from the bag, fills the line it belongs to, so that the
// first star can be cultivated once enough has been used.
class CollegeOfANewRole : public WorldTest {
    void SetUp() override { enterWorld({.veteran = false, .level = 100}); }
};

TEST_F(CollegeOfANewRole, EssenceUsedFromTheBagFillsItsLineUntilTheFirstStarMayBeCultivated) {
    constexpr int64_t TOTEM_ESSENCE = 20000731, CRYSTAL_ESSENCE = 20000732;
    command("t4_bsilver=10000");
    openPanel(EventType::OPEN_CLOSE_COLLEGE_VIEW);
    settle();
    ASSERT_TRUE(shows("0/280"));
    EXPECT_FALSE(model().isNotice2());
    const auto useOne = [this](int64_t typeId) {
        ASSERT_TRUE(domain<devserver::Bag>().add(player(), typeId, 1));
        // The item is added on the server's side, so the client's bag has to catch up before
        // findFirst can find it.
        settle();
        dispatchEvent<EventType::REQUEST_USE_GOODS>(BagModel::getInstance().findFirst(typeId));
        settle();
    };
    useOne(TOTEM_ESSENCE);
    EXPECT_EQ(model().getCollegeInfoListByType(601).exp, 100);
    EXPECT_TRUE(shows("100/280")) << "the panel follows";
    EXPECT_THAT(toasts(), testing::Not(Contains("该物品无法使用")));
    useOne(CRYSTAL_ESSENCE);
    EXPECT_EQ(model().getCollegeInfoListByType(602).exp, 100) << "each essence fills its own line";
    EXPECT_EQ(model().getCollegeInfoListByType(601).exp, 100);
    useOne(TOTEM_ESSENCE);
    useOne(TOTEM_ESSENCE);
    EXPECT_TRUE(model().isNotice2()) << "the red dot follows what can be done";
    tap("修炼");
    settle();
    EXPECT_EQ(model().getCollegeInfoListByType(601).star, 1);
    // Three items gave 300 and the star took 280, so the remaining 20 stays with the line.
    EXPECT_EQ(model().getCollegeInfoListByType(601).exp, 20);
}

}  // namespace

}  // namespace collegeTest
