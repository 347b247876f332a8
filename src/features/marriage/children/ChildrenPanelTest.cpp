#include "features/marriage/children/ChildrenMainView.h"
#include "features/marriage/marriage/MarriageModel.h"
#include "proto/children.pb.h"
#include "proto/marriage.pb.h"
#include "runtime/events/Dispatcher.h"
#include "support/ClientTest.h"
#include "ui/tabs/TabBar.h"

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
class ChildrenPanel : public ClientTest {
protected:
    void SetUp() override {
        ClientTest::SetUp();
        enterGame();
        requests();
    }

    static ChildrenModel& model() { return ChildrenModel::getInstance(); }
    static int shownTab() { return dynamic_cast<TabBar&>(*find("tabs")).getSelectedIndex(); }
    static ChildrenAnimationView& figure() { return dynamic_cast<ChildrenAnimationView&>(*find("animation")); }
};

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

    openPanel(EventType::OPEN_CLOSE_CHILDREN_MAIN_VIEW);
    EXPECT_EQ(shownTab(), 1);
    deliver<m_children_info_toc>(TWO_CHILDREN);
    EXPECT_TRUE(shows("霜儿")) << "the attributes tab shows the figure";
    EXPECT_TRUE(shows(" LV.3"));
}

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
    deliver<m_children_up_level_toc>(R"(children { children_id: 8 children_name: "雪儿" children_level: 9 })");
    EXPECT_TRUE(shows(" LV.4"));
    EXPECT_FALSE(shows(" LV.9"));
    EXPECT_TRUE(shows("9")) << "its row is redrawn";
}

TEST_F(ChildrenPanel, TheFigureTurnsAroundAndAWornItemComesOffFromItsTip) {
    openPanel(EventType::OPEN_CLOSE_CHILDREN_MAIN_VIEW);
    deliver<m_children_info_toc>(TWO_CHILDREN);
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
    EXPECT_THAT(requests(), Contains("m_children_equip_unload_tos children_id: 7 equip_id: 55"));
}

}  // namespace
