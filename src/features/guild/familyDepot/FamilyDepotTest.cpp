#include "devserver/domains/Peers.h"
#include "engine/Stage.h"
#include "features/guild/FamilyController.h"
#include "features/guild/family/FamilyModel.h"
#include "game/role/RoleModel.h"
#include "proto/fmldepot.pb.h"
#include "support/ClientTest.h"
#include "support/GuildMember.h"
#include "support/WorldTest.h"
#include "tables/itemVO.h"
#include "ui/controls/UIButton.h"
#include "ui/lists/TableView.h"
#include "ui/windows/DropDownMenu.h"

namespace familyDepotTest {

using namespace moxproto;

namespace {

using testing::Contains;
using testing::ElementsAre;

/// The depot page of a guild of level 1 (20 cells), holding three pieces of equipment.
class FamilyDepot : public ClientTest {
protected:
    void SetUp() override {
        ClientTest::SetUp();
        joinTestGuild();
        config::substitute(gameconfig::itemVO,
                           "typeid,name,family_cont,gradeNeed\n51,旧剑,100,3\n52,新剑,500,20\n53,神剑,800,40\n");
    }

    void openAs(int title) {
        deliver<m_family_self_toc>(
            fmt::format("succ: true family_info {{ family_id: 900 level: 1 members {{ role_id: 1 title: {} "
                        "family_contribution: 300 }} }}",
                        title));
        FamilyController::getInstance().openDepot();
        EXPECT_THAT(requests(), Contains("m_fmldepot_info_tos"));
        deliver<m_fmldepot_info_toc>(
            "items { id: 1 typeid: 51 } items { id: 2 typeid: 52 } items { id: 3 typeid: 53 }");
        frame();
        requests();
    }
};

TEST_F(FamilyDepot, AnEliteTakesOutButDestroysNothing) {
    openAs(FAMILY_TITLE_ELITE);
    EXPECT_TRUE(shows("数量:3/20"));
    EXPECT_FALSE(find("destroyAll"));
}

TEST_F(FamilyDepot, AnElderDestroysWhatTheGradeFilterChooses) {
    auto& model = FamilyModel::getInstance();
    openAs(FAMILY_TITLE_ELDER);
    tap("一键销毁");
    tap("销 毁");
    EXPECT_THAT(toasts(), Contains("请选择需要销毁的装备"));
    tap("filter");
    frame();
    tap("25转及以下");
    EXPECT_EQ(model.getAllXiaoHuiData(), (std::vector<int64_t>{1, 2}));
    // Each chosen cell shows its mark over its item.
    const Node* chosen = find("chosen", 2);
    ASSERT_TRUE(chosen);
    EXPECT_FALSE(find("chosen", 3));
    for (const Node* sibling : chosen->getParent()->getChildren())
        if (sibling->getName() == "icon") EXPECT_TRUE(chosen->isDrawnOver(*sibling));
    // The chosen grade reads at its full size, as the first caption did.
    EXPECT_EQ(dynamic_cast<UIButton&>(*find("filter")).getLabel().getScale(), 1);
    tap("销 毁");
    EXPECT_TRUE(shows("您确定要销毁以上2件装备吗？"));
    tap("confirm");
    EXPECT_THAT(requests(), ElementsAre("m_fmldepot_destroy_all_tos item_id_list: [1, 2]"));
    deliver<m_fmldepot_destroy_all_toc>("succ: true item_id_list: 1 item_id_list: 2");
    EXPECT_THAT(toasts(), Contains("您已成功销毁2件物品"));
    EXPECT_TRUE(shows("数量:1/20"));
    EXPECT_TRUE(model.getAllXiaoHuiData().empty());
    EXPECT_FALSE(model.getAllSelect());
    EXPECT_TRUE(shows("一键销毁"));
}

// An officer's bottom line holds, once destroying, the contribution, the check box, the count, the exchange, the grade
// filter and both destroy buttons: each stands clear of the others and within the depot's frame.
TEST_F(FamilyDepot, TheDestroyingLineHasRoomForEachControl) {
    openAs(FAMILY_TITLE_ELDER);
    tap("一键销毁");
    const Rect frame = find("rightBg")->getWorldBox();
    const std::vector<std::string> line{"count", "exchange", "filter", "destroy", "cancel"};
    for (size_t i = 0; i < line.size(); ++i) {
        const Rect box = find(line[i])->getWorldBox();
        EXPECT_LE(box.right(), frame.right()) << line[i];
        for (size_t j = i + 1; j < line.size(); ++j)
            EXPECT_FALSE(box.intersects(find(line[j])->getWorldBox())) << line[i] << " meets " << line[j];
    }
}

// The grade filter's list hangs from its button at every width, drawn at the panel's scale: on a narrower screen it
// shrinks with the panel, and where there is no room below the button it stands above it, never over it.
TEST_F(FamilyDepot, TheFilterListHangsFromItsButtonAtThePanelsScale) {
    std::optional<float> widthAtFullSize;
    for (const int width : {1280, 960}) {
        Stage::getInstance().setPixelSize(width, 720);
        openAs(FAMILY_TITLE_ELDER);
        tap("一键销毁");
        tap("filter");
        frame();
        const Rect button = find("filter")->getWorldBox(), screen = Stage::getInstance().getVisibleRect();
        const Node* menu = find("25转及以下");
        while (menu && !dynamic_cast<const DropDownMenu*>(menu)) menu = menu->getParent();
        ASSERT_TRUE(menu) << width;
        const Rect rows = menu->getWorldBox();
        EXPECT_TRUE(screen.contains(rows)) << width;
        EXPECT_NEAR(rows.x, button.x, 0.5f) << width;
        EXPECT_TRUE(rows.top() <= button.y + 0.5f || rows.y >= button.top() - 0.5f) << width << ": over its button";
        const float relative = rows.width / button.width;
        if (!widthAtFullSize) widthAtFullSize = relative;
        EXPECT_NEAR(relative, *widthAtFullSize, 0.01f) << width;
        tap("25转及以下");
        Stage::getInstance().pressKey(Key::Back);
        frame();
    }
}

TEST_F(FamilyDepot, TheExchangeFilterAsksForTheDepotAgain) {
    openAs(FAMILY_TITLE_MEMBER);
    tap("可兑换");
    EXPECT_THAT(requests(), ElementsAre("m_fmldepot_info_tos"));
    deliver<m_fmldepot_info_toc>("items { id: 1 typeid: 51 } items { id: 2 typeid: 52 } items { id: 3 typeid: 53 }");
    const auto& cells = FamilyModel::getInstance().getFamilyDepot();
    EXPECT_EQ(cells[0]->id(), 1);
    EXPECT_EQ(cells[1]->id(), 0);
    EXPECT_TRUE(shows("数量:3/20"));
    FamilyModel::getInstance().set_depot_select_duihuan(false);
}

/// The veteran leads a guild of the local server and opens its depot from the guild panel, beside his full bag.
class FamilyDepotInWorld : public WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        domain<devserver::Peers>().foundGuild(player());
        settle();
        openPanel(EventType::OPEN_CLOSE_FAMILY_VIEW);
        ASSERT_TRUE(advanceUntil([] { return shows("帮派仓库"); }, 5));
        tap("帮派仓库");
        ASSERT_TRUE(advanceUntil([] { return shows("我的背包"); }, 5));
        settle();
    }

    /// The icon of a grid's cell, counted from 1.
    static Node& cellOf(std::string_view grid, int number) {
        TableCell* cell = dynamic_cast<TableView&>(*find(grid)).getCellByIndex(number);
        EXPECT_TRUE(cell);
        return cell->get<Node>("icon");
    }
    /// Whether the cell shows, over its item, the mark of a piece better than the one worn.
    static bool marksBetter(std::string_view grid, int number) {
        const Node& better = dynamic_cast<TableCell&>(*cellOf(grid, number).getParent()).get<Node>("better");
        return better.isVisible() && better.isDrawnOver(cellOf(grid, number));
    }
};

TEST_F(FamilyDepotInWorld, AnItemTappedInTheBagIsDonatedAndTappedInTheDepotTakenOutEachForItsContribution) {
    // The guide points at the first item, the one that needs a rebirth.
    EXPECT_TRUE(shows("选择捐献装备"));
    const GoodsPtr item = FamilyModel::getInstance().getFamilyDepotMyBag().front();
    const int64_t id = item->id(), worth = item->itemConfig().family_cont();
    ASSERT_GT(worth, 0);
    const int64_t before = myRole().family_contribute();
    EXPECT_TRUE(marksBetter("bag", 1));

    tap(cellOf("bag", 1));
    ASSERT_TRUE(advanceUntil([] { return shows("捐献物品"); }, 5));
    tap("捐献物品");
    ASSERT_TRUE(advanceUntil([&] { return myRole().family_contribute() == before + worth; }, 5));
    ASSERT_TRUE(advanceUntil([] { return shows("数量:1/20"); }, 5));
    EXPECT_EQ(FamilyModel::getInstance().getFamilyDepot().front()->id(), id);
    EXPECT_EQ(FamilyModel::getInstance().getFamilyDepotMyBag().front()->id(), 0);
    EXPECT_FALSE(marksBetter("bag", 1)) << "the mark of the item given";
    EXPECT_TRUE(marksBetter("depot", 1)) << "the item given, in the depot";

    tap(cellOf("depot", 1));
    ASSERT_TRUE(advanceUntil([] { return shows("兑换物品"); }, 5));
    tap("兑换物品");
    ASSERT_TRUE(advanceUntil([&] { return myRole().family_contribute() == before; }, 5));
    ASSERT_TRUE(advanceUntil([] { return shows("数量:0/20"); }, 5));
    EXPECT_EQ(FamilyModel::getInstance().getFamilyDepot().front()->id(), 0);
    EXPECT_FALSE(marksBetter("depot", 1)) << "the mark of the item taken out";

    // The guild's log, under the depot, tells both.
    tap("closeBtn");
    ASSERT_TRUE(advanceUntil([] { return !shows("我的背包"); }, 5));
    tap("帮派日志");
    ASSERT_TRUE(advanceUntil([] { return shows("在帮派仓库，兑换了物品"); }, 5));
    EXPECT_TRUE(shows("捐献了物品"));
}

}  // namespace

}  // namespace familyDepotTest
