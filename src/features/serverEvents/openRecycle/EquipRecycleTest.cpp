/*
 * Drives the recycle panels against the local server and checks what the player sees, what is sent
 * and what the bag and purse hold afterwards. The fixture's rows come from the design tables, so
 * the tests follow the data instead of fixed ids. Most tests open a panel, tap, let client and
 * server settle and then read the screen and the request log. Reading the log also empties it,
 * which the checks that nothing was sent rely on.
 */
#include "devserver/domains/Bag.h"
#include "features/serverEvents/openRecycle/EquipRecycleLongTimeView.h"
#include "features/serverEvents/openRecycle/EquipRecycleViews.h"
#include "features/serverEvents/openRecycle/OpenRecycleController.h"
#include "features/serverEvents/openRecycle/OpenRecyclePages.h"
#include "game/items/BagModel.h"
#include "game/items/ItemEvents.h"
#include "game/role/RoleModel.h"
#include "proto/open_recycle.pb.h"
#include "runtime/screen/LayerManager.h"
#include "support/RoleStates.h"
#include "support/WorldTest.h"
#include "tables/open_recycle_forever.h"
#include "tables/open_recycle_single.h"
#include "tables/open_recycle_suit.h"
#include "ui/basics/Atlases.h"
#include "ui/tabs/TabBar.h"

namespace equipRecycleTest {

using namespace moxproto;
using testing::Contains;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::Not;

namespace {

// Makes a server entry by hand, so the sorting can be tested without a panel or a reply.
RecycleEntry entry(int64_t id, int status, int64_t remain) {
    RecycleEntry made;
    made.set_id(id);
    made.set_status(status);
    made.set_remain_num(remain);
    return made;
}

// Reduces entries to their ids, so that a failed order check prints plain numbers.
std::vector<int64_t> idsOf(const std::vector<RecycleEntry>& entries) {
    std::vector<int64_t> ids;
    for (const auto& each : entries) ids.push_back(each.id());
    return ids;
}

/// The veteran holds pieces of the first single entry and the whole first set.
class EquipRecycle : public WorldTest {
protected:
    // Returns a copy of the row; the table must not be empty, since begin() is dereferenced
    // unchecked.
    static gameconfig::open_recycle_singleRow firstSingle() { return *gameconfig::open_recycle_single().begin(); }
    static gameconfig::open_recycle_suitRow firstSuit() { return *gameconfig::open_recycle_suit().begin(); }

    /// The suit recycle has no days in the design data, so the panel offers no tab for it.
    void showSuitView() {
        // The atlas is loaded first because the page is added straight to the window layer and not
        // through the panel. The info request is likewise sent by hand.
        ASSERT_TRUE(ui::usePlist(*this, "allPlist/openRecycle.plist"));
        LayerManager::windowLayer().addChild((*OpenRecyclePages::find(OpenRecycleModel::SUIT))());
        OpenRecycleController::m_open_recycle_info_tos(OpenRecycleModel::SUIT);
        settle();
    }
};

TEST_F(EquipRecycle, SinglePiecesComeOpenFirstThenHeldThenById) {
    const int64_t heldId = firstSingle().id();
    // The held entry is put last on purpose, so that only sorting can bring it to the front. The
    // id plus 1 has status 1 and the id plus 2 has nothing remaining, and both must fall behind
    // the open entries although their ids are lower than the others'.
    const auto order =
        EquipSingleRecycleView::sorted({entry(heldId + 3, 0, 5), entry(heldId + 1, 1, 5), entry(heldId + 2, 0, 0),
                                        entry(heldId + 4, 0, 5), entry(heldId, 0, 5)});
    EXPECT_THAT(idsOf(order), ElementsAre(heldId, heldId + 3, heldId + 4, heldId + 1, heldId + 2));
    // For sets the status ranks differently: status 1 leads, then status 0 by id, here 2 before 4,
    // and status 2 comes last.
    const auto suits = EquipSuitRecycleView::sorted({entry(3, 2, 0), entry(2, 0, 1), entry(1, 1, 1), entry(4, 0, 1)});
    EXPECT_THAT(idsOf(suits), ElementsAre(1, 2, 4, 3));
}

TEST_F(EquipRecycle, ASinglePieceIsAskedForTakenAndPaid) {
    const auto row = firstSingle();
    const int64_t pieces = heldInBag(row.item_id());
    // Two pieces are the least that works: one is recycled in the first half, and at least one
    // must be left to be removed behind the list's back in the second.
    ASSERT_GE(pieces, 2);
    openPanel(EventType::OPEN_CLOSE_OPENRECYCLE_VIEW);
    settle();
    tap("单件回收");
    settle();
    EXPECT_TRUE(shows(fmt::format("剩余{}件", row.max_num())));
    // Adds the bag's count of the payment item to the role's gold, so the check holds whichever of
    // the two the payment arrives in.
    const int64_t before = BagModel::getInstance().getAllGoodsBy410(row.gold().typeid_) + myRole().allGold();

    tap("recycle");
    settle();
    EXPECT_TRUE(shows("确定回收背包里的"));
    tap("确 定");
    settle();
    EXPECT_THAT(requests(), Contains(HasSubstr("m_open_recycle_fetch_tos type: 2")));
    // The piece count drops by exactly one, though several of the same type are held.
    EXPECT_EQ(heldInBag(row.item_id()), pieces - 1) << "only the first goods goes";
    EXPECT_GT(BagModel::getInstance().getAllGoodsBy410(row.gold().typeid_) + myRole().allGold(), before);
    EXPECT_TRUE(shows(fmt::format("剩余{}件", row.max_num() - 1)));

    // A piece that has left the bag since the list was built is not sent.
    domain<devserver::Bag>().remove(player(), row.item_id(), pieces - 1);
    settle();
    // Empties the log, so that the check below for no fetch sees only what the second tap sends.
    requests();
    tap("recycle");
    settle();
    EXPECT_THAT(toasts(), Contains("没有可回收的装备"));
    EXPECT_THAT(requests(), Not(Contains(HasSubstr("m_open_recycle_fetch_tos"))));
}

TEST_F(EquipRecycle, ASetGoesWholeInPieceOrderAndAMissingPieceIsNamed) {
    const auto suit = firstSuit();
    showSuitView();
    EXPECT_TRUE(shows(suit.desc()));

    tap(suit.desc());
    EXPECT_TRUE(shows("  ×1"));
    tap("close");

    const int64_t gold = myRole().gold();
    tap("回收");
    settle();
    tap("确 定");
    settle();
    const auto fetches = sent<m_open_recycle_fetch_tos>();
    // One request carries the whole set; eight requests of one piece each would fail here.
    ASSERT_EQ(fetches.size(), 1U);
    EXPECT_EQ(fetches[0].goods_ids_size(), 8);
    EXPECT_EQ(heldInBag(suit.item_id1()), 0);
    // The payment must match the row exactly, which is stricter than the mere increase tested for
    // single pieces.
    EXPECT_EQ(myRole().gold(), gold + suit.gold());

    // Without its pieces the set is not sent, and the tip names it.
    tap("回收");
    settle();
    EXPECT_THAT(toasts(), Contains("你未集齐" + suit.desc() + "，请前往击杀BOSS集齐套装！"));
    // The earlier sent call took the first fetch out of the log, so an empty result means that the
    // second tap sent nothing.
    EXPECT_TRUE(sent<m_open_recycle_fetch_tos>().empty());
}

/// The first permanent row of a one-key group: the veteran holds its item.
gameconfig::open_recycle_foreverRow heldForever() {
    // A recycle type above 0 marks the rows that belong to a one-key group. Without such a row the
    // helper throws, which fails the test at once with a clear reason.
    for (const auto& row : OpenRecycleModel::getForeverConfig())
        if (row.recycle_type() > 0) return row;
    throw std::logic_error("no one-key row");
}

TEST_F(EquipRecycle, ThePermanentRecycleMarksTheTabsOfWhatTheBagHoldsAndWarnsOfLuck) {
    const auto row = heldForever();
    ASSERT_GT(heldInBag(row.item_id()), 0);
    // The piece is found by the client's id but changed in the server's container, by reference.
    // The push further down is what brings the new luck level to the client.
    auto& goods = *devserver::Bag::container(player()).find(BagModel::getInstance().findFirst(row.item_id())->id());
    goods.set_lucky_level(3);
    const int64_t goodsId = goods.id();
    domain<devserver::Bag>().push(player(), {goods});
    openPanel(EventType::OPEN_CLOSE_OPENRECYCLE_VIEW);
    settle();
    EXPECT_THAT(requests(), Contains("m_open_recycle_limit_tos"));
    EXPECT_TRUE(shows("今日剩余回收数量：")) << "the first tab has a daily limit";
    EXPECT_TRUE(EquipRecycleLongTimeView::getNoticeDict().contains(row.title()));
    EXPECT_EQ(EquipRecycleLongTimeView::rowsOf(static_cast<int>(row.title())).front().id(), row.id())
        << "what the bag holds comes first";

    // Tab numbers count from 1 and the array from 0, so title 2 picks the second label; at()
    // throws if the table names a tab that is not listed.
    tap(std::array{"职业装备", "荣耀装备", "生肖装备", "青龙装备"}.at(row.title() - 1));
    settle();
    // This holds only while the held row lies on a tab other than the first, since the first one
    // shows a limit.
    EXPECT_FALSE(shows("今日剩余回收数量：")) << "only the first tab has a limit";
    tap("recycle");
    settle();
    EXPECT_TRUE(shows("[该装备已幸运+3，谨慎回收]"));
    tap("今日不再提示");
    tap("确 定");
    settle();
    // Type 6 is the permanent recycle: the id is the item's type, and the list holds the one piece
    // whose luck was raised.
    EXPECT_THAT(requests(), Contains(fmt::format("m_open_recycle_fetch_tos type: 6 id: {} goods_ids: [{}]",
                                                 row.item_id(), goodsId)));
}

TEST_F(EquipRecycle, TheOneKeyRecycleIsOfferedFromLevel500AndSendsTheGroup) {
    ASSERT_TRUE(ui::usePlist(*this, "allPlist/openRecycle.plist"));
    for (const int level : {499, 500}) {
        // The level has to be set before the view is made, because build reads it only once. The
        // loop ends on 500, so the panel opened afterwards has the button too.
        setLevel(level);
        auto view = Node::make<EquipRecycleLongTimeView>();
        EXPECT_EQ(view->find("oneKey") != nullptr, level >= 500) << level;
    }
    openPanel(EventType::OPEN_CLOSE_OPENRECYCLE_VIEW);
    settle();
    tap("oneKey");
    EXPECT_TRUE(shows("一键回收"));
    requests();
    tap("一键回收背包所有35-40转职业装");
    // The 3 is the recycle type of the group and not the id of a piece.
    EXPECT_THAT(requests(), Contains("m_open_recycle_fetch_tos type: 7 goods_ids: [3]"));
    // Checked without settling first, as the popup closes on the tap itself.
    EXPECT_FALSE(shows("一键回收背包所有"));
}

TEST_F(EquipRecycle, ABurstOfBagChangesRebuildsThePermanentListOnce) {
    openPanel(EventType::OPEN_CLOSE_OPENRECYCLE_VIEW);
    settle();
    const Node* list = find("list");
    ASSERT_NE(list, nullptr);
    for (int i = 0; i < 3; ++i) {
        // The three events come at 0, 0.1 and 0.2 seconds, and the loop ends at 0.3, before the
        // rebuild that the first one set for 0.5.
        dispatchEvent<EventType::BAG_GOODS_CHANGE2>();
        advance(0.1);
    }
    EXPECT_EQ(find("list"), list) << "not yet";
    // Brings the time to 0.6 seconds. A timer restarted by each event would be due only at 0.7, so
    // the check below also proves that the first event fixes the moment.
    advance(0.3);
    EXPECT_NE(find("list"), list);
}

}  // namespace

}  // namespace equipRecycleTest
