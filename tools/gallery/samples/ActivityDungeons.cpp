/*
 * Stages the lottery's windows and the side panels of several dungeons with made-up server
 * messages. A sample may name a map to stand on or a function that brings the world there, and
 * functions that open windows, tap buttons or push messages. The text after a dot tells apart the
 * states of one panel.
 */
#include <fmt/format.h>

#include "devserver/domains/Instances.h"
#include "gallery/Samples.h"
#include "proto/advboss_fb.pb.h"
#include "proto/copy.pb.h"
#include "proto/dabao_fb.pb.h"
#include "proto/map.pb.h"
#include "runtime/Controller.h"
#include "runtime/state/GameGlobal.h"

namespace gallery {
namespace {

constexpr int64_t ADVANCE_BOSS_MAP = 890001, WAVE_DUNGEON = 64001, NEWCOMER_MAP = 810013, DIAMOND_BOSS_MAP = 880001;

// The taps are moved into the callback, which outlives this call. The world settles after each
// one, so that a button in a window just opened is there for the next tap.
auto lotteryThen(std::vector<std::string> taps) {
    return [taps = std::move(taps)](LocalWorld& world) {
        openPanel(EventType::OPEN_CLOSE_CROSS_DUBAO_VIEW);
        world.settle();
        for (const std::string& name : taps) {
            world.tap(name);
            world.settle();
        }
    };
}

void reportAdvanceBosses(LocalWorld& world) {
    world.push<moxproto::m_advboss_fb_boss_info_toc>(
        "boss { typeid: 890001013 is_dead: true } boss { typeid: 890001011 } boss { typeid: 890001012 }");
}

void openSummonWindow(LocalWorld& world) {
    // The report comes before the tap, so the window opens on known bosses: one dead, two alive.
    reportAdvanceBosses(world);
    world.tap("召唤");
    world.settle();
}

/// Bosses of three floors: one alive, one coming back in ten minutes, one killed.
void listFloors(LocalWorld& world) {
    // The message carries absolute times, hence the sums with the server's clock: 600 seconds
    // ahead for the second boss, 1200 for the third.
    world.push<moxproto::m_dabao_fb_boss_toc>(
        fmt::format("boss_info {{ typeid: 88000101 state: 2 }} boss_info {{ typeid: 88000201 state: 1 time: {} }} "
                    "boss_info {{ typeid: 88000301 state: 3 time: {} }}",
                    gameGlobal().serverTime + 600, gameGlobal().serverTime + 1200));
}

void enterWaves(LocalWorld& world) {
    world.domain<devserver::Instances>().enter(world.player(), WAVE_DUNGEON);
    world.settle();
}

void nextWave(LocalWorld& world) {
    world.push<moxproto::m_copy_monster_toc>("typeid: 6400101");
    world.push<moxproto::m_map_next_wave_toc>(
        "monster_list { key: 6400102 val: 2 } cur_wave_num: 2 total_wave_num: 5 secs: 20");
}

const Samples samples{
    {.name = "CrossDuBaoHistoryView", .open = lotteryThen({"竞夺记录"})},
    {.name = "CrossDuBaoHistoryView.numbers", .open = lotteryThen({"竞夺记录", "参与记录", "查看详情"})},
    {.name = "CrossDuBaoBuyersView", .open = lotteryThen({"竞夺记录", "查看详情"})},
    {.name = "CrossDuBaoBuyView", .open = lotteryThen({"我要抽奖"})},
    {.name = "JinJieBossFbInfoView", .map = ADVANCE_BOSS_MAP, .open = reportAdvanceBosses},
    {.name = "JinJieBossSummonView", .map = ADVANCE_BOSS_MAP, .open = openSummonWindow},
    {.name = "NewerDaBaoFbInfoView", .map = NEWCOMER_MAP, .then = listFloors},
    {.name = "NewerDaBaoFbInfoView.diamond", .map = DIAMOND_BOSS_MAP},
    {.name = "KillShiWangDianFBInfoView", .prepare = enterWaves},
    {.name = "KillShiWangDianFBInfoView.nextWave", .prepare = enterWaves, .then = nextWave},
};

}  // namespace
}  // namespace gallery
