/*
 * Checks which boss FieldBossModel features and on which floor, using monster rows made for the
 * test.
 */
#include "features/instances/fieldBoss/FieldBossModel.h"
#include "proto/dabao_fb.pb.h"
#include "support/ChallengeFixture.h"
#include "tables/monsterVO.h"

namespace fieldBossTest {

using namespace moxproto;
using namespace testing;

namespace {

using FieldBossRules = ChallengeRules;

TEST_F(FieldBossRules, TheStripNamesTheFirstMasterAndCountsFloorsByMap) {
    // Bosses 1 and 2 are slaves, so 3 is the first master. Map 7 is met before map 9, which makes
    // 9 the second floor.
    config::substitute(gameconfig::monsterVO, "typeid,type,findMapName,is_slave\n1,1,7,1\n2,1,7,1\n3,1,9,0\n4,1,7,0\n");
    deliver<m_dabao_fb_boss_toc>(
        "boss_info { typeid: 1 } boss_info { typeid: 2 } boss_info { typeid: 3 } boss_info { typeid: 4 }");
    const auto boss = FieldBossModel::getInstance().featured().value();
    EXPECT_EQ(boss.typeid_, 3);
    EXPECT_EQ(boss.layer, 2);
}

}  // namespace

}  // namespace fieldBossTest
