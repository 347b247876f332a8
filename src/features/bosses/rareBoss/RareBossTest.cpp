/*
 * Tests the rare bosses' conditions and their tab in the running panel. One test feeds condition
 * cells straight to `getCond`. The others open the all-bosses panel at index 2, tap captions and
 * read back labels, toasts, requests and node order. The role model and the boss hooks are the
 * state they share with the view, so each test sets what it depends on before it opens the panel
 * or asks for a condition.
 */
#include "engine/Node.h"
#include "features/bosses/BossHooks.h"
#include "features/bosses/rareBoss/RareBossConditions.h"
#include "features/quests/npcTalk/NpcTalkModel.h"
#include "game/role/RoleModel.h"
#include "runtime/events/Dispatcher.h"
#include "runtime/state/GameGlobal.h"
#include "support/ClientTest.h"

namespace rareBossTest {

using namespace moxproto;
using testing::Contains;
using testing::Not;

namespace {

using RareBoss = ClientTest;

// Each measure has a value of its own, so a condition that read the wrong one would show: 99 hunts
// miss 100, while 1000 diamonds just reach 1000, which pins the comparison as "at least".
TEST_F(RareBoss, ConditionsAreMetAgainstTheirOwnMeasure) {
    RoleModel::getInstance().setModel([](p_role_detail& role) {
        auto& attr = *role.mutable_attr();
        attr.set_level(300);
        attr.set_grade(3);
        attr.set_super_vip_level(2);
        attr.set_combat_power(5000);
    });
    npcHooks().getGuanXiLevel = [] { return 2; };
    const RareBossStanding standing{
        .huntsToday = 99, .diamondsToday = 1000, .moneyToday = 30, .moneyTodayNotBought = 20};
    struct Case {
        const char* cell;
        bool met;
        const char* text;
        const char* tip;
    };
    const Case cases[] = {
        {"0", true, "", ""},
        {"1#100", false, "寻宝次数100次", "寻宝次数不足"},
        {"2#1000", true, "充值1000钻石", "今天充值达到1000钻石"},
        {"3#3", false, "至尊VIP3", "至尊VIP等级不足"},
        {"4#3", true, "转生等级3转", "转生等级不足"},
        {"5#301", false, "等级301级", "人物等级不足"},
        {"6#5000", true, "战力达到5000", "战力不足"},
        {"7#活动期间开放", true, "活动期间开放", ""},
        {"8#30", false, "今日充值30元", "今日充值达到30元(不含直购)"},
        {"9#30", true, "今日充值30元", "今日充值达到30元"},
        {"10#3", false, "官玺达到麒麟玉玺", "官玺等级不足"},
    };
    // The tip is compared only for unmet conditions, so the tips listed beside met cases are not
    // checked. The cell is printed on failure to tell the cases apart.
    for (const Case& c : cases) {
        const RareBossCondition condition = getCond(config::Term::parse(c.cell), standing);
        EXPECT_EQ(condition.met, c.met) << c.cell;
        EXPECT_EQ(condition.text, c.text) << c.cell;
        if (!c.met) EXPECT_EQ(condition.tip, c.tip) << c.cell;
    }
}

TEST_F(RareBoss, TheChosenBossIsEnteredOnlyWhenItsConditionIsMet) {
    // The hook answers 65 seconds from the moment it is asked, which the label shows as 1分5秒.
    // Advancing by 66 takes the clock just past that end.
    bossHooks().getOneInfo = [](int64_t) { return CreationBossState{.born_time = gameGlobal().serverTime + 65}; };
    openPanel(EventType::OPEN_CLOSE_BOSS_ALL_VIEW, {.index = 2});
    EXPECT_EQ(textOf("condition"), "进入条件：至尊VIP2");
    EXPECT_EQ(textOf("refresh"), "刷新时间：1分5秒");
    advance(66);
    EXPECT_EQ(textOf("refresh"), "刷新时间：已刷新");
    tap("前往挑战");
    EXPECT_THAT(toasts(), Contains("至尊VIP等级不足"));
    EXPECT_THAT(panels(), Contains("BossAllPanel"));

    // The level is raised while the panel stays open, so the second tap passes only if the
    // condition is worked out anew on entering.
    RoleModel::getInstance().setModel([](p_role_detail& role) { role.mutable_attr()->set_super_vip_level(2); });
    tap("前往挑战");
    EXPECT_THAT(requests(), Contains("m_svip_map_enter_tos map_id: 71011"));
    EXPECT_THAT(panels(), Not(Contains("BossAllPanel")));
}

TEST_F(RareBoss, AnotherCategoryStartsAtItsFirstBossAndTheSameKeepsTheChosenOne) {
    openPanel(EventType::OPEN_CLOSE_BOSS_ALL_VIEW, {.index = 2});
    tap("SVIP教主(50倍爆率)");
    EXPECT_EQ(textOf("condition"), "进入条件：至尊VIP6");
    tap("[稀有]至尊教主");
    EXPECT_EQ(textOf("condition"), "进入条件：至尊VIP6") << "the same category keeps its boss";
    tap("[稀有]福利教主");
    EXPECT_EQ(textOf("condition"), "进入条件：今日充值1元");
}

TEST_F(RareBoss, AnotherCategorysBossesAreDrawnOverTheFrameBehindThem) {
    // Order among children is compared, which means something only between siblings, so a missing
    // node or a different parent counts as false.
    const auto drawnBefore = [](std::string_view below, std::string_view above) {
        Node* back = find(below);
        Node* rows = find(above);
        if (!back || !rows || back->getParent() != rows->getParent()) return false;
        const auto order = back->getParent()->getChildren();
        return std::ranges::find(order, back) < std::ranges::find(order, rows);
    };
    openPanel(EventType::OPEN_CLOSE_BOSS_ALL_VIEW, {.index = 2});
    EXPECT_TRUE(drawnBefore("monsterBg", "monsters"));
    tap("[稀有]福利教主");
    EXPECT_TRUE(drawnBefore("monsterBg", "monsters")) << "the frame lay over the rows";
    ASSERT_TRUE(find("福利教主(10倍爆率)"));
    // Three bosses of 45 each plus 6 of padding make 141, so the frame must have been resized for
    // this category.
    EXPECT_EQ(find("monsterBg")->getContentSize().height, 3 * 45 + 6);
}

}  // namespace

}  // namespace rareBossTest
