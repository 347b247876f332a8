/*
 * Plays one visit to a statue: opening its panel, choosing another seat, receiving a new leader,
 * and travelling on to a map that asks for the leaders again.
 */
#include "engine/Node.h"
#include "features/quests/statues/StatueModel.h"
#include "game/scene/SceneEvents.h"
#include "proto/city_lingxiu.pb.h"
#include "runtime/state/GameGlobal.h"
#include "support/WorldTest.h"

namespace statuesTest {

using namespace moxproto;
using testing::Contains;
using testing::Not;

namespace {

constexpr int64_t PLAINS = 100003;

using Statues = WorldTest;

TEST_F(Statues, ThePanelShowsTheTouchedSeatAndLeadsToTheNextContinent) {
    settle();
    // Reading the requests also empties them, so the check below sees only what opening the panel
    // sent.
    requests();
    openPanel(EventType::OPEN_NPC_TALK_VIEW, {.npcid = 10000322});
    EXPECT_THAT(requests(), Not(Contains("m_city_lingxiu_info_tos")));
    EXPECT_EQ(textOf("leaderName"), "霜原一剑");
    EXPECT_TRUE(find("btn1")->isGrey());
    tap("btn4");
    EXPECT_EQ(textOf("leaderName"), "踏雪寻梅");

    deliver<m_city_lingxiu_info_toc>("list { lingxiu_id: 2 role_id: 7 role_name: '<b>甲' }");
    EXPECT_TRUE(shows("<<b>甲>"));
    EXPECT_TRUE(shows("<踏雪寻梅>"));
    // That reply had one entry, so only seat 1 is looked at; it is vacant, and the leader of seat
    // 2 is not found.
    EXPECT_EQ(StatueModel::getInstance().getFirstLeaderInfo(), nullptr);

    tap("进入冰雪大陆");
    settle();
    EXPECT_EQ(gameGlobal().map.mapId, 100008);
    EXPECT_THAT(requests(), Contains("m_city_lingxiu_info_tos"));
    world().goTo(PLAINS);
    EXPECT_THAT(requests(), Not(Contains("m_city_lingxiu_info_tos")));
}

}  // namespace

}  // namespace statuesTest
