/*
 * Exercises smelting on two levels: some cases call the smelt rules directly and read the forge
 * model, others open the panel, touch grid places and read its texts, toasts and requests. Both
 * work on the one choice in the forge model, so a rule call and a touch in the view have the same
 * effect. Items enter the bag through `hold`, with the smelt level and gems written as record
 * text. Server replies are delivered by hand, so a case decides the outcome itself.
 */
#include "features/forge/forge/ForgeModel.h"
#include "features/forge/smelt/SmeltEvents.h"
#include "features/forge/smelt/SmeltRules.h"
#include "game/role/RoleModel.h"
#include "proto/equip_ronglian.pb.h"
#include "proto/role.pb.h"
#include "support/BagFixture.h"
#include "ui/lists/TableView.h"
#include "ui/text/MultiLabel.h"

namespace smeltTest {

using namespace moxproto;

namespace {

using testing::Contains;

/// Two kinds of smeltable weapons; the second gives all seven attribute pairs.
constexpr int64_t SMELT_TEST_BLADE = 1011012, STAR_BLADE = 1011020;

/// A bag of smeltable equipment and a role with ingots to spare.
class Smelt : public BagFixture {
protected:
    void SetUp() override {
        BagFixture::SetUp();
        enterGame();
        setIngots(100'000'000);
        // Lets the entry into the game settle, then reads off its requests and toasts, so that a
        // case sees only those it causes itself.
        frame();
        requests();
        toasts();
    }

    // The whole sum is unbound and the bound amount is zeroed, so no remainder of it adds to the
    // figure that a case sets.
    static void setIngots(int64_t ingots) {
        RoleModel::getInstance().setModel([ingots](p_role_detail& role) {
            role.mutable_attr()->set_silver(ingots);
            role.mutable_attr()->set_silver_bind(0);
        });
    }

    // `more` is appended to the record text: level 0 with a gem reads "ronglian: 0 baoshi_list {
    // ... }".
    GoodsPtr equip(int id, int64_t typeId, int level, std::string_view more = "") {
        return hold(id, typeId, 1, fmt::format("ronglian: {} {}", level, more));
    }

    void openView() {
        openPanel(events::OPEN_CLOSE_SMELT_VIEW);
        frame();
    }

    static TableView& grid() { return dynamic_cast<TableView&>(*find("grid")); }

    /// Touches the grid's place, counted from 1.
    static void tapPlace(int index) {
        TableCell* cell = grid().getCellByIndex(index);
        // A failed assertion leaves this helper only; the calling test goes on.
        ASSERT_NE(cell, nullptr);
        tap(*cell->getChildByName("icon"));
    }

    /// Whether the grid's place is drawn grey, as its background shows.
    static bool isGreyAt(int index) {
        return grid().getCellByIndex(index)->getChildByName("icon")->getChildren().front()->isGrey();
    }

    static ForgeModel& model() { return ForgeModel::getInstance(); }
};

TEST_F(Smelt, TheChanceIsTheWordOfTheBandThatTheNextLevelAndTheConsumedItemReach) {
    // {0, 4} gets a word although `pick` refuses a consumed item above the target: the chance does
    // not check the pair. At {5, 5} no level follows, so the word is empty.
    const struct {
        int64_t target, cost;
        std::string word;
    } cases[] = {
        {1, 1, "较高"}, {0, 0, "很高"}, {0, 4, "很高"}, {4, 0, "较低"}, {3, 3, "一般"}, {2, 0, "一般"}, {5, 5, ""},
    };
    for (const auto& each : cases)
        EXPECT_EQ(smelt::chanceWord(each.target, each.cost), each.word) << each.target << " " << each.cost;
    EXPECT_EQ(smelt::previewLevel(2), 3);
    EXPECT_EQ(smelt::previewLevel(5), 5);
}

TEST_F(Smelt, ATouchChoosesTheTargetThenAConsumedItemOfTheSameTypeAndNoHigherLevel) {
    // Against a target of level 2 these are an equal, a higher and a lower item of its type, and
    // one of another type.
    const GoodsPtr target = equip(1, SMELT_TEST_BLADE, 2);
    const GoodsPtr same = equip(2, SMELT_TEST_BLADE, 2);
    const GoodsPtr higher = equip(3, SMELT_TEST_BLADE, 3);
    const GoodsPtr other = equip(4, STAR_BLADE, 0);
    const GoodsPtr lower = equip(5, SMELT_TEST_BLADE, 1);

    EXPECT_TRUE(smelt::pick(target).changed);
    EXPECT_EQ(model().getSmeltTargetModel(), target);
    const struct {
        GoodsPtr goods;
        std::string refusal;
    } refused[] = {{higher, "该装备比熔炼目标装备属性更高"}, {other, "请选择同部位同转生等级装备"}};
    // A refusal leaves the choice as it was, so both items are tried against the same target.
    for (const auto& each : refused) {
        const smelt::PickResult result = smelt::pick(each.goods);
        EXPECT_FALSE(result.changed);
        EXPECT_EQ(result.refusal, each.refusal);
    }
    EXPECT_EQ(model().getSmeltCostModel(), nullptr);

    smelt::pick(same);
    EXPECT_EQ(model().getSmeltCostModel(), same);
    smelt::pick(lower);
    EXPECT_EQ(model().getSmeltCostModel(), lower) << "another item replaces the consumed one";
    smelt::pick(lower);
    EXPECT_EQ(model().getSmeltCostModel(), nullptr) << "touching it again takes it out";
    EXPECT_EQ(model().getSmeltTargetModel(), target);

    smelt::pick(same);
    // The consumed item is chosen again first, so that this touch has both choices to clear.
    smelt::pick(target);
    EXPECT_EQ(model().getSmeltTargetModel(), nullptr) << "touching the target clears both";
    EXPECT_EQ(model().getSmeltCostModel(), nullptr);
}

TEST_F(Smelt, ItemsWithGemsOrAtTheTopLevelAreNotTaken) {
    const GoodsPtr gems = equip(1, SMELT_TEST_BLADE, 0, "baoshi_list { typeid: 1 pos: 1 }");
    const GoodsPtr top = equip(2, SMELT_TEST_BLADE, 5);
    EXPECT_EQ(smelt::pick(gems).refusal, "请先将宝石卸下再放入");
    EXPECT_EQ(smelt::pick(top).refusal, "熔炼等级已满");
    // An empty place is no refusal; it only reports that nothing changed.
    EXPECT_FALSE(smelt::pick(nullptr).changed);
    EXPECT_EQ(model().getSmeltTargetModel(), nullptr);
}

TEST_F(Smelt, TheGridHasFourPlacesALineAndAtLeastFourLines) {
    // 16 items fill the four least lines exactly. The 17th opens a fifth line, which is filled up
    // to 20 places.
    for (int id = 1; id <= 16; ++id) equip(id, SMELT_TEST_BLADE, 0);
    openView();
    EXPECT_EQ(grid().getItemCount(), 16);
    closePanel(events::OPEN_CLOSE_SMELT_VIEW);
    equip(17, SMELT_TEST_BLADE, 0);
    openView();
    EXPECT_EQ(grid().getItemCount(), 20);
}

TEST_F(Smelt, TheViewPreviewsTheNextLevelAndSendsTheSmelt) {
    // The levels 2, 1 and 0 put the items in the grid in the order of their ids, so place and id
    // agree below.
    equip(1, STAR_BLADE, 2);
    equip(2, STAR_BLADE, 1);
    equip(3, SMELT_TEST_BLADE, 0);
    openView();
    // Sorted by level, highest first.
    tapPlace(1);
    // The name is that of level 3, while the price is asked for level 2, the target's own.
    EXPECT_TRUE(shows("英雄·21转星陨战刀"));
    EXPECT_EQ(textOf("price"), "消耗元宝：5000000");
    EXPECT_TRUE(isGreyAt(3)) << "another type is drawn grey";
    EXPECT_FALSE(isGreyAt(2));

    tap("smeltBtn");
    EXPECT_THAT(toasts(), Contains("请先放入熔炼装备和材料"));
    EXPECT_TRUE(requests().empty());

    // The refused touch keeps the target, so the next one still chooses the consumed item.
    tapPlace(3);
    EXPECT_THAT(toasts(), Contains("请选择同部位同转生等级装备"));
    tapPlace(2);
    // Row 3's rate 2000 and row 1's added 300.
    EXPECT_EQ(textOf("chance"), "成功几率：一般");
    tap("smeltBtn");
    EXPECT_EQ(requests(), Texts{"m_equip_ronglian_tos item_id: 1 destroy_item_id: 2"});

    // A count of 0 takes the consumed item out of the bag before the reply comes, in the order in
    // which the server works.
    hold(2, STAR_BLADE, 0);
    deliver<m_equip_ronglian_toc>("succ: true");
    EXPECT_THAT(toasts(), Contains("恭喜您!熔炼成功！"));
    EXPECT_EQ(model().getSmeltCostModel(), nullptr);
    EXPECT_NE(model().getSmeltTargetModel(), nullptr) << "the target stays chosen";
    EXPECT_EQ(textOf("chance"), "成功几率：");
}

TEST_F(Smelt, APriceBeyondTheIngotsIsRedAndStillSent) {
    equip(1, SMELT_TEST_BLADE, 0);
    equip(2, SMELT_TEST_BLADE, 0);
    setIngots(10);
    openView();
    tapPlace(1);
    tapPlace(2);
    // Part 3 is the amount, after the caption and the colon.
    EXPECT_EQ(dynamic_cast<MultiLabel&>(*find("price")).getPart(3).getStyle().color, ui::color::red);
    // The red amount only warns; the request goes out and the payment is left to the server.
    tap("smeltBtn");
    EXPECT_EQ(requests(), Texts{"m_equip_ronglian_tos item_id: 1 destroy_item_id: 2"});
}

TEST_F(Smelt, AtTheTopTheButtonAnswersThatTheLevelIsFull) {
    const GoodsPtr target = equip(1, SMELT_TEST_BLADE, 4);
    equip(2, SMELT_TEST_BLADE, 4);
    openView();
    tapPlace(1);
    tapPlace(2);
    // `pick` refuses an item of level 5, so the level is raised after the choice and the event
    // makes the view read it.
    target->p_goods().ronglian = 5;
    dispatchEvent<events::UPDATE_SMELT_VIEW>();
    EXPECT_TRUE(shows("传说·5转御重战刀"));
    EXPECT_EQ(textOf("price"), "消耗元宝：");
    tap("smeltBtn");
    EXPECT_THAT(toasts(), Contains("熔炼等级已满"));
    EXPECT_TRUE(requests().empty());
}

TEST_F(Smelt, LeavingTheViewClearsTheChoice) {
    equip(1, SMELT_TEST_BLADE, 0);
    openView();
    tapPlace(1);
    ASSERT_NE(model().getSmeltTargetModel(), nullptr);
    // Closing runs the view's onExit, which empties the choice held outside it.
    closePanel(events::OPEN_CLOSE_SMELT_VIEW);
    frame();
    EXPECT_EQ(model().getSmeltTargetModel(), nullptr);
}

}  // namespace

}  // namespace smeltTest
