/*
 * Checks the activity from two sides: the AdvanceBoss tests deliver server replies by hand and
 * look at panels and requests, while the AdvanceBossInWorld tests play against the development
 * server with its calendar, maps and monsters. The latter set the server day first, since it picks
 * the line of bosses, and settle between steps so that requests and replies have run before the
 * checks.
 */
#include <fmt/format.h>

#include "config/MapGrid.h"
#include "devserver/domains/Maps.h"
#include "features/instances/advanceBoss/AdvanceBossModel.h"
#include "features/instances/runtime/BossModel.h"
#include "game/role/RoleModel.h"
#include "proto/advboss_fb.pb.h"
#include "proto/map.pb.h"
#include "support/ActivityDungeonFixture.h"
#include "support/MonstersAsTheyStand.h"
#include "support/StandingMonsters.h"
#include "support/WorldTest.h"

namespace advanceBossTest {

using namespace moxproto;
using testing::Contains;
using testing::Not;

namespace {

constexpr int64_t ADVANCE_BOSS_MAP = 890001, MOUNT_LINE = 124;

using AdvanceBoss = ActivityDungeons;
using AdvanceBossInWorld = WorldTest;

constexpr int64_t FIRST_SUMMONED = 890001018;
constexpr int STANDS_NEAR = 2;
/// The day of the mount's line.
constexpr int MOUNT_LINE_DAY = 3;

TEST_F(AdvanceBoss, AdvanceBossesAreSummonedAtTheTiersTheRoleHasReached) {
    RoleModel::getInstance().setModel([](p_role_detail& role) {
        auto& line = *role.add_equip_upgrade_infos();
        line.set_item_type(MOUNT_LINE);
        // An order of 8 in this line decides which summon buttons are enabled further down.
        line.set_order(8);
    });
    arriveOn(ADVANCE_BOSS_MAP);
    EXPECT_TRUE(isOpen("JinJieBossFbInfoView"));
    EXPECT_EQ(textOf("time"), "副本剩余时间: 00:00:00");
    // The countdown arrives with the panel already up; 600 seconds ahead reads as ten minutes.
    deliver<m_map_option_toc>(fmt::format("countdown: {}", now() + 600));
    EXPECT_EQ(textOf("time"), "副本剩余时间: 00:10:00");
    // Sent with the dead boss first, to show that the list puts the living one ahead of it.
    deliver<m_advboss_fb_boss_info_toc>("boss { typeid: 890001013 is_dead: true } boss { typeid: 890001011 }");
    EXPECT_EQ(texts(*find("list")), (Texts{"坐骑守卫(100级)", "可击杀", "坐骑长老(100级)", "已击杀"}));

    tap("召唤");
    EXPECT_EQ(requests(), Texts{"m_advboss_fb_info_tos"});
    // No reply has come yet, so this is the window's initial figure.
    EXPECT_TRUE(shows("本次活动召唤总次数：10/10"));
    deliver<m_advboss_fb_info_toc>("id: 1 my_summon_times: 2 summon_times: 10 max_times: 10");
    // 10 allowed less 10 used leaves 0; the role's own 2 do not enter into it.
    EXPECT_TRUE(shows("本次活动召唤总次数：0/10"));
    EXPECT_TRUE(shows("坐骑10阶"));
    // Tiers up to order 8 are offered. The third asks for exactly 8, as its request below shows,
    // and the fourth lies beyond the role's order.
    const std::vector<bool> offered{true, true, true, false};
    for (int tier = 1; tier <= 4; ++tier) EXPECT_EQ(isEnabled("summonBtn", tier), offered[tier - 1]) << tier;

    tap("summonBtn", 3);
    EXPECT_EQ(requests(), Texts{"m_advboss_fb_summon_tos level: 8"});
    // The window closes on the tap itself, before the server's reply is delivered.
    EXPECT_FALSE(isOpen("JinJieBossSummonView"));
    deliver<m_advboss_fb_summon_toc>();
    EXPECT_THAT(toasts(), Contains("召唤成功！"));

    arriveOn(100002);
    EXPECT_FALSE(isOpen("JinJieBossFbInfoView"));
}

TEST_F(AdvanceBoss, AdvanceBossEntryTellsTheHoursOfTheServerAndTakesTheRoleIn) {
    openPanel(EventType::OPEN_CLOSE_JINJIE_BOSS_VIEW);
    EXPECT_TRUE(shows("11:00:00-11:30:00"));
    // Noon on the server's clock, whatever the device's zone; the activity runs from 11:00 to 11:30.
    const auto activity = AdvanceBossModel::getMiJingShiLianConfig().value();
    EXPECT_FALSE(AdvanceBossModel::isInActTime(activity));
    const int64_t noon = now();
    // Fifty minutes before noon is 11:10, inside the hours.
    gameGlobal().serverTime = noon - 50 * 60;
    EXPECT_TRUE(AdvanceBossModel::isInActTime(activity));
    // The way in is tapped outside the hours, and the panel still closes.
    gameGlobal().serverTime = noon;
    tap("进入地图");
    EXPECT_THAT(panels(), Not(Contains("JinJieBossView")));
}

TEST_F(AdvanceBossInWorld, TheListedBossesStandOnTheMapAndASummonedOneComesToItsCellUntilKilled) {
    server().calendar().setServerDay(MOUNT_LINE_DAY);
    settle();
    closePanel(EventType::OPEN_CLOSE_DAILY_RECHARGE_VIEW);  // the new day's
    openPanel(EventType::OPEN_CLOSE_JINJIE_BOSS_VIEW);
    tap("进入地图");
    ASSERT_TRUE(advanceUntilOn(ADVANCE_BOSS_MAP));
    settle();
    EXPECT_EQ(texts(*find("list")),
              (Texts{"坐骑守卫(100级)", "可击杀", "坐骑护法(100级)", "可击杀", "坐骑长老(100级)", "可击杀"}));
    for (const int64_t typeId : {890001011, 890001012, 890001013}) EXPECT_TRUE(standing(typeId)) << typeId;
    // This type belongs to the first tier and comes to the map with a summon, not with the day's
    // standing bosses.
    EXPECT_FALSE(standing(FIRST_SUMMONED));

    tap("召唤");
    settle();
    EXPECT_TRUE(shows("本次活动召唤总次数：10/10"));
    tap("summonBtn", 1);
    settle();
    EXPECT_THAT(toasts(), Contains("召唤成功！"));
    const MonsterElement* summoned = standing(FIRST_SUMMONED);
    ASSERT_TRUE(summoned) << "the tier's boss stands in the world";
    // A cell up to two steps from the tier's own is accepted.
    EXPECT_LE(getGridDistance(summoned->gridPosition(), Cell{24, 40}), STANDS_NEAR);
    EXPECT_TRUE(shows("坐骑魔兵(100级)"));
    tap("召唤");
    settle();
    // One of the day's ten is used, and the reopened window has asked for fresh counts.
    EXPECT_TRUE(shows("本次活动召唤总次数：9/10"));
    EXPECT_TRUE(shows("我的召唤次数：1"));
    tap("closeBtn");

    devserver::MapCopy* copy = domain<devserver::Maps>().copyOf(player());
    ASSERT_TRUE(copy);
    // The kill makes the server broadcast the list again, now with this boss dead, which moves it
    // behind the living.
    killOnServer(*copy, FIRST_SUMMONED);
    settle();
    EXPECT_EQ(texts(*find("list")).back(), "已击杀") << "a dead boss goes to the end";
}

// The day's bosses are placed once a day: a map that closed behind the last role and opens again that day has those
// left as they stood, the summoned one too, with their ids, cells and hit points, and the one killed stays away.
TEST_F(AdvanceBossInWorld, OnTheSameDayTheMapOpensAgainWithItsBossesAsTheyStoodAndTheKilledOneAway) {
    constexpr int64_t KILLED = 890001011, WOUNDED = 890001012, UNHURT = 890001013;
    server().calendar().setServerDay(MOUNT_LINE_DAY);
    settle();
    world().goTo(ADVANCE_BOSS_MAP);
    ASSERT_TRUE(advanceUntilOn(ADVANCE_BOSS_MAP));
    settle();
    devserver::MapCopy* copy = domain<devserver::Maps>().copyOf(player());
    ASSERT_TRUE(copy);
    tap("召唤");
    settle();
    tap("summonBtn", 1);
    settle();
    killOnServer(*copy, KILLED);
    // Half the hit points set this boss apart from a newly spawned one, so the comparison after
    // the reopening would notice a replacement.
    for (auto& [id, monster] : copy->monsters)
        if (monster.typeid_() == WOUNDED) monster.set_hp(monster.max_hp() / 2);
    const std::initializer_list<int64_t> types{KILLED, WOUNDED, UNHURT, FIRST_SUMMONED};
    const MonstersByIds before = standingOn(*copy, types);
    // Four types less the killed one.
    ASSERT_EQ(before.size(), 3U);

    // The pointer is taken anew, because the map closes and opens again in between.
    copy = comeBackAfterItCloses(ADVANCE_BOSS_MAP);
    ASSERT_TRUE(copy);
    // First the server's monsters are compared, then those the client shows.
    EXPECT_EQ(standingOn(*copy, types), before);
    EXPECT_EQ(shownStanding(types), before);
}

}  // namespace

}  // namespace advanceBossTest
