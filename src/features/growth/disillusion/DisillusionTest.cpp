/*
 * Tests the awakening window in two settings. In the first the test plays the server: it delivers
 * messages as text and reads the requests that the client sends. In the second the local server
 * answers, so a tap on a button has to change the role's own figures. Both go through the real
 * controller, model and view, and most checks look at the texts and nodes on screen.
 */
#include "engine/Label.h"
#include "features/growth/disillusion/DisillusionModel.h"
#include "features/growth/shenqi/ShenQiEvents.h"
#include "features/mainScreen/FuncNotices.h"
#include "game/role/RoleModel.h"
#include "proto/disillusion.pb.h"
#include "proto/role.pb.h"
#include "runtime/events/Dispatcher.h"
#include "support/BagFixture.h"
#include "support/RoleFigures.h"
#include "support/RoleStates.h"
#include "support/WorldTest.h"
#include "ui/basics/Colors.h"

namespace disillusionTest {

using namespace moxproto;

namespace {

using testing::Contains;
using testing::Not;

DisillusionModel& model() {
    return DisillusionModel::getInstance();
}

constexpr int JUDGEMENT = 100001;  // the first rebirth awakening: 8832000 ingots

/// A client whose server the test plays, with the awakening window open.
class Disillusion : public BagFixture {
protected:
    void SetUp() override {
        BagFixture::SetUp();
        enterGame();
        skip(10);
        // Reading the requests also empties them, so those sent on entering the game are gone
        // before the window opens and sends its own.
        requests();
        openPanel(EventType::OPEN_CLOSE_DISILLUSION_VIEW);
        frame();
    }

    // The list is protobuf text, one "list { key: … val: … }" for each skill; the empty string is
    // a message without any entry. The frame lets the window catch up before the test looks at it.
    void states(const std::string& list) {
        deliver<m_disillusion_info_toc>("is_open: true " + list);
        frame();
    }
};

// Two of these texts are computed from the row: the chance is its value divided by 100, so 1000
// reads 10%, and the sure count is the allowed failures plus one, so 9 reads 10.
TEST_F(Disillusion, ARowShowsItsConditionEffectCostAndChance) {
    EXPECT_THAT(requests(), Contains("m_disillusion_info_tos"));
    states("list { key: 100001 val: 1 }");
    EXPECT_TRUE(shows("正义审判·奔雷"));
    EXPECT_TRUE(shows("转生1转"));
    EXPECT_TRUE(shows("觉醒效果: 攻击+552"));
    EXPECT_TRUE(shows("觉醒概率: 10%"));
    EXPECT_TRUE(shows("必成次数: 10"));
    EXPECT_NE(find("lock"), nullptr);
    EXPECT_TRUE(model().isNotice());
    EXPECT_TRUE(model().groupHasReady(DisillusionModel::ITEM_ZHUANSHEN));
    tap("觉醒");
    // The match is exact: a ready skill sends one request, for its own id, and opens no prompt.
    EXPECT_EQ(requests(), Texts{"m_disillusion_active_tos skill_id: 100001"});
}

TEST_F(Disillusion, ARoleOfTheSecondClassSeesTheRowsOneAttackAsItsOwn) {
    closePanel(EventType::OPEN_CLOSE_DISILLUSION_VIEW);
    frame();
    // The class is changed while the window is closed, because the open window refills on states
    // and money, not on a change of class.
    RoleModel::getInstance().setModel([](p_role_detail& role) { role.mutable_attr()->set_category(2); });
    openPanel(EventType::OPEN_CLOSE_DISILLUSION_VIEW);
    states("list { key: 100001 val: 1 }");
    EXPECT_TRUE(shows("觉醒效果: 仙力+552"));
}

TEST_F(Disillusion, AnUnmetConditionOffersTheWayAndSendsNothing) {
    // No entry counts as unmet, so the tap has to open the prompt, filled with the row's required
    // value of 1.
    states("");
    requests();
    tap("觉醒");
    EXPECT_TRUE(shows("您的转生等级不足1级,无法觉醒,是否前往转生？"));
    EXPECT_TRUE(requests().empty());
    tap("取消");
}

TEST_F(Disillusion, IngotsBoundAndUnboundPayTogether) {
    states("list { key: 100001 val: 1 }");
    // Together exactly the cost, 8000000 + 832000 = 8832000, which is still enough; one ingot less
    // below turns the label red.
    setIngots(8'000'000, 832'000);
    frame();
    EXPECT_EQ(static_cast<Label*>(find("8832000"))->getStyle().color, ui::color::green);
    setIngots(8'000'000, 831'999);
    frame();
    EXPECT_EQ(static_cast<Label*>(find("8832000"))->getStyle().color, ui::color::red);
}

TEST_F(Disillusion, AnAwakeningIsKeptAndSummed) {
    tap("属性汇总");
    EXPECT_EQ(toasts(), Texts{"当前没有觉醒的技能"});
    states("list { key: 100001 val: 1 }");
    // A refusal returns before the model is written, so the skill stays ready.
    deliver<m_disillusion_active_toc>("is_active_succ: false skill_id: 100001 error_code: 4");
    EXPECT_EQ(model().stateOf(JUDGEMENT), AWAKENING_READY);
    skip(5);
    deliver<m_disillusion_active_toc>("is_active_succ: true skill_id: 100001");
    EXPECT_THAT(toasts(), Contains("觉醒成功"));
    EXPECT_EQ(model().stateOf(JUDGEMENT), AWAKENING_DONE);
    // This list leaves out 100001, which must stay awakened: states are merged, not replaced.
    states("list { key: 100002 val: 1 }");
    EXPECT_EQ(model().stateOf(JUDGEMENT), AWAKENING_DONE);
    skip(5);
    tap("属性汇总");
    EXPECT_TRUE(shows("当前觉醒总属性汇总"));
    EXPECT_TRUE(shows("◆攻击+552"));
}

TEST_F(Disillusion, TheRowShowsItsAwakeningOnlyOnceTheSkillHasFlownToIt) {
    states("list { key: 100001 val: 1 }");
    std::optional<Vec2> flight;
    // Listens for the opening of the unlock show, to learn where the view sends the skill.
    listen<EventType::OPEN_CLOSE_SHENQISYSTEMOPEN_VIEW>(this, [&flight](const OpenCloseRequest& request) {
        if (request.type == SHOW_SKILL_UNLOCK)
            flight = optionsOf<EventType::OPEN_CLOSE_SHENQISYSTEMOPEN_VIEW>(request).endPoint;
    });
    // The first row is the rebirth skill's.
    const auto locked = [] { return find("icon")->getChildByName("lock") != nullptr; };
    // Computed as the view does it, the icon's centre in world space, so that the two points can
    // be compared.
    const Vec2 icon = find("icon")->convertToWorldSpace(find("icon")->getCenter());
    deliver<m_disillusion_active_toc>("is_active_succ: true skill_id: 100001");
    frame();
    ASSERT_TRUE(flight);
    EXPECT_FLOAT_EQ(flight->x, icon.x);
    EXPECT_FLOAT_EQ(flight->y, icon.y);
    // The model has the skill awakened by now; the row keeps its lock because the view still
    // counts the skill as being shown.
    EXPECT_TRUE(locked());
    tap("觉醒");  // grey while the skill flies
    EXPECT_THAT(requests(), Not(Contains("m_disillusion_active_tos skill_id: 100001")));
    advance(1);
    EXPECT_TRUE(locked());
    EXPECT_EQ(find("done"), nullptr);
    // By now the show's end callback has run and refilled the row, which drops the lock and brings
    // the stamp.
    advance(2);
    EXPECT_FALSE(locked());
    const Node* done = find("done");
    ASSERT_NE(done, nullptr);
    // The stamp stands beside the greyed button, clear of it and of the chance beside it.
    for (const char* neighbour : {"button", "chance", "sure"}) {
        const Node* other = find(neighbour);
        ASSERT_TRUE(other) << neighbour;
        EXPECT_FALSE(done->getWorldBox().intersects(other->getWorldBox())) << neighbour;
    }
}

/// On the local server, the veteran awakens its skills.
class DisillusionInWorld : public WorldTest {};

TEST_F(DisillusionInWorld, TheFirstRebirthSkillIsAwakenedAndItsAttackIsTheRoles) {
    openPanel(EventType::OPEN_CLOSE_DISILLUSION_VIEW);
    settle();
    ASSERT_EQ(model().stateOf(JUDGEMENT), AWAKENING_READY);
    const RoleFigures before = RoleFigures::ofServer(player());
    tap("觉醒");
    settle();
    EXPECT_EQ(model().stateOf(JUDGEMENT), AWAKENING_DONE);
    // Its row: 552 attack for every class, nothing else.
    const RoleFigures gain = RoleFigures::ofServer(player()) - before;
    // The figures are compared whole, so a change in any other attribute fails too. The power
    // gained is ten times the attack, 552 * 10 = 5520.
    EXPECT_EQ(gain, (RoleFigures{.attack = 552, .power = 5520}));
    expectToldAndShown(player());
    tap("属性汇总");
    EXPECT_TRUE(shows("◆攻击+552"));
}

TEST_F(DisillusionInWorld, TheStrengtheningAndSublimationTotalsAreThoseOfTheForgesSlots) {
    // The veteran's ten slots stand at +5 strengthened and 2 sublimated: totals 50 and 20.
    constexpr int SOLACE = 100011, SPRING = 100015, EVERGREEN = 100016, IRON_WALL = 100022, CITADEL = 100023;
    openPanel(EventType::OPEN_CLOSE_DISILLUSION_VIEW);
    settle();
    // Each pair has one skill ready and its neighbour unmet, so a total that is wrong by enough to
    // cross either requirement shows up here.
    EXPECT_EQ(model().stateOf(SPRING), AWAKENING_READY);
    EXPECT_EQ(model().stateOf(EVERGREEN), AWAKENING_UNMET);
    EXPECT_EQ(model().stateOf(IRON_WALL), AWAKENING_READY);
    EXPECT_EQ(model().stateOf(CITADEL), AWAKENING_UNMET);
    const RoleFigures before = RoleFigures::ofServer(player());
    tap("强化觉醒");
    settle();
    tap("觉醒");
    settle();
    EXPECT_EQ(model().stateOf(SOLACE), AWAKENING_DONE);
    // Indexed by class, which counts from 1: the second class gains 4680.
    const int64_t lives[] = {9360, 4680, 7020};
    RoleFigures gain = RoleFigures::ofServer(player()) - before;
    // Power only has to rise; it is then cleared so that the comparison covers the other figures
    // exactly.
    EXPECT_GT(gain.power, 0);
    gain.power = 0;
    EXPECT_EQ(gain, (RoleFigures{.life = lives[myRole().category() - 1]})) << "its row's life of the role's class";
    expectToldAndShown(player());
}

TEST_F(DisillusionInWorld, TheFunctionBarMarksASkillReadyBeforeTheWindowWasEverOpened) {
    settle();
    EXPECT_EQ(model().stateOf(JUDGEMENT), AWAKENING_READY);
    EXPECT_TRUE(FuncNotices::get("disillusion").shown);
    // The window asks for the states when it is built; since it was not, the mark must rest on
    // states that came without it.
    EXPECT_THAT(panels(), Not(Contains("DisillusionView")));
}

TEST_F(DisillusionInWorld, TheFunctionBarOpensTheWindowAndMarksASkillReady) {
    tap("menuArrow");
    settle();
    tap("disillusion");
    settle();
    // The window being there also shows that the opening condition let this role through.
    ASSERT_THAT(panels(), Contains("DisillusionView"));
    EXPECT_TRUE(FuncNotices::get("disillusion").shown);
}

}  // namespace

}  // namespace disillusionTest
