/*
 * Checks the recycle feature in two ways: the static sort functions directly, and the panel
 * through server messages given as text. The panel tests open a tab, deliver replies, then look at
 * the nodes on screen and the requests sent.
 */
#include "features/mainScreen/skillBar/SkillBarHooks.h"
#include "features/serverEvents/openRecycle/RecycleViews.h"
#include "proto/open_recycle.pb.h"
#include "runtime/Hook.h"
#include "runtime/events/Dispatcher.h"
#include "runtime/util/Dates.h"
#include "support/ClientTest.h"
#include "tables/open_recycle_drop.h"
#include "ui/controls/UIButton.h"
#include "ui/lists/TableView.h"

namespace openRecycleTest {

using namespace moxproto;
using testing::Contains;
using testing::ElementsAre;

namespace {

using OpenRecycle = ClientTest;

// The defaults describe an entry with no stock and no killer, so each test names only the fields
// it is about.
RecycleEntry openRecycleTestEntry(int64_t id, int status, int64_t remain = 0, std::string name = "") {
    RecycleEntry made;
    made.set_id(id);
    made.set_status(status);
    made.set_remain_num(remain);
    made.set_role_name(std::move(name));
    return made;
}

std::vector<int64_t> openRecycleTestIdsOf(const std::vector<RecycleEntry>& entries) {
    std::vector<int64_t> ids;
    for (const auto& each : entries) ids.push_back(each.id());
    return ids;
}

TEST_F(OpenRecycle, FirstDropsComeByStatusThenStockThenId) {
    // Status 1 puts 4 first and status 2 puts 1 last, despite its stock of 9. Among those with
    // status 0, entries 3 and 5 have stock and go by id, while 2 has none and follows them.
    const auto order = EquipFirstDropView::sorted({openRecycleTestEntry(5, 0, 3), openRecycleTestEntry(1, 2, 9),
                                                   openRecycleTestEntry(4, 1, 0), openRecycleTestEntry(2, 0, 0),
                                                   openRecycleTestEntry(3, 0, 3)});
    EXPECT_THAT(openRecycleTestIdsOf(order), ElementsAre(4, 3, 5, 2, 1));
}

TEST_F(OpenRecycle, BossesComeClaimableThenUnkilledThenKilled) {
    // Entries 3 and 5 are claimable, named killer or not. Entry 2 has no killer yet, and 1 and 4
    // were killed by someone, so a name outweighs the status 0 of entry 4.
    const auto order = BossFirstKillView::sorted({openRecycleTestEntry(1, 2, 0, "甲"), openRecycleTestEntry(2, 0),
                                                  openRecycleTestEntry(3, 1, 0, "我"),
                                                  openRecycleTestEntry(4, 0, 0, "乙"), openRecycleTestEntry(5, 1)});
    EXPECT_THAT(openRecycleTestIdsOf(order), ElementsAre(3, 5, 2, 1, 4));
}

TEST_F(OpenRecycle, SevenFirstDropsFillFourRowsAndOnlyTheirKindRebuildsTheList) {
    openPanel(EventType::OPEN_CLOSE_OPENRECYCLE_VIEW, {.index = 3});
    EXPECT_THAT(requests(), Contains("m_open_recycle_info_tos type: 1"));
    EXPECT_TRUE(shows(GameUtil::getDateByOpenday(1) + "-" + GameUtil::getDateByOpenday(15)));
    // A report for kind 4 must not make the open kind 1 tab build a list.
    deliver<m_open_recycle_info_toc>("type: 4 info { id: 1 status: 1 }");
    EXPECT_FALSE(find("list"));
    std::string seven = "type: 1";
    // Ids 21 to 27 make seven cards, which at two to a row need four rows, the last one half
    // filled.
    for (int id = 21; id <= 27; ++id) seven += " info { id: " + std::to_string(id) + " remain_num: 2 }";
    deliver<m_open_recycle_info_toc>(seven);
    auto* list = dynamic_cast<TableView*>(find("list"));
    ASSERT_TRUE(list);
    EXPECT_EQ(list->getItemCount(), 4);
    EXPECT_TRUE(shows("剩余2件"));
}

TEST_F(OpenRecycle, AFirstDropsFinishedMarkStandsClearOfItsWordsEvenForAFiveFigurePayout) {
    // The table is replaced before the panel opens so that the card shows the wide payout 28300,
    // the case where the mark could run into the words.
    config::substitute(gameconfig::open_recycle_drop,
                       "id,item_id,max_num,gold,show_off\n21,1011014,100,\"{21000111,28300,true}\",451\n");
    openPanel(EventType::OPEN_CLOSE_OPENRECYCLE_VIEW, {.index = 3});
    deliver<m_open_recycle_info_toc>("type: 1 info { id: 21 status: 1 remain_num: 0 }");
    ASSERT_TRUE(shows("28300钻石"));
    const Node* done = find("done");
    ASSERT_TRUE(done && done->isShown());
    for (const char* words : {"name", "goldCaption", "gold", "remain"})
        EXPECT_FALSE(done->getWorldBox().intersects(find(words)->getWorldBox())) << words;
}

TEST_F(OpenRecycle, AFirstKillIsClaimedOnceTheBossFallsToThePlayer) {
    bool dot = false;
    skillBarHooks().recycleNoticeChanged.connect(*this, [&dot] { dot = callHook(skillBarHooks().isRecycleNotice); });
    openPanel(EventType::OPEN_CLOSE_OPENRECYCLE_VIEW, {.index = 4});
    EXPECT_THAT(requests(), Contains("m_open_recycle_info_tos type: 4"));
    deliver<m_open_recycle_info_toc>(
        "type: 4 info { id: 1 status: 2 role_name: \"北境狂刀\" } info { id: 2 status: 1 role_name: \"我\" } "
        "info { id: 3 status: 0 }");
    EXPECT_TRUE(dot);
    EXPECT_TRUE(shows("北境狂刀"));
    // While the reward is claimable the row offers the button and leaves out the killer, so the
    // player's own name must not appear yet.
    EXPECT_FALSE(shows("我"));
    // Sorting puts claimable entry 2 first and unkilled entry 3 second, so this is the disabled
    // button of entry 3.
    EXPECT_FALSE(dynamic_cast<UIButton*>(find("claim", 2))->isTouchEnabled());
    tap("领取奖励");
    EXPECT_EQ(requests(), Texts{"m_open_recycle_fetch_tos type: 4 id: 2"});
    deliver<m_open_recycle_fetch_toc>("type: 4 id: 2");
    // The fetch reply changes no entry by itself; it leads to a fresh info request, and only the
    // report after it clears the dot and shows the name.
    EXPECT_EQ(requests(), Texts{"m_open_recycle_info_tos type: 4"});
    deliver<m_open_recycle_info_toc>("type: 4 info { id: 2 status: 2 role_name: \"我\" }");
    EXPECT_FALSE(dot);
    EXPECT_TRUE(shows("我"));
}

}  // namespace

}  // namespace openRecycleTest
