/*
 * Checks where ranking replies go and what the model answers when it has none. Requests pass
 * through RankingController or an event to the local server, and the key in the reply decides the
 * way: some boards are handed on by an event of their own, others are stored in RankingModel's
 * rank_list. Refusals are delivered by hand.
 */
#include "game/ranking/RankingController.h"
#include "game/ranking/RankingModel.h"
#include "game/role/RoleModel.h"
#include "proto/ranking.pb.h"
#include "support/WorldTest.h"

namespace {

using Ranking = WorldTest;

TEST_F(Ranking, EachBoardGoesWhereItsKeyIsAwaited) {
    int baifuPlaces = 0;
    listen<EventType::BAIFU_RECHARGE_RANK_RETURN>(
        this, [&](const moxproto::m_ranking_list_toc& reply) { baifuPlaces = reply.ranking_list_size(); });
    AlchemistRanking alchemists;
    listen<EventType::CHEMIST_RANK_VIEW>(this, [&](const AlchemistRanking& ranking) { alchemists = ranking; });
    std::vector<int64_t> arrived;
    RankingModel& model = RankingModel::getInstance();
    // Tells which keys enter the stored table. The recharge and alchemist boards were answered as
    // well, but by their own events, so the flower board's key must be the one entry here.
    model.rank_list.entryChanged.connect(*this, [&](int64_t key, TableChange) { arrived.push_back(key); });

    RankingController::requestRankingListHandler(RankingModel::BAIFU_RECHARGE);
    RankingController::requestRankingListHandler(RankingModel::ALCHEMIST);
    dispatchEvent<EventType::REQUEST_RANKING_LIST>({.nowSelectedKey = RankingModel::FLOWER_CHARM});
    settle();

    EXPECT_EQ(baifuPlaces, 3);
    EXPECT_EQ(alchemists.self_ranking, 3);
    ASSERT_EQ(alchemists.ranking_list.size(), 3);
    // The role's own row is the alchemist's standing: segment 3 and 900 points, no specialisation chosen yet.
    EXPECT_EQ(alchemists.ranking_list[2], "3|" + myRole().role_name() + "|0|900|0|0|0|0|3");
    EXPECT_EQ(arrived, std::vector<int64_t>{RankingModel::FLOWER_CHARM});

    // The flower board is the veteran's roses received, alone on it; the next place's threshold enters it.
    const auto& board = model.getRankingDataByKey(RankingModel::FLOWER_CHARM);
    ASSERT_EQ(board.size(), 1);
    EXPECT_EQ(board[0], (RankingModel::Place{"1", myRole().role_name(), "战士", "500", "60000"}));
    EXPECT_EQ(model.getMyRankingDataByKey(RankingModel::FLOWER_CHARM), 1);
    EXPECT_EQ(model.getFlowerRankingExtByKey(RankingModel::FLOWER_CHARM).val2, 58888);
}

TEST_F(Ranking, ABoardThatHasNotComeIsEmptyAndARefusalKeepsTheLastOne) {
    RankingModel& model = RankingModel::getInstance();
    // Asking for a board that has not come must be harmless: no places, own rank 0 and an extra
    // value of 0.
    EXPECT_TRUE(model.getRankingDataByKey(RankingModel::FLOWER_BOLDNESS).empty());
    EXPECT_EQ(model.getMyRankingDataByKey(RankingModel::FLOWER_BOLDNESS), 0);
    EXPECT_EQ(model.getFlowerRankingExtByKey(RankingModel::FLOWER_BOLDNESS).val, 0);

    // A place is one text split at the bars. The two bars in a row keep an empty third field, so
    // "9" stays the fourth.
    deliver<moxproto::m_ranking_list_toc>("succ: true rank_key: 117 ranking_list: '1|甲||9|3' ext { val2: 99 }");
    // The refusal has no places. It must show its reason and leave the stored ones alone, not
    // replace them with nothing.
    deliver<moxproto::m_ranking_list_toc>("succ: false rank_key: 117 reason: '排行榜正在统计'");
    EXPECT_EQ(model.getRankingDataByKey(RankingModel::FLOWER_BOLDNESS)[0],
              (RankingModel::Place{"1", "甲", "", "9", "3"}));
    EXPECT_TRUE(shows("排行榜正在统计"));
    EXPECT_EQ(RankingModel::getRankingNameById(RankingModel::FLOWER_BOLDNESS), "魄力榜");
}

}  // namespace
