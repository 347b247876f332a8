/*
 * Tests the model, the tabs and the controller's wiring in two settings. The GuZhou fixture plays
 * the server itself: a test sets the level, crystals and points, delivers replies as text, and
 * checks the requests, toasts and texts that come of it. Reading requests() or toasts() also
 * empties it, so some calls stand alone just to drop what came before. GuZhouInWorld runs against
 * the local server and compares the role's gain with the config rows.
 */
#include "base/Text.h"
#include "config/derived/Growth.h"
#include "features/growth/guZhou/GuZhouModel.h"
#include "features/inventory/exchange/ExchangeShopModel.h"
#include "features/mainScreen/FuncNotices.h"
#include "features/recharge/competition/CompetitionHooks.h"
#include "game/role/RoleModel.h"
#include "proto/guzhou.pb.h"
#include "proto/qiege.pb.h"
#include "proto/role.pb.h"
#include "proto/zhenyao.pb.h"
#include "runtime/events/Dispatcher.h"
#include "runtime/state/GameGlobal.h"
#include "support/BagFixture.h"
#include "support/RoleFigures.h"
#include "support/RoleStates.h"
#include "support/WorldTest.h"
#include "tables/guzhou.h"
#include "tables/qiege.h"
#include "tables/zhenyao.h"

namespace guZhouTest {

using namespace moxproto;

namespace {

using testing::Contains;
using testing::HasSubstr;
using testing::Not;

GuZhouModel& model() {
    return GuZhouModel::getInstance();
}

/// A client whose server the test plays, its role of a level that the test sets.
class GuZhou : public BagFixture {
protected:
    // Level 200 is set before the game is entered and lies below the openings at 300 and 500, so
    // entry asks for none of the lines. What entry itself sent or showed is then dropped.
    void SetUp() override {
        BagFixture::SetUp();
        setLevel(200);
        enterGame();
        skip(10);
        requests();
        toasts();
    }

    static void hasMojing(int64_t mojing) {
        RoleModel::getInstance().setModel([mojing](p_role_detail& role) { role.mutable_attr()->set_mojing(mojing); });
    }

    static void hasZhenyaoScore(int64_t score) {
        ExchangeShopModel::getInstance().setScore({.type = 30, .score = score});
    }

    void open(std::optional<int> index = {}) {
        openPanel(EventType::OPEN_CLOSE_GU_ZHOU_VIEW, {.index = index});
        frame();
    }
};

// At 300 the cut and the demon seal open together. At 500 all three are asked for, the first two
// again, because the level listener is still there; askForGuZhou() then removes it, so 501 sends
// nothing.
TEST_F(GuZhou, EachLineIsAskedForOnceItOpensAndTheGuCurseEndsTheAskingOnLevels) {
    setLevel(299);
    EXPECT_THAT(requests(), Not(Contains(HasSubstr("info_tos"))));
    setLevel(300);
    EXPECT_EQ(requests(), (Texts{"m_qiege_info_tos", "m_zhenyao_info_tos"}));
    setLevel(500);
    EXPECT_EQ(requests(), (Texts{"m_qiege_info_tos", "m_zhenyao_info_tos", "m_guzhou_info_tos"}));
    setLevel(501);
    EXPECT_THAT(requests(), Not(Contains(HasSubstr("info_tos"))));
}

TEST_F(GuZhou, TheRedDotsWeighTheCostsOfTheirLines) {
    setLevel(500);
    // Each case is judged by the star that follows: tier 0 star 10 leads to tier 1 star 1 at 6000,
    // and tier 1 star 0 leads to the same row. Tier 10 star 10 leads to tier 11 and star -7 to
    // star -6, neither of which has a row, so no sum is enough.
    struct Case {
        const char* what;
        int jie, star;
        int64_t mojing;
        bool dot;
    } cuts[] = {
        {"the tenth star weighs the next tier's first", 0, 10, 5999, false},
        {"which it reaches", 0, 10, 6000, true},
        {"before any star", 1, 0, 6000, true},
        {"the last star", 10, 10, 1'000'000'000, false},
        {"an absurd star", 3, -7, 1'000'000'000, false},
    };
    for (const auto& cut : cuts) {
        hasMojing(cut.mojing);
        model().setQiegeData({.jie = cut.jie, .star = cut.star});
        EXPECT_EQ(model().isNotice3(), cut.dot) << cut.what;
    }

    // Level 0's own row asks 5000 for the first step, so 4999 falls one short. Level 110 is the
    // top of the table, with no next row to pay for.
    hasMojing(4999);
    model().setData({.level = 0});
    EXPECT_FALSE(model().isNotice());
    hasMojing(5000);
    EXPECT_TRUE(model().isNotice());
    model().setData({.level = 110});
    EXPECT_FALSE(model().isNotice());

    model().setZyData({.level = 0});
    EXPECT_FALSE(model().isNotice2());
    hasZhenyaoScore(10);
    EXPECT_TRUE(model().isNotice2());
    model().setZyData({.level = 100});
    EXPECT_FALSE(model().isNotice2());

    // One level below the opening, a huge sum and a valid star still give no dot, since the
    // opening is checked first.
    setLevel(299);
    hasMojing(1'000'000'000);
    model().setQiegeData({.jie = 0, .star = 1});
    EXPECT_FALSE(model().isNotice3());
}

TEST_F(GuZhou, NewsReachTheMainScreenAndTheCompetition) {
    setLevel(500);
    int changes = 0;
    model().guzhou_data_change.connect(*this, [&changes] { ++changes; });
    model().setData({.level = 3});
    // Only the add-on changes here, not the level, so the signal doesn't fire a second time.
    model().setData({.level = 3, .add_rate = true});
    EXPECT_EQ(changes, 1);
    // The points come in through the exchange shop's model, and the controller passes its signal
    // on.
    hasZhenyaoScore(77);
    EXPECT_EQ(changes, 2);
    // A tier is a whole ten of levels: 109 / 10 gives 10, and 110 / 10 gives 11.
    deliver<m_guzhou_info_toc>("level: 109");
    EXPECT_EQ(changes, 3);
    EXPECT_EQ(callHook(competitionHooks().getGuzhouJie), 10);
    deliver<m_guzhou_upgrade_toc>("level: 110");
    EXPECT_EQ(callHook(competitionHooks().getGuzhouJie), 11);

    // With no points held and the cut at its default record, whose next star costs 6000, the 5000
    // crystals light the dot through the gu curse alone.
    hasMojing(0);
    hasZhenyaoScore(0);
    model().setData({.level = 0});
    EXPECT_FALSE(FuncNotices::get("guzhou").shown);
    hasMojing(5000);
    EXPECT_TRUE(FuncNotices::get("guzhou").shown);
}

TEST_F(GuZhou, TheWindowOpensWithTheCutLineAndGatesTheOtherTabs) {
    setLevel(299);
    open();
    EXPECT_THAT(panels(), Not(Contains("GuZhouView")));
    EXPECT_EQ(toasts(), Texts{"等级达到300级开启"});
    skip(5);

    setLevel(300);
    // Reaching 300 has already asked for the cut's record. Dropping that request here makes the
    // later check prove that the tab itself asks.
    requests();
    // Tab 3 is asked for but opens only at 500, so the window shows the cut tab instead.
    open(3);
    ASSERT_THAT(panels(), Contains("GuZhouView"));
    EXPECT_TRUE(toasts().empty());
    EXPECT_THAT(requests(), Contains("m_qiege_info_tos"));
    EXPECT_TRUE(shows("切割属性"));
    tap("tab3");
    EXPECT_EQ(toasts(), Texts{"等级达到500级开启"});
    EXPECT_TRUE(shows("切割属性"));
    tap("tab2");
    EXPECT_THAT(requests(), Contains("m_zhenyao_info_tos"));
    EXPECT_TRUE(shows("镇妖印属性"));
    tap("closeBtn");
    EXPECT_THAT(panels(), Not(Contains("GuZhouView")));
}

TEST_F(GuZhou, TheCutTabShowsItsStepsAndSendsTheUpgradeAsItStands) {
    setLevel(300);
    // 1000 crystals are below the 2000 shown as the price, and the upgrade is sent all the same:
    // refusing is left to the server's err_code.
    hasMojing(1000);
    open();
    deliver<m_qiege_info_toc>("jie: 0 star: 10");
    frame();
    requests();
    EXPECT_EQ(textOf("jie"), "0阶");
    EXPECT_TRUE(shows("切割伤害：130000"));
    EXPECT_TRUE(shows("切割伤害：135000"));
    EXPECT_TRUE(shows("2000"));
    tap("进阶");
    EXPECT_EQ(requests(), Texts{"m_qiege_upgrade_tos"});

    deliver<m_qiege_upgrade_toc>("err_code: 13");
    EXPECT_EQ(toasts(), Texts{"魔晶不足"});
    skip(5);
    deliver<m_qiege_upgrade_toc>("err_code: 987654");
    EXPECT_TRUE(toasts().empty());

    deliver<m_qiege_info_toc>("jie: 10 star: 10");
    frame();
    EXPECT_TRUE(shows("已达最高等级"));
    tap("进阶");
    EXPECT_TRUE(requests().empty());
}

TEST_F(GuZhou, BeforeTheFirstStarTheCutTabShowsWhatTheFirstStepCostsAndThatItGivesNothingYet) {
    setLevel(300);
    hasMojing(1000);
    open();
    deliver<m_qiege_info_toc>("jie: 0 star: 0");
    frame();
    // No row stands before the first star: the first star's row names the step's price, as the server takes it.
    const auto first = gameconfig::qiegeByJie().at(0).front();
    EXPECT_EQ(textOf("jie"), "0阶");
    EXPECT_TRUE(shows("消耗魔晶："));
    EXPECT_TRUE(shows(text::number(first.cost_gold()))) << "a step whose price is not shown";
    // Its own box says that the line gives nothing yet, where it stood empty.
    const std::string current = textOf("current");
    for (const char* caption : {"攻击：", "双防：", "生命："}) EXPECT_THAT(current, testing::HasSubstr(caption));
    EXPECT_THAT(current, testing::HasSubstr("0"));
}

TEST_F(GuZhou, AnEffectTextTakesItsValueOnlyAtItsPercentPlace) {
    // Rows made up for this test: a value of 0 keeps "%s", 50 becomes "0.5%" and 125 "1.25%",
    // while "%d" and "%x" must come through untouched. A delivered level shows its own text and
    // the next level's, so level 1 is enough to see row 2.
    config::substitute(gameconfig::guzhou,
                       "level,star,jie,value,cost_gold,desc,desc1\n"
                       "0,0,0,0,10,无%%加成%s,-\n"
                       "1,1,0,50,10,%d次%s，加成%%,-\n"
                       "2,2,0,125,10,100%秒杀%s%x,-\n");
    setLevel(500);
    open(3);
    deliver<m_guzhou_info_toc>("level: 0");
    frame();
    EXPECT_TRUE(shows("无%加成%s"));
    EXPECT_TRUE(shows("%d次0.5%，加成%"));
    deliver<m_guzhou_info_toc>("level: 1");
    frame();
    EXPECT_TRUE(shows("100%秒杀1.25%%x"));
}

TEST_F(GuZhou, TheGuCurseTabWritesItsValueAndItsSkill) {
    setLevel(500);
    open(3);
    deliver<m_guzhou_info_toc>("level: 1");
    frame();
    EXPECT_TRUE(shows("蛊咒属性"));
    EXPECT_EQ(textOf("bigNumber"), "0:5");
    EXPECT_TRUE(shows("1%概率秒杀怪物0.5%最大血量"));
    tap("skill");
    EXPECT_TRUE(shows("触发超级蛊咒几率增幅100%！"));
    tap("购买");
    EXPECT_EQ(toasts(), Texts{"天蚕丹首次赞助可获得"});

    deliver<m_guzhou_info_toc>("level: 1 add_rate: true");
    frame();
    EXPECT_TRUE(shows("(+1%)"));
    tap("skill");
    EXPECT_FALSE(shows("购买"));

    deliver<m_guzhou_info_toc>("level: 110");
    frame();
    EXPECT_TRUE(shows("已达最高等级"));
}

TEST_F(GuZhou, TheDemonSealTabWeighsThePointsHeld) {
    setLevel(300);
    hasZhenyaoScore(15);
    open(2);
    deliver<m_zhenyao_info_toc>("level: 1");
    frame();
    requests();
    EXPECT_EQ(textOf("scoreCost"), "需要镇妖积分：20");
    EXPECT_EQ(textOf("scoreHeld"), "拥有镇妖积分：15");
    // No new demon-seal record arrives here; the exchange shop's signal alone must redraw the
    // points held.
    hasZhenyaoScore(25);
    frame();
    EXPECT_EQ(textOf("scoreHeld"), "拥有镇妖积分：25");
    tap("进阶");
    EXPECT_EQ(requests(), Texts{"m_zhenyao_upgrade_tos"});
}

/// On the local server, the veteran raising each line from the main screen's button.
class GuZhouInWorld : public WorldTest {};

/// What a row of the three lines gives the role: attack, both defences, and the life of its class or of all.
RoleFigures rowFigures(const config::Row& row) {
    // Life is one number for the cut and one per class for the other lines; classes count from 1
    // and the list from 0. Power isn't in the rows, hence the closing 0.
    const std::vector<int64_t> life = row.cell("hp").asInts();
    const size_t index = life.size() == 1 ? 0 : static_cast<size_t>(myRole().category() - 1);
    const int64_t defences = row.cell("defence").asInt();
    return {row.cell("attack").asInt(), defences, defences, life.at(index), 0};
}

std::optional<config::Row> cutRow(int64_t jie, int64_t star) {
    for (const auto row : gameconfig::qiege())
        if (row.jie() == jie && row.star() == star) return row;
    return std::nullopt;
}

TEST_F(GuZhouInWorld, EachLineRisesItsPaymentIsTakenAndItsRowIsTheRoles) {
    // The role gains what the new row gives beyond the old, and is told it, and its power rises.
    const auto expectGain = [this](const RoleFigures& before, const config::Row& was, const config::Row& is) {
        RoleFigures gain = RoleFigures::ofServer(player()) - before;
        EXPECT_GT(gain.power, 0);
        // Power is no table figure and only has to rise; zeroed, it drops out of the exact
        // comparison that follows.
        gain.power = 0;
        EXPECT_EQ(gain, rowFigures(is) - rowFigures(was));
        expectToldAndShown(player());
        // The current box comes first.
        const Texts shown = texts();
        const auto caption = std::ranges::find(shown, "攻击：");
        ASSERT_LT(std::next(caption), shown.end());
        EXPECT_EQ(*std::next(caption), text::number(is.cell("attack").asInt()));
    };
    tap("menuArrow");
    settle();
    tap("guzhou");
    settle();
    ASSERT_THAT(panels(), Contains("GuZhouView"));
    // Both star and star + 1 are looked up in the same tier, so the role must start this test with
    // at least one star and fewer than ten.
    const auto before = model().getQiegeData();
    const int64_t mojing = myRole().mojing();
    RoleFigures figures = RoleFigures::ofServer(player());
    tap("进阶");
    settle();
    EXPECT_EQ(model().getQiegeData().star, before.star + 1);
    EXPECT_LT(myRole().mojing(), mojing);
    expectGain(figures, cutRow(before.jie, before.star).value(), cutRow(before.jie, before.star + 1).value());

    tap("tab2");
    settle();
    const int64_t seal = model().getZyData().level;
    // Taken anew before each upgrade, so that the gain counts only this line's step.
    figures = RoleFigures::ofServer(player());
    tap("进阶");
    settle();
    EXPECT_EQ(model().getZyData().level, seal + 1);
    expectGain(figures, gameconfig::zhenyao().at(seal), gameconfig::zhenyao().at(seal + 1));

    tap("tab3");
    settle();
    const int64_t curse = model().getData().level;
    figures = RoleFigures::ofServer(player());
    tap("进阶");
    settle();
    EXPECT_EQ(model().getData().level, curse + 1);
    expectGain(figures, gameconfig::guzhou().at(curse), gameconfig::guzhou().at(curse + 1));
}

}  // namespace

}  // namespace guZhouTest
