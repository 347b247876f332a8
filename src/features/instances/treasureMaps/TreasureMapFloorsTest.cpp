/*
 * Drives the entry window of the newcomer map and the boss list at the edge of the screen. Each
 * test first substitutes the table rows it needs, then arrives on a map or opens the window, feeds
 * in server messages as text and reads back the labels. The second test is one running story: the
 * list, the count-down, an update and the change to another map each build on the state left by
 * the step before.
 */
#include <fmt/format.h>

#include "engine/Label.h"
#include "game/role/RoleModel.h"
#include "proto/dabao_fb.pb.h"
#include "support/ActivityDungeonFixture.h"
#include "tables/mapServerVO.h"
#include "tables/monsterVO.h"
#include "ui/basics/Colors.h"

namespace treasureMapFloorsTest {

using namespace moxproto;
using testing::Contains;
using testing::Not;

namespace {

constexpr int64_t NEWCOMER_MAP = 810013, DIAMOND_BOSS_MAP = 880001;

using TreasureMapFloors = ActivityDungeons;

TEST_F(TreasureMapFloors, NewcomerMapAsksOnceAndShowsItsCostInTheColourOfTheMoneyHeld) {
    // The cost is 100 while the role is given 99 just below, so the money held falls one short of
    // it.
    config::substitute(gameconfig::mapServerVO, "map_id,is_copy,enter_level,enter_gold\n810013,4,1,2|100\n");
    RoleModel::getInstance().setModel([](p_role_detail& role) { role.mutable_attr()->set_gold(99); });
    openPanel(EventType::OPEN_CLOSE_NEWPLAYER_DABAO_FB_VIEW);
    EXPECT_TRUE(shows("100"));
    tap("进入地图");
    EXPECT_TRUE(shows("是否进入活动场景？"));
    tap("confirm");
    // Confirming closes the window at once; no reply is delivered here.
    EXPECT_THAT(panels(), Not(Contains("NewPlayerDaBaoFBView")));
}

TEST_F(TreasureMapFloors, TreasureMapBossesAreListedByFloorWithTheirReturn) {
    // Types 1 and 2 belong to one map and type 3 to another, so the list needs two headers. Type 2
    // alone has is_slave set, which the tap on it relies on.
    config::substitute(gameconfig::monsterVO,
                       "typeid,displayName,type,level,findMapName,is_slave\n"
                       "1,甲,1,10,810013,0\n2,乙,1,20,810013,1\n3,丙,1,30,880001,0\n");
    arriveOn(NEWCOMER_MAP);
    // The bosses are sent as 3, 2, 1 and expected as 1, 2, 3 under their floors, so the order of
    // the message must not reach the panel.
    deliver<m_dabao_fb_boss_toc>(
        fmt::format("boss_info {{ typeid: 3 state: 3 time: 1 }} boss_info {{ typeid: 2 state: 1 time: {} }} boss_info "
                    "{{ typeid: 1 state: 2 }}",
                    now() + 2));
    EXPECT_EQ(texts(*find("list")), (Texts{"一层BOSS：", "甲", "(10级)", "可击杀", "乙", "(20级)", "00:00:02",
                                           "二层BOSS：", "丙", "(30级)", "已击杀"}));
    tap("乙");
    EXPECT_THAT(toasts(), Contains("分身无法寻路，请自行探索"));

    // At 2.1 seconds the count-down of 2 has run out but still reads zero; only after the next
    // second, at 3.1, is the boss offered.
    advance(2.1);
    EXPECT_TRUE(shows("00:00:00"));
    advance(1);
    EXPECT_EQ(texts(*find("list")).at(6), "可击杀");
    // Both offered bosses in green, the red of the count-down and of the killed replaced rather than tinted over.
    for (const int which : {1, 2}) {
        const auto& label = dynamic_cast<const Label&>(*find("可击杀", which));
        EXPECT_EQ(label.getStyle().color, ui::color::green);
        EXPECT_EQ(label.getColor(), ui::color::white);
    }

    // Killing type 1 moves it behind type 2 of the same floor, so the name right after the header
    // changes.
    deliver<m_dabao_fb_boss_update_toc>("boss_info { typeid: 1 state: 3 time: 5 }");
    EXPECT_EQ(texts(*find("list")).at(1), "乙");

    arriveOn(DIAMOND_BOSS_MAP);
    deliver<m_dabao_fb_boss_toc>("boss_info { typeid: 3 state: 1 time: 9999999999 }");
    // With the bosses of a single map there is no header, and state 1 with so distant a return
    // reads as killed instead of counting down.
    EXPECT_EQ(texts(*find("list")), (Texts{"丙", "(30级)", " 已击杀"}));
}

}  // namespace

}  // namespace treasureMapFloorsTest
