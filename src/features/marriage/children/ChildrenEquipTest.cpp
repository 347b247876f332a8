/*
 * Checks the star rule directly and the upgrade and decompose panels through taps, server replies
 * and the requests that leave. The fixture sets up one child and one weapon; each test then opens
 * a panel and compares texts, toasts and requests. Reading requests() also empties it, so a bare
 * call discards what was sent before the step under test.
 */
#include "features/marriage/children/ChildrenEquipRules.h"
#include "features/marriage/children/ChildrenMainView.h"
#include "game/items/ItemActionEvents.h"
#include "game/widgets/tip/GoodsTip.h"
#include "proto/children.pb.h"
#include "runtime/events/Dispatcher.h"
#include "support/BagFixture.h"
#include "support/ListTaps.h"
#include "ui/lists/TableView.h"

namespace childrenEquipTest {

namespace {

using namespace moxproto;
using testing::Contains;

constexpr int64_t WEAPON = 20051101;

/// A role with one child, chosen in the children panel, and a level-2 weapon of a child in the bag.
class ChildrenEquip : public WithListTaps<BagFixture> {
protected:
    void SetUp() override {
        WithListTaps::SetUp();
        enterGame();
        deliver<m_children_info_toc>(R"(children_list { children_id: 7 children_name: "霜儿" })");
        openPanel(EventType::OPEN_CLOSE_CHILDREN_MAIN_VIEW, {.index = ChildrenMainView::EQUIP_TAB});
        deliver<m_children_info_toc>(R"(children_list { children_id: 7 children_name: "霜儿" })");
        // Level 2 is one below this weapon's top level of 3, so a single level brings it to the
        // grade step. The total value of 960 is used by the decompose test.
        weapon_ = hold(1, WEAPON, 1, "children_fengling { level: 2 total_value: 960 } name: \"一阶武器\"");
        // Drops the requests sent while setting up, so the tests see just their own.
        requests();
    }

    GoodsPtr weapon_;

    // Key 1 is the weapon kind, the one kindWord calls "武器".
    void energy(int64_t weapon) {
        deliver<m_children_equip_exp_info_toc>("exp_list { key: 1 val: " + std::to_string(weapon) + " }");
    }
};

TEST_F(ChildrenEquip, StarsFillOneTierAfterAnother) {
    using ChildrenEquipRules::starPictures;
    const std::string tier0 = "#children/level_0.png", tier1 = "#children/level_1.png", tier2 = "#children/level_2.png";
    // Level 0 still draws all its stars, in the unlit tier 0 picture, and a top level of 3 gives
    // three of them.
    EXPECT_EQ(starPictures(0, 3), (std::vector<std::string>(3, tier0)));
    auto eleven = starPictures(11, 10);
    // A top level of 10 is cut to eight stars; the level above 8 shows in the tier, with three
    // stars at tier 2 and five at tier 1.
    ASSERT_EQ(eleven.size(), 8u);
    EXPECT_EQ(std::count(eleven.begin(), eleven.end(), tier2), 3);
    EXPECT_EQ(std::count(eleven.begin(), eleven.end(), tier1), 5);
    EXPECT_EQ(starPictures(99, 8), (std::vector<std::string>(8, "#children/level_5.png"))) << "capped at 40";
}

TEST_F(ChildrenEquip, ALevelTakesTheEnergyOfItsKindAndTheTopLevelAGradeOfStones) {
    openPanel<EventType::OPEN_CLOSE_CHILDREN_EQUIP_UPGRADE_VIEW>(weapon_->record());
    EXPECT_EQ(requests(), Texts{"m_children_equip_exp_info_tos"});
    energy(150);
    // The needed energy stands before the slash and the held energy after it, so 480/150 is too
    // little.
    EXPECT_TRUE(shows("武器能量: 480/150"));
    tap("action");
    EXPECT_EQ(lastToast(), "武器能量不足");
    EXPECT_TRUE(requests().empty());

    // 500 covers the 480, so the same tap now sends the request.
    energy(500);
    tap("action");
    EXPECT_EQ(requests(), Texts{"m_children_equip_up_level_tos children_id: 7 equip_id: 1"});
    // Level 3 is the top for this type, so the reply turns the panel from raising a level to
    // raising a grade.
    deliver<m_children_equip_up_level_toc>(
        "new_equip { id: 1 typeid: 20051101 num: 1 bagid: 1 position: 1 bind: true name: \"一阶武器\" "
        "children_fengling { level: 3 total_value: 1440 } }");
    EXPECT_EQ(lastToast(), "升级成功");
    EXPECT_TRUE(shows("进阶"));
    EXPECT_TRUE(shows("0/10"));
    tap("action");
    EXPECT_EQ(lastToast(), "烈焰锻造石不足");
    // The tap counts the stones in the bag afresh, so ten of them are enough without opening the
    // panel again.
    hold(2, ChildrenEquipRules::FORGING_STONE, 10);
    tap("action");
    EXPECT_EQ(requests(), Texts{"m_children_equip_up_grade_tos children_id: 7 equip_id: 1"})
        << "a bound piece advances without asking";
}

TEST_F(ChildrenEquip, ThePieceWhoseTipAsksToRaiseItIsTheOneRaised) {
    // The second weapon has the same type and name as the first, so only its id and its level 0
    // tell them apart.
    const GoodsPtr second = hold(3, WEAPON, 1, "children_fengling { level: 0 } name: \"一阶武器\"");
    GoodsTip::showGoodsTip(second, {.noCompare = true});
    frame();
    EXPECT_EQ(std::ranges::count(texts(), "升级"), 1) << "one button to raise the piece";
    tap("升级");
    ASSERT_THAT(panels(), Contains("ChildrenEquipUpgradeView"));
    EXPECT_TRUE(shows("当前等级：0/3")) << "the second piece, not the first row";
    energy(500);
    // Discards the energy query the panel sent when it opened.
    requests();
    tap("action");
    EXPECT_EQ(requests(), Texts{"m_children_equip_up_level_tos children_id: 7 equip_id: 3"});
}

TEST_F(ChildrenEquip, WithoutPiecesTheUpgradeHasNothingToRaise) {
    // An update with a count of 0 takes the weapon out of the bag, so the panel opens on an empty
    // list.
    deliver<m_goods_update_toc>(goods(1, WEAPON, 0, 1));
    openPanel(EventType::OPEN_CLOSE_CHILDREN_EQUIP_UPGRADE_VIEW);
    tap("action");
    EXPECT_EQ(lastToast(), "目前没有可升级的装备");
}

TEST_F(ChildrenEquip, DecomposesTheChosenPieceIntoItsEnergy) {
    openPanel(EventType::OPEN_CLOSE_CHILDREN_EQUIP_FENJIE_VIEW);
    // The grid has 20 cells though one piece is held; the others are empty and cannot be chosen.
    EXPECT_EQ(dynamic_cast<TableView&>(*find("fenjieGrid")).getItemCount(), 20);
    tap("分 解");
    EXPECT_EQ(lastToast(), "请选择需要分解的物品");
    auto* grid = dynamic_cast<TableView*>(find("fenjieGrid"));
    tap(*grid->getCellByIndex(1));
    EXPECT_EQ(textOf("yieldCaption"), "分解获得武器能量");
    // The piece's own total value of 960 plus 480 from the recycle table.
    EXPECT_EQ(textOf("yield"), "1440");
    tap("分 解");
    EXPECT_EQ(requests(), Texts{"m_children_equip_recycle_tos equip_id: 1"});
}

}  // namespace

}  // namespace childrenEquipTest
