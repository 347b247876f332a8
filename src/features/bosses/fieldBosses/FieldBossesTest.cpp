/*
 * Drives the field-boss pages through server messages, taps and direct moves, and checks the
 * texts, the open panels and the requests sent. The fixture replaces three config tables with two
 * bosses, and each case then reports boss states or map counts itself.
 */
#include "features/bosses/bossFB/BossFBModel.h"
#include "features/bosses/fieldBosses/FieldBossMoves.h"
#include "proto/all_boss.pb.h"
#include "proto/dabao_fb.pb.h"
#include "runtime/events/Dispatcher.h"
#include "runtime/state/DataGlobal.h"
#include "support/ClientTest.h"
#include "support/RoleStates.h"
#include "tables/bossInfo.h"
#include "tables/mapServerVO.h"
#include "tables/monsterVO.h"

namespace fieldBossesTest {

using namespace moxproto;
using testing::Contains;
using testing::HasSubstr;
using testing::Not;

namespace {

class FieldBosses : public ClientTest {
protected:
    void SetUp() override {
        ClientTest::SetUp();
        setRole(200);
        // Two bosses of the hall; the second has no placement on its map.
        config::substitute(gameconfig::bossInfo,
                           "id,bossId,TypeID,npc_map_id,rewardsId\n1,70000203,1,700001,1011008\n"
                           "2,81001101,1,700001,0\n");
        // The first boss stands on 700002 and is entered through 700001; its rebirth time of 1800
        // seconds is the 30 minutes expected below.
        config::substitute(gameconfig::monsterVO,
                           "typeid,displayName,level,findMapName,rebirthTime,npcPicId\n"
                           "70000203,岩浆巨人,70,700002,1800,10003\n81001101,月卡首领,90,700003,600,10003\n");
        config::substitute(gameconfig::mapServerVO,
                           "map_id,enter_level,enter_reincarnation_max\n700002,1,99\n700003,1,99\n");
    }

    // Runs one frame after the message so that the views have taken in the new records before
    // anything is checked.
    void report(const std::string& states) {
        deliver<m_dabao_fb_info_toc>(states);
        settle();
    }

    static void settle() { frame(); }
};

TEST_F(FieldBosses, AKilledBossLeavesTheListAndTheFirstIsChosen) {
    // State 2 is a boss that can be fought, state 1 one that has been killed.
    report("boss_info { typeid: 70000203 state: 2 } boss_info { typeid: 81001101 state: 2 }");
    openPanel(EventType::OPEN_CLOSE_BOSSFB_VIEW, {.index = 6});
    EXPECT_EQ(textOf("bossName"), "月卡首领 Lv.90") << "the strongest first";
    tap("岩浆巨人");
    EXPECT_EQ(textOf("bossName"), "岩浆巨人 Lv.70");
    EXPECT_EQ(textOf("interval"), "刷新间隔：30分钟");

    // The chosen boss is the one that dies, so the selection falls back to the first row.
    report("boss_info { typeid: 70000203 state: 1 } boss_info { typeid: 81001101 state: 2 }");
    EXPECT_EQ(textOf("bossName"), "月卡首领 Lv.90");
    // A report replaces the whole list: the second boss is simply absent and is gone from the page
    // as well.
    report("boss_info { typeid: 70000203 state: 1 }");
    EXPECT_TRUE(shows("当前无可击杀的BOSS"));
    EXPECT_EQ(textOf("bossName"), "");
}

TEST_F(FieldBosses, AMonthCardBossAsksForACardAndABossWithoutAPlacementMovesNothing) {
    report("boss_info { typeid: 81001101 state: 2 }");
    openPanel(EventType::OPEN_CLOSE_BOSSFB_VIEW, {.index = 6});
    tap("传  送");
    EXPECT_TRUE(shows("非月卡会员无法进入，是否开通月卡会员？"));
    tap("cancel");
    EXPECT_THAT(panels(), Contains("BossFBView"));
    // With the card granted and the move called directly, the missing placement is the only check
    // left that can stop it.
    dataGlobal().month_vip = true;
    FieldBossMoves::transferFromList(81001101);
    EXPECT_THAT(panels(), Contains("BossFBView")) << "no placement of the boss on its map";
    EXPECT_THAT(requests(), Not(Contains(HasSubstr("m_map_transfer_tos"))));
}

TEST_F(FieldBosses, TheBossInformationTellsAndDropsAndItsWalkClosesBothPanels) {
    openPanel(EventType::OPEN_CLOSE_BOSSFB_VIEW, {.index = 6});
    openPanel(EventType::OPEN_CLOSE_BOSS_INFO_SUB_VIEW, {.id = 70000203});
    // The substituted boss table has no description column, so the text is empty.
    EXPECT_EQ(textOf("desc"), "");
    tap("前 往");
    EXPECT_THAT(panels(), Not(Contains("BossInfoSubView")));
    EXPECT_THAT(panels(), Not(Contains("BossFBView")));
}

TEST_F(FieldBosses, TheBossLevelsOpenOnTheRolesAndTakeTheRoleToTheFirstFloor) {
    // Level 109 lies just under the change to grades at 110, so the page opens by level: of 80,
    // 100 and 120, the last not above 109 is 100.
    setRole(109);
    deliver<m_all_boss_info_toc>(
        "all_boss_info { map_id: 700001 boss_level: 80 boss_num: 2 } all_boss_info { map_id: 710002 boss_level: 100 "
        "boss_num: 3 } all_boss_info { map_id: 730001 boss_level: 120 grade: 1 }");
    openPanel(EventType::OPEN_CLOSE_BOSSFB_VIEW, {.index = 7});
    // The 120 entry carries grade 1 and is captioned by grade.
    EXPECT_FALSE(shows("120级BOSS"));
    EXPECT_TRUE(shows("1转BOSS"));
    EXPECT_EQ(textOf("count"), "剩余数量3只") << "the 100 level is the default";
    // The button belongs to map 710002, yet the request has to name 710001, the first map of its
    // group.
    tap("传 送");
    EXPECT_THAT(requests(), Contains(HasSubstr("m_map_transfer_tos map_id: 710001")))
        << "the second floor's button goes to the first";
    EXPECT_THAT(panels(), Not(Contains("BossFBView")));
}

}  // namespace

}  // namespace fieldBossesTest
