/*
 * Tests the bag from outside: server replies and events go in, and the model's cells and totals,
 * the panel's nodes, the toasts and the requests sent are compared. The Bag fixture adds helpers
 * that open the panel, find a cell and drag between cells. Time passes through advance and
 * spare-time work through IdleWork's finish, so waits and preparations are stepped by hand.
 * Reading requests() also empties it, so each comparison covers what was sent since the one
 * before.
 */
#include "engine/IdleWork.h"
#include "engine/Sprite.h"
#include "engine/Stage.h"
#include "features/inventory/bag/BagHooks.h"
#include "game/animation/AnimationConstants.h"
#include "game/animation/AnimationManager.h"
#include "game/items/ItemEvents.h"
#include "game/items/WornModel.h"
#include "game/widgets/goods/BagItem.h"
#include "game/widgets/goods/GoodsMarks.h"
#include "proto/item.pb.h"
#include "runtime/state/GameGlobal.h"
#include "support/BagFixture.h"
#include "support/Glyphs.h"
#include "ui/windows/AlertView.h"
#include "ui/windows/PanelOpener.h"

namespace bagTest {

namespace {

using namespace moxproto;
using testing::Contains;
using Ids = std::vector<int64_t>;
constexpr int64_t STONE = 22010001, GEM = 28600001;

class Bag : public BagFixture {
protected:
    // Gives the ids in the order of the cells, beginning with cell 1 at index 0. An empty cell has
    // an entry too, with id 0.
    static Ids firstCells(int count) {
        Ids ids;
        for (int index = 0; index < count; ++index) ids.push_back(bag().getAllBagGoodsByBagPosition().at(index)->id());
        return ids;
    }
    void openBag() {
        openPanel(EventType::OPEN_CLOSE_BAG_VIEW);
        // This read also takes the opening's own request off the record, so that tests can compare
        // later requests exactly.
        EXPECT_THAT(requests(), Contains("m_goods_inbag_list_tos bagid: 1"));
    }
    static Node& cell(int position) {
        return *dynamic_cast<BagGridView&>(*find("tableView")).getCellByIndex(position)->getChildByName("item");
    }
    static void drag(int from, int to) {
        Stage& stage = Stage::getInstance();
        const Vec2 end = cell(to).convertToWorldSpace(cell(to).getCenter());
        stage.touchDown(cell(from).convertToWorldSpace(cell(from).getCenter()));
        // The finger rests before it moves, because an item is dragged only after being held.
        advance(0.3);
        stage.touchMove(end);
        stage.touchUp(end);
    }
};

TEST_F(Bag, ATotalTakenBeforeAnyStockFollowsEveryChange) {
    const GoodsPtr total = bag().getKindOfGoodsModelByTypeid(STONE);
    // A type that was never held still gives one entry, a placeholder that the first stack will
    // take over.
    const GoodsPtr placeholder = bag().getBagGoodsByTypeid(STONE).at(0);
    Ids seen;
    total->recordChanged.connect(*this, [&](const GoodsRecord& now, const auto&, bool) { seen.push_back(now.num); });

    EXPECT_EQ(hold(1, STONE, 5), placeholder);
    hold(2, STONE, 4);
    hold(1, STONE, 3);
    // Goods 2 change their type from STONE to GEM, so their 4 must leave the stone total.
    hold(2, GEM, 4);
    hold(1, STONE, 0);
    // After each step: 5, then 5 + 4 = 9, then 3 + 4 = 7, then 3 once goods 2 are gems, then 0.
    EXPECT_EQ(seen, (Ids{5, 9, 7, 3, 0}));
    EXPECT_EQ(bag().getAllGoodsBy410(GEM), 4);
    // Once the stock has come and gone, the list is empty and no placeholder stands in it.
    EXPECT_TRUE(bag().getBagGoodsByTypeid(STONE).empty());
}

// Panels and tips ask the totals and placeholders of every type that they show, held or not. Those that nobody
// follows and that count nothing go in time, so that hours of play over every item keep a few; the ones followed,
// listened to or counting something stay the same objects and go on counting.
TEST_F(Bag, TotalsAndPlaceholdersThatNobodyFollowsAreNotKeptForEveryTypeAsked) {
    const GoodsPtr heldTotal = bag().getKindOfGoodsModelByTypeid(STONE);
    const GoodsPtr placeholder = bag().getBagGoodsByTypeid(STONE).at(0);
    int heard = 0;
    // The pointer is not kept here, so the listener alone has to keep this total alive.
    bag().getKindOfGoodsModelByTypeid(GEM)->recordChanged.connect(*this, [&heard](auto&&...) { ++heard; });
    constexpr int64_t COUNTED = 22010002;
    // Stock comes, goes and comes back without anyone following the type; only its count of 3 can
    // keep the total.
    hold(1, COUNTED, 2);
    hold(1, COUNTED, 0);
    hold(2, COUNTED, 3);

    // The two calls in the loop use separate ranges of types, so 2000 totals and 2000 placeholders
    // are asked for, ten times the bound checked below.
    constexpr int64_t TYPES = 2'000;
    for (int64_t type = 1; type <= TYPES; ++type) {
        EXPECT_EQ(bag().getKindOfGoodsModelByTypeid(30'000'000 + type)->num(), 0);
        EXPECT_EQ(bag().getBagGoodsByTypeid(31'000'000 + type).size(), 1U);
    }
    EXPECT_LT(bag().totalsKept(), 200U);
    EXPECT_LT(bag().placeholdersKept(), 200U);

    EXPECT_EQ(bag().getKindOfGoodsModelByTypeid(STONE), heldTotal);
    EXPECT_EQ(bag().getAllGoodsBy410(COUNTED), 3);
    EXPECT_EQ(hold(3, STONE, 5), placeholder) << "the placeholder held became the first stack";
    EXPECT_EQ(heldTotal->num(), 5);
    hold(4, GEM, 2);
    EXPECT_EQ(heard, 1) << "the total listened to was kept";
}

TEST_F(Bag, CellsStayRightThroughMovesSwapsAndStaleGoods) {
    hold(1, STONE);
    hold(2, GEM);
    deliver<m_goods_swap_toc>("succ: true " + goods(1, STONE, 1, 2, "", "goods1") + goods(2, GEM, 1, 1, "", "goods2"));
    EXPECT_EQ(firstCells(3), (Ids{2, 1, 0}));
    // With goods2 left out this is a plain move: goods 2 go from cell 1 to cell 3, and cell 1 is
    // left empty.
    deliver<m_goods_swap_toc>("succ: true " + goods(2, GEM, 1, 3, "", "goods1"));
    EXPECT_EQ(firstCells(3), (Ids{0, 1, 2}));

    deliver<m_goods_inbag_list_toc>("bagid: 6");
    // Goods 1 are not named and leave, goods 7 take their cell 2, and goods 2 stay in cell 3.
    // Goods 8 name cell 999, which lies outside the bag, so the count below is 2.
    deliver<m_goods_inbag_list_toc>("bagid: 1 " + goods(7, GEM, 1, 2) + goods(2, GEM, 1, 3) + goods(8, GEM, 1, 999));
    EXPECT_EQ(firstCells(3), (Ids{0, 7, 2}));
    EXPECT_EQ(bag().getAllBagGoodsNum(), 2);
}

TEST_F(Bag, ATidyLeavesNothingOfAJoinedStack) {
    hold(1, STONE, 2);
    hold(2, STONE, 3);
    hold(9, GEM);
    // Stack 2 was joined into stack 1 and the reply does not name it. Were it kept, the total
    // would be 5 + 3 = 8 and not 5.
    deliver<m_goods_tidy_toc>("bagid: 1 " + goods(1, STONE, 5, 1) + goods(9, GEM, 1, 2));
    EXPECT_EQ(bag().getAllGoodsBy410(STONE), 5);
    EXPECT_EQ(firstCells(9), (Ids{1, 9, 0, 0, 0, 0, 0, 0, 0}));
    EXPECT_THAT(toasts(), Contains("位置整理成功"));
}

TEST_F(Bag, ABurstOfChangesIsToldOnce) {
    int told = 0;
    listen<EventType::BAG_GOODS_CHANGE>(this, [&] { ++told; });
    // The changes come at 0, 0.1, 0.2 and 0.3 seconds, and the loop ends at 0.4, just before the
    // event is due at 0.5.
    for (int id = 1; id <= 4; ++id) {
        hold(id, STONE);
        advance(0.1);
    }
    EXPECT_EQ(told, 0);
    advance(0.2);
    // At 0.6 seconds the first burst has been told, so this change starts a second one, told half
    // a second later.
    hold(5, STONE);
    EXPECT_EQ(told, 1);
    advance(0.6);
    EXPECT_EQ(told, 2);
}

TEST_F(Bag, OnlyWhatWasGainedFliesToTheButton) {
    hold(2, STONE, 5);
    advance(2);
    BagHooks::getInstance().funcButtonPosition = [](const std::string&) { return Vec2{900, 50}; };
    // Goods 1 gain 2 and goods 3 gain 5, while goods 2 fall from 5 to 4, so two flights are
    // expected and not three.
    deliver<m_goods_update_toc>(goods(1, GEM, 2, 1) + goods(2, STONE, 4, 2) + goods(3, GEM, 5, 3));
    EXPECT_TRUE(find("gainedGoods", 2) && !find("gainedGoods", 3));
    // The flights do not end together: after 2.2 seconds one is still on its way, and 0.2 seconds
    // later none is.
    advance(2.2);
    EXPECT_TRUE(find("gainedGoods") && !find("gainedGoods", 2));
    advance(0.2);
    EXPECT_FALSE(find("gainedGoods"));
}

TEST_F(Bag, AGainedItemFliesUnderAnOpenAlert) {
    BagHooks::getInstance().funcButtonPosition = [](const std::string&) { return Vec2{900, 50}; };
    // The alert is up before the goods arrive, so a flight simply put on top of what is there
    // would cover it.
    const Node& alert = ui::createAlertView({.desc = "确定要离开吗？", .btns = {{"确定"}}});
    deliver<m_goods_update_toc>(goods(1, GEM, 2, 1));
    advance(0.6);
    const Node* flight = find("gainedGoods");
    ASSERT_NE(flight, nullptr);
    EXPECT_TRUE(alert.isDrawnOver(*flight));
    EXPECT_FALSE(flight->isDrawnOver(alert));
}

TEST_F(Bag, DiscardingAsksFirstAndKeepsToItsGoods) {
    // The tag in the name has to appear as text in the alert, and is_suit puts 【神】 before the
    // name.
    dispatchEvent<EventType::REQUEST_DELETE>(hold(1, STONE, 1, "name: '<b>石' is_suit: true"));
    EXPECT_TRUE(shows("您将要丢弃(【神】<b>石)？"));
    // While the alert is open its goods leave and others of the same type arrive. The confirmation
    // must still name id 1.
    hold(1, STONE, 0);
    hold(2, STONE);
    tap("confirm");
    EXPECT_EQ(requests(), Texts{"m_goods_destroy_tos id: 1"});

    // The id in the reply decides what is removed, not the id that was asked for.
    deliver<m_goods_destroy_toc>("succ: true id: 2");
    EXPECT_EQ(bag().getAllBagGoodsNum(), 0);
}

TEST_F(Bag, OpeningItAgainClosesItAndOneMapHasNone) {
    openBag();
    EXPECT_TRUE(bag().isBagViewOpened());
    openPanel(EventType::OPEN_CLOSE_BAG_VIEW);
    EXPECT_FALSE(bag().isBagViewOpened());
    // On this map the panel's gate refuses, so the request opens nothing.
    gameGlobal().map.mapId = 12005;
    openPanel(EventType::OPEN_CLOSE_BAG_VIEW);
    EXPECT_EQ(panels(), Texts{});
}

TEST_F(Bag, TheBackKeyClosesAnItemsTipAndThenTheBag) {
    hold(1, STONE);
    openBag();
    tap(cell(1));
    ASSERT_TRUE(find("mainTip"));
    // The first press may close only the tip; the second, below, reaches the bag.
    Stage::getInstance().pressKey(Key::Back);
    frame();
    EXPECT_FALSE(find("mainTip"));
    EXPECT_TRUE(bag().isBagViewOpened());
    EXPECT_FALSE(shows("你确定要退出游戏吗"));
    Stage::getInstance().pressKey(Key::Back);
    frame();
    EXPECT_FALSE(bag().isBagViewOpened());
}

TEST_F(Bag, AHeldItemIsDraggedToAnOpenedCell) {
    hold(1, STONE);
    openBag();
    // Neither a drop on the item's own cell nor one on cell 36, which is still locked, may send a
    // request.
    drag(1, 1);
    drag(1, 36);
    EXPECT_EQ(requests(), Texts{});
    drag(1, 23);
    EXPECT_EQ(requests(), Texts{"m_goods_swap_tos id1: 1 position2: 23 bagid2: 1"});

    // On this tab the same gesture sends nothing, although cell 2 is open.
    tap("道 具");
    drag(1, 2);
    EXPECT_EQ(requests(), Texts{});
}

TEST_F(Bag, ALockedCellGlowsAndOffersItsOpening) {
    openBag();
    hold(1, ItemId::BAG_EXTENSION, 2);
    // Opening cell 38 takes 3 extensions, so 35 cells are open. The 2 held reach cells 36 and 37,
    // which is why 37 glows and 38 does not.
    EXPECT_TRUE(cell(37).findByName("open_grid"));
    EXPECT_FALSE(cell(38).findByName("open_grid"));

    tap(cell(38));
    const OpenGridCost cost = bag().getOpenGridCost(3);
    EXPECT_TRUE(shows(fmt::format("将消耗3背包扩展格或者花费{}钻石", cost.gold)));
    tap("confirm");
    EXPECT_EQ(requests(), Texts{"m_item_extend_bag_tos extend_num: 3"});

    deliver<m_item_extend_bag_toc>("grid_number: 61");
    EXPECT_FALSE(cell(37).findByName("open_grid"));
    EXPECT_EQ(dynamic_cast<BagGridView&>(*find("tableView")).getItemCount(), 120);
}

TEST_F(Bag, AnArrowMarksWhatBeatsTheWornItem) {
    // All three types are of one kind. Type 2 beats type 1 by 20 to 10, and type 3 differs from
    // type 2 only in its category_limit.
    config::substitute(gameconfig::itemVO,
                       "typeid,kind,category_limit,combatPower\n1,101,0,10\n2,101,0,20\n3,101,2,20\n");
    hold(1, 2);
    hold(2, 3);
    hold(3, 2, 1, "current_endurance: 0");
    openBag();
    EXPECT_FALSE(find("upImg"));

    WornModel::getInstance().putOn(makeRecord({.id = 50, .typeid_ = 1, .loadposition = 101}));
    EXPECT_TRUE(cell(1).findByName("upImg"));
    // There must be just one arrow: cell 2 has the power but another category_limit, and cell 3
    // has no endurance left.
    EXPECT_FALSE(find("upImg", 2));
    EXPECT_TRUE(cell(3).findByName("current_enduranceImg"));
}

TEST_F(Bag, ACellIsRebuiltOnlyForAListThatChangesItsGoods) {
    const std::string locked = goods(1, STONE, 5, 1, "bind: true");
    deliver<m_goods_inbag_list_toc>("bagid: 1 " + locked);
    openBag();
    // The bind mark is made again with the cell.
    const auto lock = [] {
        return Handle<Node>(cell(1).findNode([](Node& node) {
            const auto* sprite = dynamic_cast<Sprite*>(&node);
            return sprite && sprite->getPicture() == "#common/lock.png";
        }));
    };
    const Handle<Node> shown = lock();
    ASSERT_TRUE(shown);

    // The same list again must keep the very same node, not an equal one made anew.
    deliver<m_goods_inbag_list_toc>("bagid: 1 " + locked);
    EXPECT_EQ(lock().get(), shown.get());
    // Nothing in the record differs here; the notice alone has to rebuild the cell.
    bag().getAllBagGoodsByBagPosition().at(0)->notifyChanged();
    EXPECT_NE(lock().get(), shown.get());

    const Handle<Node> redrawn = lock();
    deliver<m_goods_inbag_list_toc>("bagid: 1 " + goods(1, STONE, 6, 1, "bind: true"));
    EXPECT_TRUE(lock() && lock().get() != redrawn.get());
    // Only the bind flag is gone from the record, and the rebuilt cell has to drop its mark.
    deliver<m_goods_inbag_list_toc>("bagid: 1 " + goods(1, STONE, 6, 1));
    EXPECT_FALSE(lock());
}

TEST_F(Bag, ItsTitleTabsButtonsAndCountsAreRasterisedAheadFromTheWorldsEntry) {
    // The stack is there before the world is entered, so that its count of 5 is among the texts
    // prepared.
    hold(1, STONE, 5);
    dispatchEvent<EventType::GAME_ENTER>();
    // Runs the waiting idle work to its end at once, in place of the spare time between frames.
    IdleWork::getInstance().finish();
    openBag();
    EXPECT_THAT(textsNotRasterised(*PanelRegistry::find("BagView")->getNode(),
                                   {"背 包", "全 部", "装 备", "道 具", "整 理", "仓 库", "回 收", "兑 换", "5"}),
                testing::IsEmpty());
}

TEST_F(Bag, ItsCellsGlowsAreReadInSpareTimeFromTheWorldsEntry) {
    const auto read = [] {
        return AnimationManager::isDescriptorRead(AnimationManager::TYPE_EFFECT, "itemsColor") &&
               AnimationManager::isDescriptorRead(AnimationManager::TYPE_EFFECT, "itemsColor2");
    };
    dispatchEvent<EventType::GAME_ENTER>();
    EXPECT_FALSE(read()) << "not in the entry's own frame";
    IdleWork::getInstance().finish();
    EXPECT_TRUE(read());
}

TEST_F(Bag, TheDiamondsAreBrokenDownWhilePressed) {
    openBag();
    ASSERT_TRUE(find("goldLabel"));
    const Rect diamonds = find("goldLabel")->getWorldBox();
    Stage::getInstance().touchDown(diamonds.center());
    EXPECT_TRUE(shows("福利钻石："));
    Stage::getInstance().touchUp(diamonds.center());
    // The breakdown lasts only as long as the touch does.
    EXPECT_FALSE(shows("福利钻石："));
}

TEST_F(Bag, TheWarehouseIsFarAwayWithoutAMonthCard) {
    openBag();
    tap("仓 库");
    EXPECT_TRUE(shows("是否返回主城使用仓库？"));
    EXPECT_TRUE(shows("购买月卡"));
}

TEST_F(Bag, ALongCountOfABoundItemEndsShortOfItsLock) {
    // A count of five digits or more reached into the lock in the other bottom corner; the largest that a cell shows
    // is that of the widest stack a record holds.
    const struct {
        int count;
        // The largest count is cut to whole units of 10,000: 2147483647 becomes 214748万, with the
        // remainder dropped.
        const char* shown;
    } cases[] = {{10'000, "10000"}, {99'999, "99999"}, {999'999, "999999"}, {2'147'483'647, "214748万"}};
    int id = 0;
    for (const auto& each : cases) hold(++id, STONE, each.count, "bind: true");
    // The same count as in the second case but not bound, to show that a count shrinks only on
    // account of a lock.
    hold(++id, STONE, 99'999);
    openBag();
    // The goods fill the cells in the order they were added, so position 1 belongs to cases[0] and
    // the last position to the unbound stack.
    for (int position = 1; position <= id; ++position) {
        Node* count = cell(position).findByName(GoodsItem::COUNT_TAG);
        ASSERT_TRUE(count) << position;
        const Rect digits = count->getWorldBox();
        EXPECT_LE(digits.right(), cell(position).getWorldBox().right()) << position;
        if (position == id) {
            EXPECT_FALSE(cell(position).findByName(GoodsMarks::LOCK_TAG));
            EXPECT_FLOAT_EQ(count->getScale(), 1) << "without a lock a count keeps its size";
            continue;
        }
        EXPECT_EQ(texts(*count), Texts{cases[position - 1].shown});
        const Node* lock = cell(position).findByName(GoodsMarks::LOCK_TAG);
        ASSERT_TRUE(lock) << position;
        // The lock sits to the left of the digits, so the gap runs from its right edge to their
        // left edge and must be at least 2.
        EXPECT_GE(digits.x - lock->getWorldBox().right(), 2) << cases[position - 1].shown;
    }
}

}  // namespace

}  // namespace bagTest
