/*
 * Drives the children panel from outside: the tests deliver server messages as protobuf text, tap
 * named nodes, and check the shown texts, toasts, panels and requests. A list delivered before the
 * panel opens does not fill it, so the tests deliver one after opening. Reading `requests()` also
 * empties it, so a bare call discards what came before and the next check sees just what the
 * following taps sent. `ChildrenGrowth` adds a helper that reopens the panel on one tab with one
 * child.
 */
#include <fmt/format.h>

#include "features/marriage/children/ChildrenMainView.h"
#include "features/marriage/marriage/MarriageModel.h"
#include "game/items/BagModel.h"
#include "proto/children.pb.h"
#include "proto/marriage.pb.h"
#include "runtime/events/Dispatcher.h"
#include "support/BagFixture.h"
#include "ui/controls/ProgressBar.h"
#include "ui/tabs/TabBar.h"

namespace childrenPanelTest {

namespace {

using namespace moxproto;
using testing::Contains;
using testing::IsEmpty;
using testing::Not;

/// The second child by id comes first in the message.
constexpr const char* TWO_CHILDREN = R"(children_list { children_id: 8 children_name: "雪儿" children_sex: 2 }
                                        children_list { children_id: 7 children_name: "霜儿" children_level: 3
                                          children_equips { id: 55 typeid: 20051101 loadposition: 901 } })";

/// The children panel of a role whose children the test gives.
class ChildrenPanel : public BagFixture {
protected:
    void SetUp() override {
        BagFixture::SetUp();
        enterGame();
        // Drops the requests sent on entering the game.
        requests();
    }

    static ChildrenModel& model() { return ChildrenModel::getInstance(); }
    // Indices count from 1, as the panel's tab constants do. The reference cast throws if the node
    // is of another type.
    static int shownTab() { return dynamic_cast<TabBar&>(*find("tabs")).getSelectedIndex(); }
    static ChildrenAnimationView& figure() { return dynamic_cast<ChildrenAnimationView&>(*find("animation")); }
};

// The same list arrives twice: before the opening, where it must not fill the panel, and then as
// the answer to the panel's own request. Child 8 leads the message, yet 7 is selected, so the
// choice goes by id.
TEST_F(ChildrenPanel, OpensOnItsTabAndWaitsForItsOwnAnswerBeforeChoosingTheLowestChild) {
    deliver<m_children_info_toc>(TWO_CHILDREN);
    openPanel(EventType::OPEN_CLOSE_CHILDREN_MAIN_VIEW, {.index = ChildrenMainView::SKILL_TAB});
    EXPECT_EQ(shownTab(), 3);
    EXPECT_THAT(requests(), Contains("m_children_info_tos"));
    EXPECT_EQ(find("row1"), nullptr) << "no list before the answer";
    EXPECT_EQ(*model().curSelectChildren, 0);

    deliver<m_children_info_toc>(TWO_CHILDREN);
    EXPECT_EQ(*model().curSelectChildren, 7);
    closePanel(EventType::OPEN_CLOSE_CHILDREN_MAIN_VIEW);
    EXPECT_EQ(*model().curSelectChildren, 0) << "an item put on from a stale tip goes nowhere";

    // Without an index the panel opens on tab 1, not on the tab used last.
    openPanel(EventType::OPEN_CLOSE_CHILDREN_MAIN_VIEW);
    EXPECT_EQ(shownTab(), 1);
    deliver<m_children_info_toc>(TWO_CHILDREN);
    EXPECT_TRUE(shows("霜儿")) << "the attributes tab shows the figure";
    EXPECT_TRUE(shows(" LV.3"));
}

// With one child, row 2 is locked and a tap on it keeps child 7. With two, row 2 is child 8
// although the message lists it first, because the rows follow the ids.
TEST_F(ChildrenPanel, RowsSelectChildrenAndAnEmptyRowKeepsTheSelection) {
    openPanel(EventType::OPEN_CLOSE_CHILDREN_MAIN_VIEW, {.index = ChildrenMainView::EQUIP_TAB});
    deliver<m_children_info_toc>(R"(children_list { children_id: 7 children_name: "霜儿" })");
    EXPECT_NE(find("lock"), nullptr);
    tap("row2");
    EXPECT_EQ(*model().curSelectChildren, 7);
    EXPECT_TRUE(shows("霜儿"));

    deliver<m_children_info_toc>(TWO_CHILDREN);
    tap("row2");
    EXPECT_EQ(*model().curSelectChildren, 8);
    EXPECT_TRUE(shows("雪儿"));
    tap("tab1");
    EXPECT_TRUE(shows("雪儿")) << "a new tab is given the selected child";
}

TEST_F(ChildrenPanel, ChangesOfTheSelectedChildReachTheShownTabAndOthersLeaveIt) {
    deliver<m_marriage_info_toc>("cur_battle_id: 7");
    openPanel(EventType::OPEN_CLOSE_CHILDREN_MAIN_VIEW);
    deliver<m_children_info_toc>(TWO_CHILDREN);
    EXPECT_NE(find("fightMark"), nullptr);

    deliver<m_children_up_level_toc>(R"(children { children_id: 7 children_name: "霜儿" children_level: 4 })");
    EXPECT_EQ(*model().curSelectChildren, 7);
    EXPECT_TRUE(shows(" LV.4"));
    // Child 8 is not selected, so its new level must show in its row as a plain 9 while the figure
    // stays at " LV.4"; the prefix tells the two places apart.
    deliver<m_children_up_level_toc>(R"(children { children_id: 8 children_name: "雪儿" children_level: 9 })");
    EXPECT_TRUE(shows(" LV.4"));
    EXPECT_FALSE(shows(" LV.9"));
    EXPECT_TRUE(shows("9")) << "its row is redrawn";
}

TEST_F(ChildrenPanel, TheFigureTurnsAroundAndAWornItemComesOffFromItsTip) {
    openPanel(EventType::OPEN_CLOSE_CHILDREN_MAIN_VIEW);
    deliver<m_children_info_toc>(TWO_CHILDREN);
    // The figure starts at 4, so four steps left reach 0. The next step wraps to 7, and one step
    // right wraps back to 0.
    for (int turn = 0; turn < 4; ++turn) tap("left");
    EXPECT_EQ(figure().direction(), 0);
    tap("left");
    EXPECT_EQ(figure().direction(), 7);
    tap("right");
    EXPECT_EQ(figure().direction(), 0);

    tap("slot902");
    EXPECT_FALSE(shows("卸下")) << "nothing is worn there";
    requests();
    tap("slot901");
    tap("卸下");
    // The request carries the item's own id, 55, not its type id or its position.
    EXPECT_THAT(requests(), Contains("m_children_equip_unload_tos children_id: 7 equip_id: 55"));
}

/// The growth tabs of one child whose record the test gives.
class ChildrenGrowth : public ChildrenPanel {
protected:
    // Closing first makes the panel open anew on the wanted tab, so one test can call this
    // repeatedly. `child` is protobuf text placed inside the record of child 7. The opening's
    // requests are dropped at the end, which lets tests compare the whole request list.
    void show(int tab, const std::string& child) {
        closePanel(EventType::OPEN_CLOSE_CHILDREN_MAIN_VIEW);
        openPanel(EventType::OPEN_CLOSE_CHILDREN_MAIN_VIEW, {.index = tab});
        deliver<m_children_info_toc>("children_list { children_id: 7 children_name: \"霜儿\" " + child + " }");
        requests();
    }
    void holdMaterial(int count) { hold(1, 20000803, count); }
    void listenForQuickBuy() {
        // Counts openings, so a test can tell that one tap asked for the buying panel exactly
        // once.
        listen<EventType::OPEN_CLOSE_GOODS_BUY_VIEW>(this, [this](const OpenCloseRequest&) { ++quickBuys_; });
    }
    int quickBuys_ = 0;
};

// Level 1 needs 130000: 120000 falls short and brings a toast and the buying panel but no request,
// while exactly 130000 is enough.
TEST_F(ChildrenGrowth, TheLevelUpNeedsTheExperienceOfTheNextLevelAndOffersToBuyIt) {
    listenForQuickBuy();
    show(ChildrenMainView::PROPERTY_TAB,
         "children_level: 1 children_exp: 120000 children_quality: 4 score: 88 combat_power: 321 children_hp: 900");
    EXPECT_EQ(textOf("expValue"), "120000/130000");
    EXPECT_EQ(textOf("quality"), "资质：卓越");
    EXPECT_EQ(textOf("initHp"), "气血初始值：900");
    EXPECT_EQ(textOf("childPower"), "战力：321");
    tap("升级");
    EXPECT_THAT(toasts(), Contains("当前升级经验不足"));
    EXPECT_EQ(quickBuys_, 1);
    EXPECT_THAT(requests(), IsEmpty());
    closePanel(EventType::OPEN_CLOSE_GOODS_BUY_VIEW);

    // Arrives while the tab is open, so the new amount has to be drawn without reopening the
    // panel.
    deliver<m_children_add_exp_toc>(
        R"(children { children_id: 7 children_name: "霜儿" children_level: 1 children_exp: 130000 })");
    EXPECT_EQ(textOf("expValue"), "130000/130000");
    tap("升级");
    EXPECT_EQ(requests(), Texts{"m_children_up_level_tos children_id: 7"});
}

// The attributes tab offers the way to the experience: the children's dungeon, whose NPC the dialog walks to.
TEST_F(ChildrenGrowth, TheAttributesTabOffersTheWayToTheExperience) {
    show(ChildrenMainView::PROPERTY_TAB, "children_level: 1 children_exp: 0");
    tap("获取经验");
    ASSERT_THAT(panels(), Contains("ChildrenGetItemView"));
    EXPECT_TRUE(shows("材料副本-子女副本掉落经验丹"));
    tap("前往");
    // Taking the way closes both the dialog and the children panel.
    EXPECT_THAT(panels(), Not(Contains("ChildrenGetItemView")));
    EXPECT_THAT(panels(), Not(Contains("ChildrenMainView")));
}

TEST_F(ChildrenGrowth, TheTalentLineBarsAndColumnsFollowTalentAndAptitude) {
    struct Case {
        int quality;
        int64_t talent;
        // `count` reads held/needed; the bag holds no material here, hence the leading 0.
        std::string line, rate, count;
        bool top;
        std::vector<float> bars;
    };
    // The cases take the end of the first grade, the start of the second, the highest talent, a
    // point within the last grade, and a quality and talent that no grade covers. At 1150 the
    // first bar is full and the next grade needs 1151; at 1151 the second bar starts from 0.
    // Talent 500 belongs to no grade, so all bars stay empty.
    const std::vector<Case> cases{
        {1, 1150, "当前悟性：1150→1151（达到下级资质需要1151）", "成功率：100%", "0/5", false, {100, 0, 0, 0, 0, 0}},
        {2, 1151, "当前悟性：1151→1152（达到下级资质需要1301）", "成功率：80%", "0/10", false, {100, 0, 0, 0, 0, 0}},
        {6, 2500, "当前悟性：2500（当前已是最高悟性）", "成功率：15%", "0/140", true, {100, 100, 100, 100, 100, 100}},
        {6,
         2100,
         "当前悟性：2100→2101（最高可提升至2500）",
         "成功率：15%",
         "0/140",
         true,
         {100, 100, 100, 100, 100, 20}},
        {9, 500, "当前悟性：500→500（最高可提升至2500）", "成功率：0%", "0/0", true, {0, 0, 0, 0, 0, 0}},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.talent);
        show(ChildrenMainView::ZIZHI_TAB,
             fmt::format("children_quality: {} children_talent: {}", each.quality, each.talent));
        EXPECT_EQ(textOf("talentLine"), each.line);
        EXPECT_EQ(textOf("rate"), each.rate);
        EXPECT_EQ(textOf("count"), each.count);
        EXPECT_EQ(shows("当前已是最高资质"), each.top);
        // Bars are named from 1 and the vector counts from 0. The tolerance lets a share such as
        // 99 / 499, about 19.8, pass for the expected 20.
        for (int bar = 1; bar <= 6; ++bar)
            EXPECT_NEAR(dynamic_cast<ProgressBar&>(*find(fmt::format("bar{}", bar))).getPercentage(),
                        each.bars[bar - 1], 0.5);
        EXPECT_TRUE(shows("平凡1001"));
        closePanel(EventType::OPEN_CLOSE_CHILDREN_MAIN_VIEW);
    }
}

TEST_F(ChildrenGrowth, TheRaiseSpendsMaterialThatTheBagHoldsOrOffersToBuyIt) {
    listenForQuickBuy();
    show(ChildrenMainView::ZIZHI_TAB, "children_quality: 1 children_talent: 1100");
    EXPECT_EQ(textOf("cur"), "资质：平凡初始气血：5000初始内力：834初始耐力：417");
    tap("提升");
    EXPECT_THAT(toasts(), Contains("材料不足"));
    EXPECT_EQ(quickBuys_, 1);
    EXPECT_THAT(requests(), IsEmpty());
    closePanel(EventType::OPEN_CLOSE_GOODS_BUY_VIEW);

    // The material arrives while the tab is open, so the count must refresh by itself; holding
    // exactly the 5 needed is enough.
    holdMaterial(5);
    EXPECT_EQ(textOf("count"), "5/5");
    tap("提升");
    EXPECT_EQ(requests(), Texts{"m_children_add_talent_tos children_id: 7"});
}

// Level and order are checked before the price is asked. At level 15 slot 2 is refused because it
// opens at 20; at level 45 slot 3 is refused while slot 2 is still closed.
TEST_F(ChildrenGrowth, SlotsOpenInTurnFromTheirLevelForTheirDiamonds) {
    show(ChildrenMainView::SKILL_TAB, "children_level: 15 skill_hole_num: 1");
    EXPECT_FALSE(shows("可开锁"));
    tap("slot2");
    EXPECT_THAT(toasts(), Contains("技能孔位20级开放"));

    show(ChildrenMainView::SKILL_TAB, "children_level: 45 skill_hole_num: 1");
    EXPECT_TRUE(shows("可开锁"));
    tap("slot3");
    EXPECT_THAT(toasts(), Contains("请按顺序开启孔位"));
    tap("slot2");
    EXPECT_TRUE(shows("是否确定花费10000钻石开启技能孔位？"));
    tap("confirm");
    // The request names the slot count wanted, 1 + 1 = 2.
    EXPECT_EQ(requests(), Texts{"m_children_skill_num_add_tos children_id: 7 skill_hole_num: 2"});
    // An unrelated change redraws the tab after the question was answered, and must not bring the
    // question back.
    deliver<m_children_add_exp_toc>(R"(children { children_id: 7 children_level: 45 skill_hole_num: 1 } add_exp: 5)");
    EXPECT_FALSE(shows("是否确定花费10000钻石开启技能孔位？")) << "a change asks nothing again";
    deliver<m_children_skill_num_add_toc>("children_id: 7 skill_hole_num: 2");
    EXPECT_THAT(toasts(), Contains("恭喜技能孔位开启成功"));
}

TEST_F(ChildrenGrowth, LearningChecksSlotBookQualityAndLevelAndAsksBeforeSkippingLevels) {
    // The first argument is the goods id that a learn request sends back. The books lie in cells 1
    // to 3 in this order.
    hold(1, 2990101, 1);
    hold(2, 2990103, 1);
    hold(3, 2990110, 1);
    // Quality 3 is one grade below the 卓越 that the third book demands. Slot 1 holds a level 1
    // skill, so the first book is too low for it, while slot 2 is open and empty.
    show(ChildrenMainView::SKILL_TAB,
         "children_quality: 3 skill_hole_num: 2 children_skill { skill_hole_id: 1 skill_id: 21001 cur_level: 1 }");
    tap("学习");
    EXPECT_THAT(toasts(), Contains("请选择技能孔位"));
    tap("slot1");
    EXPECT_TRUE(shows("技能名称：初阶猛击I"));
    tap("学习");
    EXPECT_THAT(toasts(), Contains("请选择需要学习的技能书"));

    const auto choose = [](int cell) { tap("book", cell); };
    choose(1);
    tap("学习");
    EXPECT_THAT(toasts(), Contains("当前选择的技能书等级过低，请选择更高等级的技能书"));
    choose(3);
    tap("学习");
    EXPECT_THAT(toasts(), Contains("需要子女品质等级达到卓越才可学习"));

    tap("slot2");
    choose(1);
    tap("学习");
    // For the empty slot the first book is requested at once, without a question.
    EXPECT_EQ(requests(), Texts{"m_children_skill_learn_tos children_id: 7 skill_hole_id: 2 goods_id: 1"});
    // The level III book skips levels in an empty slot, so the question with its 10% rate comes
    // first and the request follows the confirmation.
    choose(2);
    tap("学习");
    EXPECT_TRUE(shows("您选择学习的【初阶猛击III】，属于越级学习，成功率只有10%是否确定继续学习？"));
    tap("confirm");
    EXPECT_EQ(requests(), Texts{"m_children_skill_learn_tos children_id: 7 skill_hole_id: 2 goods_id: 2"});
}

// The skill in slot 1 cannot be forgotten. A child with one open slot therefore has no room for
// another, and learning asks to open a slot first.
TEST_F(ChildrenGrowth, TheFirstSkillStaysAndOthersAreForgottenForIngots) {
    hold(1, 2990102, 1);
    show(ChildrenMainView::SKILL_TAB, R"(skill_hole_num: 1 children_skill { skill_hole_id: 1 skill_id: 21001 })");
    tap("遗忘");
    EXPECT_THAT(toasts(), Contains("请选择需要遗忘的技能"));
    tap("slot1");
    tap("遗忘");
    EXPECT_THAT(toasts(), Contains("初始技能无法遗忘"));
    tap("book", 1);
    tap("学习");
    EXPECT_THAT(toasts(), Contains("请先开启技能孔位")) << "one open slot keeps its first skill";

    show(ChildrenMainView::SKILL_TAB, R"(skill_hole_num: 2 children_skill { skill_hole_id: 2 skill_id: 21002 })");
    tap("slot2");
    tap("遗忘");
    EXPECT_TRUE(shows("是否确定花费100000元宝遗忘技能【初阶猛击II】？"));
    tap("confirm");
    // The request names the slot, not the skill 21002 that it holds.
    EXPECT_EQ(requests(), Texts{"m_children_skill_del_tos children_id: 7 skill_hole_id: 2"});
}

}  // namespace

}  // namespace childrenPanelTest
