/*
 * Checks the gem tab at three depths. The rule tests call `oneKeyPlan` directly; the `SlotGems`
 * tests drive the page while the test itself plays the server, delivering replies and reading the
 * requests that were sent; the `SlotGemsInWorld` tests run against the local server and look at
 * its bag and role figures. In the page tests a position is chosen first, then a gem or a hole,
 * since the inlay works on the chosen position.
 */
#include "devserver/domains/Bag.h"
#include "engine/Texture.h"
#include "features/forge/ForgeEvents.h"
#include "features/forge/slotGems/SlotGemRules.h"
#include "game/items/SuitModel.h"
#include "game/role/RoleModel.h"
#include "proto/equip_slot_stone.pb.h"
#include "proto/equip_slot_stone.send.h"
#include "proto/role.pb.h"
#include "runtime/events/Dispatcher.h"
#include "support/BagFixture.h"
#include "support/ListTaps.h"
#include "support/PicturesAhead.h"
#include "support/RoleFigures.h"
#include "support/WorldTest.h"
#include "tables/itemVO.h"

namespace slotGemsTest {

using namespace moxproto;

namespace {

// Types with the level left at 0: `DEFENSE + 3` is 28610403, a level 3 gem of kind 104.
constexpr int64_t ATTACK_1 = 28610100, ATTACK_2 = 28610200, DEFENSE = 28610400;

/// A role of level 300 at the forge's gem tab, rebirth tier 0 and super VIP 3: hole 2 of every position is open.
class SlotGems : public WithListTaps<BagFixture> {
protected:
    void SetUp() override {
        WithListTaps::SetUp();
        enterGame();
        standAs({.grade = 0, .superVip = 3, .category = 1});
        // The weapon starts with a level 3 defence gem in hole 2. Tests that need other gems, or
        // none, deliver their own record over it.
        deliver<m_equip_slot_stone_info_toc>("stone_list { slot: 101 list { key: 2 val: 28610403 } }");
    }

    void standAs(const SlotGemRules::RoleStanding& role) {
        // A member left out of `role` becomes tier 0, super VIP 0 or category 1, not what an
        // earlier call set.
        RoleModel::getInstance().setModel([&](p_role_detail& detail) {
            detail.mutable_attr()->set_level(300);
            detail.mutable_attr()->set_grade(static_cast<int32_t>(role.grade));
            detail.mutable_attr()->set_super_vip_level(static_cast<int32_t>(role.superVip));
            detail.mutable_attr()->set_category(role.category);
        });
    }

    void openGemTab() {
        openPanel(EventType::OPEN_CLOSE_FORGE_VIEW, {.index = FORGE_TAB_GEM});
        // Reading the requests empties their list, so what the opening itself sends does not turn
        // up in a test's later checks.
        requests();
    }

    static gameconfig::cfg_slot_stoneRow weapon() { return *gameconfig::cfg_slot_stone().find(101); }
};

// The page draws the positions' pictures and the gems' icons, loose pictures that no atlas holds: an opener of the gem
// tab, on a screen that has been up a while and shows all its own pictures, has them decoded ahead, and the frames that
// show the page decode none themselves nor leave one out.
TEST_F(SlotGems, AnOpenerOfTheGemTabHasThePositionsAndTheGemsPicturesDecodedAhead) {
    // Another type than the weapon's gem, so the count below also covers an icon that the bag's
    // list needs.
    constexpr int64_t ATTACK_LEVEL_1 = 28610101;
    hold(1, ATTACK_LEVEL_1);
    drawScreenWhole();
    offerFromAnOpener(EventType::OPEN_CLOSE_FORGE_VIEW, {.index = FORGE_TAB_GEM});
    EXPECT_TRUE(decodedAhead("icon/equip/101.png")) << "a position's";
    EXPECT_TRUE(decodedAhead(GoodsModel::getImgPathByTypeid(28610403))) << "the weapon's gem";
    // Only the growth from here on is checked, so pictures decoded by earlier frames do not
    // matter.
    const uint64_t readBefore = Texture::getDecodedWhereDrawn();
    openGemTab();
    ASSERT_TRUE(framesUntil([] { return find("oneKey") && find("oneKey")->isShown(); }));
    EXPECT_EQ(Texture::getDecodedWhereDrawn() - readBefore, 0u) << "the bag's gem among them";
    EXPECT_EQ(Stage::getInstance().getPicturesLeftOut(), 0);
}

// Tier 0 misses the tier 5 of hole 1, and super VIP 3 falls short of the 4 and 5 of holes 3 and 4.
// Hole 2 shows its gem where the others show a condition.
TEST_F(SlotGems, ClosedHolesNameWhatOpensThem) {
    openGemTab();
    tapCell("slots", 1);
    EXPECT_EQ(textOf("hole1"), "转生5转开启");
    EXPECT_EQ(textOf("hole2"), "3级防御宝石");
    EXPECT_EQ(textOf("hole3"), "至尊4开启");
    EXPECT_EQ(textOf("hole4"), "至尊5开启");
    EXPECT_TRUE(shows("防御："));
}

TEST_F(SlotGems, TheNamesOfTheGemsUnderTheHolesStandApart) {
    constexpr float LEAST_GAP = 8;
    // Level 10 makes each name one digit longer than levels 1 to 9 do. Holes 1, 3 and 4 are closed
    // to this role, yet the gems in them must show their names.
    deliver<m_equip_slot_stone_info_toc>(
        "stone_list { slot: 101 list { key: 1 val: 28610110 } list { key: 2 val: 28610410 } "
        "list { key: 3 val: 28610510 } list { key: 4 val: 28610610 } }");
    openGemTab();
    tapCell("slots", 1);
    std::vector<Rect> names;
    for (int hole = 1; hole <= SuitModel::STONE_HOLES; ++hole) {
        const Node* cell = find("hole" + std::to_string(hole));
        ASSERT_TRUE(cell);
        const Node* name = cell->getChildByName("name");
        ASSERT_TRUE(name && name->isShown());
        names.push_back(name->getWorldBox());
    }
    EXPECT_TRUE(shows("10级攻击宝石"));
    // Four names in hole order give three gaps between neighbours.
    for (size_t left = 0; left + 1 < names.size(); ++left)
        EXPECT_GE(names[left + 1].x - names[left].right(), LEAST_GAP)
            << "between holes " << left + 1 << " and " << left + 2;
}

TEST_F(SlotGems, TheGemsSumStandsInTwoColumnsThatHalveTheList) {
    deliver<m_equip_slot_stone_info_toc>(
        "stone_list { slot: 101 list { key: 1 val: 28610103 } list { key: 2 val: 28610402 } }");
    openGemTab();
    tapCell("slots", 1);
    const Node* list = find("attrs");
    ASSERT_TRUE(list);
    // The attack gem gives 攻击, 仙力 and 巫力, the defence gem 防御: two lines of two.
    const Node* firstLeft = find("攻击：");
    const Node* firstRight = find("仙力：");
    const Node* secondLeft = find("巫力：");
    const Node* secondRight = find("防御：");
    ASSERT_TRUE(firstLeft && firstRight && secondLeft && secondRight);
    // Taken from the world box, so that it can be compared with the labels' world boxes whatever
    // nodes they hang under.
    const float half = list->getWorldBox().x + list->getWorldBox().width / 2;
    EXPECT_LT(firstLeft->getWorldBox().right(), half);
    EXPECT_GE(firstRight->getWorldBox().x, half - 1) << "the right column begins at the middle of the list";
    EXPECT_FLOAT_EQ(secondLeft->getWorldBox().x, firstLeft->getWorldBox().x);
    EXPECT_FLOAT_EQ(secondRight->getWorldBox().x, firstRight->getWorldBox().x);
}

TEST_F(SlotGems, OneKeyInlayFollowsTheClassOrderAndReplacesWeakerGems) {
    // Tier 5 and super VIP 5 meet the conditions that the weapon's closed holes name; class 2 puts
    // kind 102 first.
    const SlotGemRules::RoleStanding open{.grade = 5, .superVip = 5, .category = 2};
    struct Case {
        const char* name;
        SuitModel::Stones stones;
        std::vector<int64_t> bag;
        std::map<int, int64_t> expected;  ///< hole to the type put there
    };
    // In the first case the level 5 gem of kind 101 stays in the bag, as class 2 fills with kind
    // 102. In the second, hole 1 stays empty although it is open, because the position already has
    // a defence gem; hole 2 goes from level 3 straight to 7. The last case leaves hole 2 empty for
    // the same reason.
    const Case cases[] = {
        {"class attack first, one hole a kind",
         {},
         {ATTACK_1 + 5, ATTACK_2 + 1, DEFENSE + 1},
         {{1, ATTACK_2 + 1}, {2, DEFENSE + 1}}},
        {"the strongest of a kind replaces a weaker one in place",
         {{2, DEFENSE + 3}},
         {DEFENSE + 5, DEFENSE + 7},
         {{2, DEFENSE + 7}}},
        {"of equal levels the first stays", {}, {DEFENSE + 4, DEFENSE + 4}, {{1, DEFENSE + 4}}},
        {"a weaker gem leaves the hole alone", {{1, DEFENSE + 5}}, {DEFENSE + 2}, {}},
    };
    for (const Case& each : cases) {
        GoodsList bag;
        int64_t id = 1;
        for (int64_t typeId : each.bag) {
            auto goods = GoodsModel::create(typeId, 1);
            // Separate ids, so that two gems of one type are still two pieces.
            goods->setGoodsId(id++);
            bag.push_back(goods);
        }
        // Reduced to type numbers, since the plan holds shared models that could not be compared
        // with a table of expected values.
        std::map<int, int64_t> got;
        for (const auto& [hole, gem] : SlotGemRules::oneKeyPlan(weapon(), each.stones, bag, open))
            got[hole] = gem->typeId();
        EXPECT_EQ(got, each.expected) << each.name;
    }
}

TEST_F(SlotGems, InlaysOneGemIntoTheFirstOpenEmptyHoleOrSaysWhy) {
    // An empty record clears the gem from `SetUp`. Hole 1 comes first but asks for tier 5, so hole
    // 2 is the first one that is both open and empty.
    deliver<m_equip_slot_stone_info_toc>("");
    hold(1, DEFENSE + 2);
    openGemTab();
    tapCell("gems", 1);
    EXPECT_EQ(lastToast(), "请先从装备中选择想要镶嵌的装备部位！");
    tapCell("slots", 1);
    tapCell("gems", 1);
    tap("镶嵌");
    EXPECT_EQ(requests(), Texts{"m_equip_slot_stone_load_tos slot: 101 goods_id: 1 hole: 2"});

    // The test plays the server: its reply fills the one hole open to this role, so the next gem
    // has nowhere to go and must end in a toast without a request.
    deliver<m_equip_slot_stone_load_toc>("data { slot: 101 list { key: 2 val: 28610402 } }");
    EXPECT_EQ(textOf("hole2"), "2级防御宝石");
    hold(2, DEFENSE + 3);
    tapCell("gems", 1);
    tap("镶嵌");
    EXPECT_EQ(lastToast(), "孔位不足，不可以镶嵌！");
    EXPECT_TRUE(requests().empty());

    tap("hole2");
    tap("卸下");
    EXPECT_EQ(requests(), Texts{"m_equip_slot_stone_unload_tos slot: 101 hole: 2"});
}

TEST_F(SlotGems, AGemsTipLeftOpenByTheClosedForgeOnlyClosesWhenTapped) {
    hold(1, DEFENSE + 2);
    openGemTab();
    tapCell("slots", 1);
    tapCell("gems", 1);
    closePanel(EventType::OPEN_CLOSE_FORGE_VIEW);
    // Lets the closing take effect before the tip's button is tapped.
    frame();
    tap("镶嵌");
    frame();
    EXPECT_FALSE(shows("镶嵌"));
    EXPECT_TRUE(requests().empty());
}

TEST_F(SlotGems, TheChosenPositionsCardMarksTheGemsItHoldsAfterEachChange) {
    openGemTab();
    tapCell("slots", 1);
    // Looks the mark up afresh at each call, so that no node is kept across a redraw. A missing
    // mark counts as not shown.
    const auto marked = [](int hole) {
        const Node* mark = find("bigSlot")->getChildByName("mark" + std::to_string(hole));
        return mark && mark->isShown();
    };
    EXPECT_TRUE(marked(2));
    // A reply stands for the whole position, not for a change to it: without a list, all its holes
    // are empty.
    deliver<m_equip_slot_stone_unload_toc>("data { slot: 101 }");
    EXPECT_FALSE(marked(2)) << "a gem taken out leaves the card";
    deliver<m_equip_slot_stone_load_toc>("data { slot: 101 list { key: 1 val: 28610102 } }");
    EXPECT_TRUE(marked(1)) << "a gem put in shows on the card";
}

TEST_F(SlotGems, OneKeyInlayFillsTheOpenHolesAndReplacesWeakerGems) {
    standAs({.grade = 5, .superVip = 5, .category = 1});
    hold(1, ATTACK_1 + 4);
    hold(2, DEFENSE + 7);
    // Kind 102 is not in the order of class 1, so this gem stays in the bag although holes 3 and 4
    // are free.
    hold(3, ATTACK_2 + 1);
    openGemTab();
    tapCell("slots", 1);
    tap("一键镶嵌");
    EXPECT_EQ(requests(), (Texts{"m_equip_slot_stone_load_tos slot: 101 goods_id: 1 hole: 1",
                                 "m_equip_slot_stone_load_tos slot: 101 goods_id: 2 hole: 2"}))
        << "the class's attack gem first; the defence gem replaces the weaker one in hole 2";
}

// Each step removes one obstacle and meets the next: no position chosen, no open hole, no gem to
// inlay. The bag is still without a gem in the last step, so its toast also shows that the check
// for space comes before the one for gems.
TEST_F(SlotGems, OneKeyInlayRefusals) {
    openGemTab();
    tap("一键镶嵌");
    EXPECT_EQ(lastToast(), "请先从装备中选择想要镶嵌的装备部位！");
    tapCell("slots", 1);
    // Super VIP 0 closes hole 2 as well, the only hole that super VIP 3 had open.
    standAs({.grade = 0, .superVip = 0});
    tap("一键镶嵌");
    EXPECT_EQ(lastToast(), "孔位未开启");
    standAs({.grade = 0, .superVip = 3});
    tap("一键镶嵌");
    EXPECT_EQ(lastToast(), "当前没有可镶嵌的宝石");
    bag().setBagGrid(1);
    tap("一键镶嵌");
    EXPECT_EQ(lastToast(), "背包空间不足");
    EXPECT_TRUE(requests().empty());
}

/// On the local server, the veteran's weapon holds a third-level attack gem in hole 1.
class SlotGemsInWorld : public WithListTaps<WorldTest> {};

// Takes the gem out of hole 1 and then inlays one again, comparing the server's figures before and
// after each step. The loss must match the item row's attack exactly.
TEST_F(SlotGemsInWorld, AGemTakenOutAndInlaidTakesAndGivesTheRoleItsAttributes) {
    constexpr int64_t VETERAN_ATTACK_GEM = 28610103;
    openPanel(EventType::OPEN_CLOSE_FORGE_VIEW, {.index = FORGE_TAB_GEM});
    settle();
    tapCell("slots", 1);
    const RoleFigures before = RoleFigures::ofServer(player());
    tap("hole1");
    tap("卸下");
    settle();
    const RoleFigures taken = RoleFigures::ofServer(player()) - before;
    EXPECT_EQ(taken.attack, -gameconfig::itemVO().at(VETERAN_ATTACK_GEM).attack());
    EXPECT_LT(taken.power, 0);
    expectToldAndShown(player());

    // A new starting point, so that the gain is measured from the empty hole. The test does not
    // fix which gem is first in the bag's list, so it asks only for a rise.
    const RoleFigures emptied = RoleFigures::ofServer(player());
    tapCell("gems", 1);
    tap("镶嵌");
    settle();
    const RoleFigures given = RoleFigures::ofServer(player()) - emptied;
    EXPECT_GT(given.attack, 0);
    EXPECT_GT(given.power, 0);
    expectToldAndShown(player());
}

/// Whether the bag holds a gem of the type, and whether it is bound.
std::optional<bool> boundInBag(devserver::Player& player, int64_t typeId) {
    // The first piece of the type decides, so the tests use types of which the bag holds one sort,
    // bound or free.
    for (const auto& goods : devserver::Bag::container(player).goods())
        if (goods.typeid_() == typeId) return goods.bind();
    // None is not equal to false, so a gem that did not come back fails the checks below instead
    // of passing as a free one.
    return std::nullopt;
}

// The holes keep only the gem's type: a bound gem, inlaid and taken out again, or put back by a gem that takes its
// hole, once came back free to trade.
TEST_F(SlotGemsInWorld, AGemComesBackFromItsHoleAsBoundAsItWent) {
    constexpr int64_t WEAPON = 101, VETERAN_ATTACK_GEM = 28610103, BOUND_GEM = 28610105, FREE_GEM = 28610106;
    ASSERT_TRUE(domain<devserver::Bag>().add(player(), BOUND_GEM, 1, true));
    ASSERT_TRUE(domain<devserver::Bag>().add(player(), FREE_GEM, 1, false));
    // Asked again before each load, since a gem that returns from a hole may have another id. It
    // gives 0 when the bag has no such gem.
    const auto idOf = [this](int64_t typeId) {
        for (const auto& goods : devserver::Bag::container(player()).goods())
            if (goods.typeid_() == typeId) return goods.id();
        return int64_t{0};
    };
    settle();
    // Hole 1 already holds the veteran's gem, so this load is a swap too: the old gem must come
    // back free although the one going in is bound.
    send::m_equip_slot_stone_load_tos(WEAPON, idOf(BOUND_GEM), 1);
    settle();
    EXPECT_EQ(boundInBag(player(), VETERAN_ATTACK_GEM), false) << "the gem that was there";
    send::m_equip_slot_stone_unload_tos(WEAPON, 1);
    settle();
    EXPECT_EQ(boundInBag(player(), BOUND_GEM), true) << "taken out";

    send::m_equip_slot_stone_load_tos(WEAPON, idOf(BOUND_GEM), 1);
    settle();
    // The hole's mark is read for the gem going out and then overwritten for the one going in.
    // Overwriting it first would bring the bound gem back free.
    send::m_equip_slot_stone_load_tos(WEAPON, idOf(FREE_GEM), 1);
    settle();
    EXPECT_EQ(boundInBag(player(), BOUND_GEM), true) << "put back by another gem";
    send::m_equip_slot_stone_unload_tos(WEAPON, 1);
    settle();
    EXPECT_EQ(boundInBag(player(), FREE_GEM), false) << "a free gem stays free in the hole that a bound one left";
}

}  // namespace

}  // namespace slotGemsTest
