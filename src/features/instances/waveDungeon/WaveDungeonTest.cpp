/*
 * Follows the wave dungeon from entry to exit through server messages, checking the wave, the
 * kills and the count-down in the panel.
 */
#include "proto/copy.pb.h"
#include "proto/map.pb.h"
#include "support/ActivityDungeonFixture.h"

namespace waveDungeonTest {

using namespace moxproto;

namespace {

constexpr int64_t WAVE_DUNGEON = 64001;

using WaveDungeon = ActivityDungeons;

TEST_F(WaveDungeon, WaveDungeonCountsTheKillsOfEachWave) {
    arriveOn(WAVE_DUNGEON);
    deliver<m_copy_enter_toc>("map_id: 64001 cur_wave_num: 1 total_wave_num: 5");
    EXPECT_TRUE(isOpen("KillShiWangDianFBInfoView"));
    EXPECT_EQ(textOf("wave"), "波数：当前第1波 (1/5)");
    // No monsters are listed yet, so the 20 seconds are not shown.
    deliver<m_map_next_wave_toc>("monster_list { key: 6400101 val: 4 } cur_wave_num: 1 total_wave_num: 5 secs: 20");
    EXPECT_EQ(textOf("nextWave"), "下波刷新时间：00:00:00");
    // This type is not in the wave's list and must not count; only the next one raises the kills
    // to 1.
    deliver<m_copy_monster_toc>("typeid: 6400102");
    deliver<m_copy_monster_toc>("typeid: 6400101");
    EXPECT_EQ(textOf("kills"), "击杀群魔守卫（1/4）");

    // Without a monster list the kills stay at 1/4 while the wave and the count-down move on.
    deliver<m_map_next_wave_toc>("cur_wave_num: 2 total_wave_num: 5 secs: 20");
    EXPECT_EQ(textOf("wave"), "波数：当前第2波 (2/5)");
    EXPECT_EQ(textOf("kills"), "击杀群魔守卫（1/4）");
    EXPECT_EQ(textOf("nextWave"), "下波刷新时间：00:00:20");
    arriveOn(100002);
    EXPECT_FALSE(isOpen("KillShiWangDianFBInfoView"));
}

}  // namespace

}  // namespace waveDungeonTest
