#include "features/recharge/competition/ChongZhiHuiKuiModel.h"
#include "features/recharge/competition/CompetitionEvents.h"
#include "proto/competition.send.h"
#include "runtime/events/Dispatcher.h"
#include "support/WorldTest.h"

namespace competitionInWorldTest {

namespace {

using CompetitionInWorld = WorldTest;
using Model = ChongZhiHuiKuiModel;

TEST_F(CompetitionInWorld, TheLocalServerAnswersTheRankingAndTheWholeServerSuitReward) {
    Model& model = Model::getInstance();
    send::m_competition_rank_info_tos(Model::COMPETITION_TYPE_WARGOD_LEVEL);
    settle();
    // Every war-pet row, none reached yet, until the end of tomorrow.
    EXPECT_EQ(model.getRankDatas(Model::COMPETITION_TYPE_WARGOD_LEVEL).size(),
              Model::getChongZhiConfigData(Model::COMPETITION_TYPE_WARGOD_LEVEL).size());
    EXPECT_EQ(model.getShenQiTipNum(Model::COMPETITION_EVENT_WARPET, 2), 0);
    EXPECT_GT(model.getEndTime(Model::COMPETITION_TYPE_WARGOD_LEVEL), gameGlobal().serverTime);
    // A type that is no comparison has no ranking.
    send::m_competition_rank_info_tos(Model::COMPETITION_TYPE_SUIT_LEVEL);
    settle();
    EXPECT_EQ(model.getEndTime(Model::COMPETITION_TYPE_SUIT_LEVEL), 0);

    int told = 0;
    listen<events::FELSH_QUANMING_JIANGLI>(this, [&told] { ++told; });
    send::m_competition_suit_info_tos();
    settle();
    EXPECT_EQ(told, 1);
    EXPECT_EQ(model.getQuanMingState(), 0);
}

}  // namespace

}  // namespace competitionInWorldTest
