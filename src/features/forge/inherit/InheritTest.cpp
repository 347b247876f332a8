/*
 * Tests the choosing rules on InheritSelection alone, then the same rules through the window. The
 * window tests fill a bag, tap places in the grid and compare covers, toasts and the request sent.
 * Server messages are delivered by hand, so a result appears only when a test delivers it.
 */
#include "features/forge/inherit/InheritEvents.h"
#include "features/forge/inherit/InheritSelection.h"
#include "game/widgets/goods/GoodsItem.h"
#include "proto/equip.pb.h"
#include "proto/equip_inheritance.pb.h"
#include "support/BagFixture.h"
#include "ui/lists/TableView.h"
#include "ui/tabs/TabBar.h"

namespace inheritTest {

using namespace moxproto;

namespace {

using testing::Contains;

/// Two weapons and a piece of armour, of qualities 6 and 5.
constexpr int64_t INHERIT_TEST_BLADE = 1011012, ARMOUR = 710001;

class Inherit : public BagFixture {
protected:
    void SetUp() override {
        BagFixture::SetUp();
        enterGame();
        frame();
        // Reads away what entering the game sent, so that later comparisons see only the requests
        // of the test itself.
        requests();
    }

    // Holds a single item whose strengthening is written as a message text field.
    GoodsPtr equip(int id, int64_t typeId, int strengthening) {
        return hold(id, typeId, 1, fmt::format("reinforce_result: {}", strengthening));
    }

    /// The bag's tab, where the items of these tests are.
    void openOnBag() {
        openPanel(events::OPEN_CLOSE_INHERIT_VIEW);
        frame();
        tapTab(2);
        frame();
    }

    static void tapTab(int tab) { tap(dynamic_cast<TabBar&>(*find("tabs")).getButtonAtIndex(tab)); }
    static TableView& grid() { return dynamic_cast<TableView&>(*find("grid")); }
    // Places are passed on as cell indexes, and in these tests the first item is place 1, not 0.
    static Node& iconAt(int index) { return *grid().getCellByIndex(index)->getChildByName("icon"); }
    static void tapPlace(int index) { tap(iconAt(index)); }
    static bool isCovered(int index) { return iconAt(index).getChildByName("cover") != nullptr; }
};

// The steps share one selection, so their order matters. Item 1 is refused at first because it has
// no strengthening, yet accepted at the end as a target, once item 2 is the source.
TEST_F(Inherit, TheSourceMustBeStrengthenedAndTheTargetOfItsKind) {
    const GoodsList list = {equip(1, INHERIT_TEST_BLADE, 0), equip(2, INHERIT_TEST_BLADE, 25), equip(3, ARMOUR, 10)};
    InheritSelection selection;
    const struct {
        int place;
        InheritSelection::Outcome outcome;
        std::string refusal;
    } steps[] = {
        {1, InheritSelection::Outcome::Refused, "请选择已强化的装备作为源装备"},
        {2, InheritSelection::Outcome::Source, ""},
        {2, InheritSelection::Outcome::Refused, "不能选择相同的装备进行传承"},
        {3, InheritSelection::Outcome::Refused, "请选择相同部位的装备"},
        {1, InheritSelection::Outcome::Target, ""},
    };
    for (const auto& step : steps) {
        // Places count from one, the list from zero.
        const auto touch = selection.touch(list.at(step.place - 1), list);
        EXPECT_EQ(touch.outcome, step.outcome) << step.place;
        EXPECT_EQ(touch.refusal, step.refusal) << step.place;
    }
    EXPECT_EQ(selection.source(), list[1]);
    EXPECT_EQ(selection.target(), list[0]);
    // 1000 ingots a point of the source's strengthening, whatever the target's quality.
    EXPECT_EQ(selection.price(), 25'000);
}

// Follows one inheritance from the empty choice to the reply: a tap without items only warns, the
// source covers the armour, the target brings up the price, and the button sends both ids.
TEST_F(Inherit, TheViewCoversOtherKindsAndSendsTheInheritance) {
    equip(1, INHERIT_TEST_BLADE, 25);
    equip(2, INHERIT_TEST_BLADE, 0);
    equip(3, ARMOUR, 0);
    openOnBag();
    tap("inheritBtn");
    EXPECT_THAT(toasts(), Contains("请先选择装备"));
    EXPECT_TRUE(shows("装备名字"));

    tapPlace(1);
    EXPECT_TRUE(isCovered(3));
    EXPECT_FALSE(isCovered(2));
    // A covered place still answers a tap, with the reason for the refusal.
    tapPlace(3);
    EXPECT_THAT(toasts(), Contains("请选择相同部位的装备"));
    tapPlace(2);
    // 25 points at 1,000 each.
    EXPECT_EQ(textOf("cost"), "消耗元宝：25000");
    tap("inheritBtn");
    EXPECT_EQ(requests(), Texts{"m_equip_inheritance_tos source_id: 1 target_id: 2"});

    // The reply carries both items in their new state: the source without strengthening, the
    // target with 25.
    deliver<m_equip_inheritance_toc>(goods(1, INHERIT_TEST_BLADE, 1, 1, "", "source_equip") +
                                     goods(2, INHERIT_TEST_BLADE, 1, 2, "reinforce_result: 25", "target_equip"));
    EXPECT_THAT(toasts(), Contains("继承成功"));
    EXPECT_FALSE(isCovered(3)) << "the choice starts afresh";
    EXPECT_FALSE(find("cost"));
    tap("inheritBtn");
    // The reply emptied the choice, so the button has nothing to send. The earlier request was
    // already read above and does not count again.
    EXPECT_TRUE(requests().empty());
}

TEST_F(Inherit, TheSlotsEmptyTheChoice) {
    equip(1, INHERIT_TEST_BLADE, 25);
    equip(2, INHERIT_TEST_BLADE, 0);
    equip(3, ARMOUR, 0);
    openOnBag();
    tapPlace(1);
    tapPlace(2);
    tap("target");
    // A price needs both items, so losing the target is enough to remove it.
    EXPECT_FALSE(find("cost"));
    EXPECT_TRUE(isCovered(3)) << "the source stays";
    tap("source");
    EXPECT_FALSE(isCovered(3));
    // With the source gone, the armour is judged as a new source and refused for its missing
    // strengthening, no longer for its kind.
    tapPlace(3);
    EXPECT_THAT(toasts(), Contains("请选择已强化的装备作为源装备"));
}

// Covers must also reach a list that was not on show when the source was chosen: the source is
// picked among the worn items, and only then is the bag's tab opened.
TEST_F(Inherit, AWornSourceCoversOtherKindsOfTheBag) {
    deliver<m_equip_list_toc>("equips { id: 50 typeid: 1011012 num: 1 loadposition: 101 reinforce_result: 30 }");
    equip(3, ARMOUR, 0);
    equip(2, INHERIT_TEST_BLADE, 0);
    // Opened without openOnBag(), as the worn source is on the tab shown first.
    openPanel(events::OPEN_CLOSE_INHERIT_VIEW);
    frame();
    tapPlace(1);
    tapTab(2);
    frame();
    // The test does not assume the order of the two bag items. It finds the armour at place 1 or
    // 2, and 3 minus that place is the blade's.
    const int armour = dynamic_cast<const GoodsItem&>(iconAt(1)).getModel()->typeId() == ARMOUR ? 1 : 2;
    EXPECT_TRUE(isCovered(armour));
    EXPECT_FALSE(isCovered(3 - armour));
    tapPlace(3 - armour);
    tap("inheritBtn");
    // A worn source is marked by source_loaded; the request from the bag in the earlier test has
    // no such field.
    EXPECT_EQ(requests(), Texts{"m_equip_inheritance_tos source_id: 50 source_loaded: true target_id: 2"});
}

// No item is held here, so the bag's tab has to show its empty text.
TEST_F(Inherit, AnEmptyTabSaysSo) {
    openOnBag();
    EXPECT_TRUE(shows("暂无"));
}

}  // namespace

}  // namespace inheritTest
