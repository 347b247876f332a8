/*
 * Plays the server against the real panels: tests deliver messages, tap controls by name or text,
 * and compare the requests, tips and texts that follow. The fixture enters the game with a role
 * that may open the alchemist panel and starts with the gathered requests and tips taken away.
 * Reading requests() or toasts() empties them, so a comparison covers only what came since the
 * last reading. Goods and worn equipment have to be delivered before the panel opens, because its
 * lists are fetched while it is built.
 */
#include "features/growth/alchemist/AlchemistModel.h"
#include "features/growth/alchemist/AlchemistRankingView.h"
#include "features/growth/alchemist/AlchemistResultView.h"
#include "game/items/ItemConstant.h"
#include "game/items/WornModel.h"
#include "game/ranking/RankingEvents.h"
#include "game/role/RoleModel.h"
#include "game/widgets/goods/GoodsItem.h"
#include "proto/alchemist.pb.h"
#include "proto/equip.pb.h"
#include "proto/role.pb.h"
#include "support/BagFixture.h"
#include "support/RoleStates.h"
#include "ui/layout/ScreenRoom.h"

namespace alchemistTest {

using namespace moxproto;

namespace {

using testing::Contains;
using testing::Not;

constexpr int64_t POTION = AlchemistModel::POTION, ENHANCER_1 = AlchemistModel::ENHANCER_1,
                  ENHANCER_2 = AlchemistModel::ENHANCER_2, CONTRACT = AlchemistModel::CONTRACT;
/// A rebirth weapon of class 1.
constexpr int64_t BLADE = 1011012;

AlchemistModel& model() {
    return AlchemistModel::getInstance();
}

/// A client whose server the test plays, with a role of rebirth tier 22 on server day 10.
class Alchemist : public BagFixture {
protected:
    // The base fixture goes first, then the role gets the tier that the panel asks for. The two
    // bare calls at the end discard what entering the game has produced.
    void SetUp() override {
        BagFixture::SetUp();
        enterGame();
        RoleModel::getInstance().setModel([](p_role_detail& role) { role.mutable_attr()->set_grade(22); });
        frame();
        requests();
        toasts();
    }

    // A major of 0 stands for a player who has not chosen a specialisation.
    void info(int major, int level = 3, int64_t exp = 100) {
        deliver<m_alchemist_info_toc>(fmt::format("level: {} exp: {} major: {} score: 900", level, exp, major));
    }

    static void tapPlus() { tap(*find("count")->getChildByName("plus")); }

    // Replaces the worn equipment as a whole; pieces from an earlier call are gone.
    void wear(std::string_view equips) { deliver<m_equip_list_toc>(std::string(equips)); }

    // Without an index the panel picks its own first tab. The frame lets it be built before the
    // test taps anything.
    void openView(std::optional<int> index = {}) {
        openPanel(EventType::OPEN_CLOSE_ALCHEMIST_VIEW, {.index = index});
        frame();
    }
};

// Entering again starts the delay anew. At 2.5 seconds nothing has been asked, at 3.5 the request
// is out. Tier 21 is one below the fixture's 22, so the panel stays shut and gives a single tip.
TEST_F(Alchemist, TheStateIsAskedThreeSecondsAfterEnteringAndTheGateNamesTierAndDay) {
    enterGame();
    advance(2.5);
    EXPECT_THAT(requests(), Not(Contains("m_alchemist_info_tos")));
    advance(1);
    EXPECT_THAT(requests(), Contains("m_alchemist_info_tos"));

    RoleModel::getInstance().setModel([](p_role_detail& role) { role.mutable_attr()->set_grade(21); });
    openView();
    EXPECT_THAT(panels(), Not(Contains("AlchemistView")));
    EXPECT_EQ(toasts().size(), 1u);
}

// Tab 1 is asked for, yet the specialisation tab stands there, and tapping the other tabs leaves
// it in place.
TEST_F(Alchemist, WithoutASpecializationOnlyTheSpecializationTabOpens) {
    info(0);
    openView(1);
    EXPECT_THAT(toasts(), Contains("请选择一种专精"));
    EXPECT_TRUE(shows("点击专精查看详情"));
    for (const char* tab : {"tab1", "tab2", "tab4"}) {
        tap(tab);
        EXPECT_THAT(toasts(), Contains("请先选择一种洗炼专精")) << tab;
        EXPECT_TRUE(shows("点击专精查看详情"));
    }
    tap("focus2");
    frame();
    EXPECT_TRUE(shows("首次选择免费"));
    tap("选择");
    tap("confirm");
    EXPECT_THAT(requests(), Contains("m_alchemist_choose_major_tos major: 2"));
    // The panel has closed before the server's answer, which is delivered only on the next line.
    EXPECT_THAT(panels(), Not(Contains("SpecializationDetailView")));
    deliver<m_alchemist_choose_major_toc>("major: 2");
    // The answer alone is enough to open the other tabs.
    tap("tab2");
    EXPECT_TRUE(shows("专精：战甲"));
}

// With specialisation 1 the button of detail 1 takes no touch, while detail 3 offers the switch
// and asks about its price.
TEST_F(Alchemist, TheDetailOfTheOwnSpecializationCannotBeChosenAgainAndASwitchCosts) {
    info(1);
    openPanel(EventType::OPEN_CLOSE_SPECIALOZATION_VIEW, {.index = 1});
    frame();
    EXPECT_FALSE(find("chooseBtn")->isTouchEnabled());
    closePanel(EventType::OPEN_CLOSE_SPECIALOZATION_VIEW);
    openPanel(EventType::OPEN_CLOSE_SPECIALOZATION_VIEW, {.index = 3});
    frame();
    tap("切换");
    EXPECT_TRUE(shows("是否确定花费2000000钻石切换专精？"));
}

TEST_F(Alchemist, TheListsHoldTheSpecializationsWornPiecesAndTheSummedMaterials) {
    info(1);
    wear(
        "equips { id: 50 typeid: 1011012 num: 1 loadposition: 101 } "
        "equips { id: 51 typeid: 1021012 num: 1 loadposition: 102 }");
    // One worn piece matches specialisation 1, and the rest of the twelve places are filled with
    // goods of type id 0.
    GoodsList equips = model().getEquipList(12);
    ASSERT_EQ(equips.size(), 12u);
    EXPECT_EQ(equips.at(0)->id(), 50);
    EXPECT_EQ(equips.at(1)->typeId(), 0);
    // Asking for specialisation 2 finds the other piece, although the player's own is 1. A least
    // size of 0 leaves out the padding.
    EXPECT_EQ(model().getEquipList(0, 2).at(0)->id(), 51);
    wear("equips { id: 52 typeid: 1011005 num: 1 loadposition: 101 }");
    EXPECT_EQ(model().getEquipList(0).size(), 0u) << "a weapon without a rebirth tier is not re-rolled";

    // The two stacks of ENHANCER_2 become one entry of 3 + 4 = 7, while the two contracts stay
    // apart because their engravings may differ. The potion is held last among the materials but
    // is listed first, and the blade is left out.
    hold(1, ENHANCER_2, 3);
    hold(2, ENHANCER_2, 4);
    hold(3, CONTRACT, 1, "engrave: 3 reinforce_result: 5");
    hold(4, CONTRACT, 1);
    hold(5, POTION, 9);
    hold(6, BLADE, 1);
    const GoodsList materials = model().getMaterialList(12);
    ASSERT_EQ(materials.size(), 12u);
    EXPECT_EQ(materials.at(0)->typeId(), POTION);
    EXPECT_EQ(materials.at(1)->typeId(), ENHANCER_2);
    EXPECT_EQ(materials.at(1)->num(), 7);
    EXPECT_EQ(materials.at(2)->typeId(), CONTRACT);
    EXPECT_EQ(materials.at(3)->typeId(), CONTRACT);
    EXPECT_EQ(materials.at(4)->typeId(), 0);
    materials.at(1)->p_goods().isSelect = true;
    EXPECT_FALSE(bag().getBagGoodsById(1)->p_goods().isSelect) << "the list's entries are copies";

    // The engraved contract is described by its own values, segment 5 and specialisation 3. The
    // plain one falls back on the player's level 3 and on weapons.
    EXPECT_EQ(model().getSpecializationDesc(*bag().getBagGoodsById(3)), "5段配件");
    EXPECT_EQ(model().getSpecializationDesc(*bag().getBagGoodsById(4)), "3段武器");
    EXPECT_EQ(model().getTypeName(0), "武器专精");
    // With no specialisation chosen, type name 0 has nothing to refer to, yet the plain contract
    // is still described as one for weapons.
    info(0);
    EXPECT_EQ(model().getTypeName(0), std::nullopt);
    EXPECT_EQ(model().getSpecializationDesc(*bag().getBagGoodsById(4)), "3段武器");
}

// Works through the refusals in the order in which rinse() tests them, supplying one missing thing
// at a time.
TEST_F(Alchemist, ChoosingEquipmentFillsPotionAndEnhancerAndTheChecksComeInOrder) {
    info(1);
    wear("equips { id: 50 typeid: 1011012 num: 1 loadposition: 101 }");
    hold(2, ENHANCER_2, 2);
    openView();
    tap("洗炼");
    EXPECT_THAT(toasts(), Contains("请选择装备"));
    skip(5);
    // The first icon is the worn blade. ENHANCER_2 is held, so the missing potion gives the only
    // tip.
    tap("icon");
    EXPECT_EQ(toasts(), Texts{"缺少洗炼药水，可通过装备回收和商城获得"});
    skip(5);
    tap("洗炼");
    EXPECT_EQ(toasts(), Texts{"缺少洗炼药水，可通过装备回收和商城获得"});

    hold(1, POTION, 3);
    // The material list is fetched while the panel is built, so it is opened again to list the new
    // potion.
    closePanel(EventType::OPEN_CLOSE_ALCHEMIST_VIEW);
    openView();
    tap("icon");
    EXPECT_EQ(textOf("potionCount"), "3/5");
    tap("一键洗炼");
    EXPECT_THAT(toasts(), Contains("洗炼药水不足"));
    // 3 + 2 potions reach the 5 needed. The panel can stay open, because rinse() asks the model
    // for the count at the moment of the tap.
    hold(3, POTION, 2);
    requests();
    tap("一键洗炼");
    // The enhancer id is that of ENHANCER_2, the only one held. The star is that of the first row,
    // which is chosen by default. No contract appears, as its id is 0.
    EXPECT_EQ(requests(), Texts{"m_alchemist_shuffle_tos equip_id: 50 up_item_id: 20000634 up_item_num: 1 a_key: true "
                                "a_key_to_star: 5"});
}

TEST_F(Alchemist, TheChosenEquipmentsNameStandsUnderItsIconApartFromTheResetLink) {
    info(1);
    wear("equips { id: 50 typeid: 1011012 num: 1 loadposition: 101 }");
    openView();
    tap("icon");
    const auto boxOf = [](std::string_view name) { return ScreenRoom::drawnBox(*find(name)).value(); };
    const Rect equipName = boxOf("equipName"), link = boxOf("resetBtn"), icon = boxOf("slot4");
    ASSERT_FALSE(textOf("equipName").empty());
    // Heights grow upwards, so a top edge below icon.y lies under the icon.
    EXPECT_LT(equipName.top(), icon.y) << "under the icon it names";
    // The link's lower edge must stand more than an icon's height above the top of the name.
    EXPECT_GT(link.y - equipName.top(), icon.height) << "not read as one line with the link";
    for (const std::string_view slot : {"slot1", "slot2", "slot3"}) EXPECT_FALSE(equipName.intersects(boxOf(slot)));
}

TEST_F(Alchemist, AContractsSegmentAndSpecializationStayWithinItsIcon) {
    info(1);
    hold(4, CONTRACT, 1, "engrave: 3 reinforce_result: 5");
    openView();
    Node* name = find("5段配件");
    ASSERT_TRUE(name);
    // Climbs from the text to the goods icon that holds it, whose box is the limit for the drawn
    // line.
    const Node* icon = name;
    while (icon && !dynamic_cast<const GoodsItem*>(icon)) icon = icon->getParent();
    ASSERT_TRUE(icon);
    const Rect line = ScreenRoom::drawnBox(*name).value(), cell = icon->getWorldBox();
    EXPECT_GE(line.x, cell.x);
    EXPECT_LE(line.right(), cell.right()) << "the line is not cut by the list's edge nor runs into the next cell";
}

// The player's own specialisation is 1 and the contract is engraved 3, so the tab first lists the
// blade and then the necklace.
TEST_F(Alchemist, AContractOfAnotherSpecializationSwitchesTheListUntilTheReRoll) {
    info(1);
    wear(
        "equips { id: 50 typeid: 1011012 num: 1 loadposition: 101 } "
        "equips { id: 53 typeid: 1031013 num: 1 loadposition: 103 }");
    hold(1, POTION, 10);
    hold(2, ENHANCER_1, 1);
    hold(3, ENHANCER_2, 1);
    hold(4, CONTRACT, 1, "engrave: 3 reinforce_result: 5");
    openView();
    // Icons count from 1: after the twelve equipment places come the potion, both enhancers and
    // then the contract as the fourth material.
    tap("icon", 12 + 4);  // the contract, after the twelve equipment places
    frame();
    tap("icon");  // the necklace now heads the equipment list
    tap("洗炼");
    // The piece is the necklace and the contract is sent by its goods id, 4. ENHANCER_1 is used
    // because it is preferred when both are held.
    EXPECT_EQ(requests(),
              Texts{"m_alchemist_shuffle_tos equip_id: 53 up_item_id: 20000633 up_item_num: 1 contract: 4"});
    // The last ENHANCER_1 is used up before the result comes, as the bag must be current when the
    // tab handles it.
    deliver<m_goods_update_toc>("goods { id: 2 typeid: 20000633 num: 0 position: 2 bagid: 1 }");
    deliver<m_alchemist_shuffle_toc>(
        "new_equip { id: 53 typeid: 1031013 num: 1 loadposition: 103 "
        "alchemist_prop_list { key: 100 value: 5 } "
        "alchemist_prop_list { key: 1 value: 900 value2: 9 } }");
    frame();
    EXPECT_EQ(WornModel::getInstance().getEquipsById(53)->p_goods().alchemist_prop_list.size(), 2u);
    EXPECT_TRUE(shows("攻击力：900"));
    EXPECT_TRUE(shows("（5段5星）"));
    closePanel(EventType::OPEN_CLOSE_CHEMISTRESULT_VIEW);
    EXPECT_TRUE(shows("装备")) << "the tab starts over, its slots empty";
    // The first icon can be chosen again after the reset, and no tip asks for equipment.
    tap("icon");
    EXPECT_THAT(toasts(), Not(Contains("请选择装备")));
}

// The tip's button reaches back into the tab that opened it. After the panel has closed, the tap
// must close the tip without running the tab's code.
TEST_F(Alchemist, TheContractsTipLeftOpenByTheClosedPanelOnlyClosesWhenTapped) {
    info(1);
    wear("equips { id: 50 typeid: 1011012 num: 1 loadposition: 101 }");
    hold(4, CONTRACT, 1, "engrave: 3 reinforce_result: 5");
    openView();
    tap("icon", 12 + 1);  // the contract, after the twelve equipment places
    frame();
    tap(*find("slot3"));
    closePanel(EventType::OPEN_CLOSE_ALCHEMIST_VIEW);
    frame();
    tap("取消");
    frame();
    EXPECT_FALSE(shows("取消"));
}

TEST_F(Alchemist, ASecondResultLeavesTheFirstOnScreenAndPercentsShowHundredths) {
    // Percent values come in hundredths and lose their trailing zeros: 1250 gives 12.5 and 1200
    // gives 12. Without the percent flag the number is shown as it comes.
    EXPECT_EQ(AlchemistResultView::valueText(1250, true), "12.5%");
    EXPECT_EQ(AlchemistResultView::valueText(1200, true), "12%");
    EXPECT_EQ(AlchemistResultView::valueText(1200, false), "1200");
    deliver<m_alchemist_shuffle_toc>(
        "new_equip { id: 7 typeid: 1011012 bagid: 1 position: 7 "
        "alchemist_prop_list { key: 9 value: 1250 value2: 17 } "
        "alchemist_prop_list { key: 1 value: 5 value2: 999 } }");
    // Delivered before a frame has passed, so both results are waiting when the window is drawn;
    // the texts of the first must be the ones shown.
    deliver<m_alchemist_shuffle_toc>(
        "new_equip { id: 7 typeid: 1011012 bagid: 1 position: 7 "
        "alchemist_prop_list { key: 1 value: 77 value2: 1 } }");
    frame();
    EXPECT_TRUE(shows("伤害率：12.5%"));
    EXPECT_TRUE(shows("（0段9星）"));
    EXPECT_FALSE(shows("攻击力：77"));
}

TEST_F(Alchemist, BuyingProficiencyStopsAtTheSegmentsEndAndTheDiamonds) {
    setDiamonds(10'000'000);
    info(1, 9, 902070 - 70);
    openView(2);
    // Diamonds are plentiful here, so the level sets the limit: 14 is the smallest count that
    // fills it.
    tap("最大");
    EXPECT_EQ(textOf("number"), "14");
    // 15 would pass the level's limit, so the selector refuses and keeps 14.
    tapPlus();
    EXPECT_THAT(toasts(), Contains("达到该等级上限"));
    EXPECT_EQ(textOf("number"), "14");
    tap("快速提升");
    EXPECT_THAT(requests(), Contains("m_alchemist_fast_exp_tos times: 14"));

    // The diamonds are set before the message, because the limits are worked out only when the
    // advance event refreshes the tab. That refresh also returns the count to 1, so the first plus
    // gives 2 and the second is refused.
    setDiamonds(7'000, 5'000);
    deliver<m_alchemist_fast_exp_toc>("level: 3 exp: 0");
    tapPlus();
    tapPlus();
    EXPECT_THAT(toasts(), Contains("钻石不足"));
    EXPECT_EQ(textOf("number"), "2");

    // Level 10 needs no more experience. The limit is 0, but the maximum button still shows 1, the
    // least the selector takes.
    deliver<m_alchemist_fast_exp_toc>("level: 10 exp: 0");
    EXPECT_EQ(textOf("bar"), "已满");
    tap("最大");
    EXPECT_EQ(textOf("number"), "1");
}

TEST_F(Alchemist, TheRankingSkipsEntriesCutShortOrWithoutNumbersAndSortsByPlace) {
    info(1);
    openView(4);
    EXPECT_THAT(requests(), Contains("m_ranking_list_tos rank_key: 115"));
    EXPECT_TRUE(shows("炼金公会帮主：xxxx"));
    // Four entries test the parser: the first two are whole but out of order, the third has a
    // letter where a number belongs, and the fourth has only four fields. The 7 is the player's
    // own place.
    dispatchEvent<events::CHEMIST_RANK_VIEW>(
        {{"2|<b>乙</b>|0|50|0|0|0|2|4", "1|甲|0|99|0|0|0|1|5", "3|丙|0|x|0|0|0|1|1", "4|丁|0|10"}, 7});
    frame();
    // The leader is the entry with place 1, although it was delivered second.
    EXPECT_TRUE(shows("炼金公会帮主：甲"));
    EXPECT_TRUE(shows("我的炼金术师排行：7"));
    // The name is drawn with its tags as plain characters, so a player's name cannot format the
    // list.
    EXPECT_TRUE(shows("<b>乙</b>"));
    EXPECT_FALSE(shows("丙"));
    EXPECT_FALSE(shows("丁"));
    // Eight fields are one too few; the accepted entries above have nine.
    EXPECT_FALSE(AlchemistRankingView::parseEntry("1|甲|0|99|0|0|0|1"));
}

}  // namespace

}  // namespace alchemistTest
