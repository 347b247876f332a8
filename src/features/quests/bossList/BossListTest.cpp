/*
 * Feeds boss messages through the controller and checks what the model keeps, sorts and signals.
 */
#include "features/quests/bossList/BossListModel.h"
#include "proto/all_boss.pb.h"
#include "support/ClientTest.h"

namespace bossListTest {

using namespace moxproto;

namespace {

using BossLists = ClientTest;

TEST_F(BossLists, UpdatesReplaceEntriesButAddNone) {
    auto& model = BossListModel::getInstance();
    int updates = 0;
    model.bossUpdated.connect(*this, [&](const BossEntry&) { ++updates; });
    deliver<m_all_boss_info_toc>(
        "all_boss_info { map_id: 700002 boss_level: 80 grade: 2 } all_boss_info { map_id: 700002 boss_level: 60 }"
        "all_boss_info { map_id: 700001 boss_level: 80 grade: 3 }");
    // The empty list must not clear the three entries just delivered.
    deliver<m_all_boss_info_toc>();
    // The whole entry is replaced, so the grade missing here turns the stored 3 into 0, while the
    // levels keep the 2 from the full list.
    deliver<m_all_boss_update_toc>("boss_info { map_id: 700001 boss_level: 80 boss_num: 4 }");
    deliver<m_all_boss_update_toc>("boss_info { map_id: 700001 boss_level: 60 }");
    deliver<m_all_boss_update_toc>("boss_info { map_id: 1 boss_level: 80 }");

    // The unknown level on map 700001 still signals; map 1 does not.
    EXPECT_EQ(updates, 2);
    EXPECT_THAT(model.getBossLevels(), testing::ElementsAre(testing::FieldsAre(60, 0), testing::FieldsAre(80, 2)));
    EXPECT_THAT(model.getBossListByBossLevel(80),
                testing::ElementsAre(testing::FieldsAre(700001, 80, 4, 0), testing::FieldsAre(700002, 80, 0, 2)));
    EXPECT_EQ(model.getBossListByMap(700001).size(), 1u);
}

}  // namespace

}  // namespace bossListTest
