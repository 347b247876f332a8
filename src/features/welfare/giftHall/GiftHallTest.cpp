/*
 * Tests the gift hall and the skill show that belongs to it. The hall is opened through its event,
 * so the level gate runs as in play, and a purchase is followed from the tap to the request and
 * the greyed button. The skill show is placed straight on the window layer, and its timing is
 * checked by advancing the clock and looking at the view's children.
 */
#include "features/welfare/giftHall/OpenServerGiftView.h"
#include "features/welfare/giftHall/SkillShowView.h"
#include "game/role/RoleModel.h"
#include "runtime/events/Dispatcher.h"
#include "runtime/screen/LayerManager.h"
#include "support/ClearWorldTest.h"
#include "support/RoleStates.h"
#include "tables/openServerGiftVO.h"
#include "ui/controls/UIButton.h"

namespace giftHallTest {

namespace {

using testing::Contains;
using testing::ElementsAre;
using testing::Not;

class GiftHall : public ClearWorldTest {
protected:
    // Finds the button through its table cell, as every row has a child named "buy". The casts are
    // to references, so a node of another type throws instead of giving null.
    static UIButton& buyButton(int row) {
        auto& list = dynamic_cast<TableView&>(*find("list"));
        return dynamic_cast<UIButton&>(*list.getCellByIndex(row)->getChildByName("buy"));
    }
};

TEST_F(GiftHall, TheHallOpensFromLevel45) {
    setRole(44);
    openPanel(EventType::OPEN_CLOSE_SERVER_Gift_VIEW);
    settle();
    EXPECT_THAT(toasts(), Contains("等级不够,达到45级后才可以进入!"));
    EXPECT_THAT(panels(), Not(Contains("OpenServerGiftView")));
    setRole(45);
    openPanel(EventType::OPEN_CLOSE_SERVER_Gift_VIEW);
    // The second open comes before anything has settled and must not lead to a second panel.
    openPanel(EventType::OPEN_CLOSE_SERVER_Gift_VIEW);
    settle();
    EXPECT_THAT(panels(), Contains("OpenServerGiftView").Times(1));
}

TEST_F(GiftHall, APackIsBoughtOnceAfterItsPriceIsConfirmed) {
    // Drops what was requested before the hall opens, so that the check below sees the hall's own
    // requests.
    requests();
    openPanel(EventType::OPEN_CLOSE_SERVER_Gift_VIEW);
    settle();
    // The last tab, of the lowest gift type, is chosen first.
    EXPECT_THAT(requests(), Contains("m_shop_hook_shop_info_tos shop_id: 4001 level: 1"));
    EXPECT_TRUE(shows("注:每种礼包限量领取1次"));
    EXPECT_TRUE(buyButton(1).isGrey()) << "the first pack was bought";

    tap(buyButton(2));
    EXPECT_TRUE(shows("是否花费20000钻石购买成长礼包（中）?"));
    tap("confirm");
    settle();
    EXPECT_THAT(requests(), Contains("m_shop_hook_shop_tos op_type: 1 shop_id: 4001 id: 4001012 num: 1 level: 1"));
    EXPECT_TRUE(buyButton(2).isGrey());
    // The next row stays available: buying one pack greys that pack alone.
    EXPECT_FALSE(buyButton(3).isGrey());
}

TEST_F(GiftHall, OnlyTheKindsThatHavePacksHaveTabs) {
    // The table is replaced by one with gift types 1, 3 and 5. Type 5 has no packs and gets no
    // tab, and the others come highest first, which makes the lowest type the last tab.
    config::substitute(gameconfig::openServerGiftVO, "serial,giftType\n1,1\n2,3\n3,5\n");
    EXPECT_THAT(OpenServerGiftView::tabTypes(), ElementsAre(3, 1));
}

}  // namespace

namespace {

class SkillShow : public GiftHall {};

TEST_F(SkillShow, TheClassesSkillPlaysEveryCycleAndTheLastPlayGoesFirst) {
    auto& view = ui::addCentered(LayerManager::windowLayer(), std::make_unique<SkillShowView>(1));
    const std::string skill = SkillShowView::showcaseOf(myRole().category()).skill;
    // Counts the children named after the skill, so a play that was left behind would show up as
    // 2.
    const auto plays = [&view, &skill] {
        int count = 0;
        for (Node* child : view.getChildren()) count += child->getName() == skill ? 1 : 0;
        return count;
    };
    // The first play starts between 0.2 and 0.4 seconds. By 3.7 seconds the next cycle has come
    // round, and the count must still be 1.
    advance(0.2);
    EXPECT_EQ(plays(), 0);
    advance(0.2);
    EXPECT_EQ(plays(), 1);
    advance(3.3);
    EXPECT_EQ(plays(), 1) << "the previous play is removed before the next";
    view.removeFromParent();
    // Runs on for longer than a cycle after the view is gone; there is nothing to compare, the
    // test passes if no leftover timer fails. The view reference must not be used here any more.
    advance(4);
}

TEST_F(SkillShow, TheThirdClassesUltimateShowsItsWordAndItsThreeParts) {
    // The class is set before the view is made, so that the view finds category 3 from the start.
    RoleModel::getInstance().setModel([](auto& role) { role.mutable_attr()->set_category(3); });
    auto& view = ui::addCentered(LayerManager::windowLayer(), std::make_unique<SkillShowView>(2));
    advance(0.4);
    std::vector<std::string> names;
    for (Node* child : view.getChildren()) names.push_back(child->getName());
    // A superset is enough, because the view may have other children besides these three parts.
    EXPECT_THAT(names, testing::IsSupersetOf(
                           {"nongyanjueaoyi_mubiao", "nongyanjueaoyi_ziji_xia", "nongyanjueaoyi_ziji_shang"}));
}

}  // namespace

}  // namespace giftHallTest
