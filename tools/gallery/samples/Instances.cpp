/*
 * Fills a table of gallery samples for dungeon and boss windows. Some entries need just a name, a
 * map or a request, while others bring their view up by pushing a server message written as
 * protobuf text. reportBosses makes such openers, so that two boss samples differ only in the
 * statistics they push.
 */
#include "features/instances/InstanceEvents.h"
#include "features/instances/dungeon/DungeonController.h"
#include "features/instances/worldBoss/WorldBossController.h"
#include "gallery/Samples.h"
#include "proto/relive.pb.h"
#include "proto/world_boss_fb.pb.h"

namespace gallery {
namespace {

// Called while the table is built; the push happens later, when the returned callable runs. The
// text is moved into the closure, which therefore owns it and can run more than once.
auto reportBosses(std::string statistics) {
    return [statistics = std::move(statistics)](LocalWorld& world) {
        world.push<moxproto::m_world_boss_fb_info_toc>(statistics);
    };
}

void enterGodStoneMine(LocalWorld& world) {
    DungeonController::requestEnterFB(631001);
    world.settle();
}

// In the first BossView report one monster has no cur_num while the two others stand at 1 of 1, so
// one picture holds both cases.
const Samples samples{
    {.name = "BossRebornView"},
    {.name = "BossRebornView.onlySafe",
     .open = [](LocalWorld& world) { world.push<moxproto::m_role2_dead_toc>("relive_type: 2"); }},
    {.name = "WorldBossView"},
    {.name = "WorldBossView.guild", .request = {.type = FAMILY_BOSS}},
    {.name = "HeroFBEntryView",
     .request = {.options = HeroTrialOptions{.id = 10000103, .accept_level = 100, .current_status = 2}}},
    {.name = "BossView",
     .map = 831001,
     .open = reportBosses(R"(monster_statistic { typeid: 83100101 monster_name: "世界·玄冰兽" max_num: 1 }
                             monster_statistic { typeid: 83100201 monster_name: "世界·镇妖魔王" cur_num: 1 max_num: 1 }
                             monster_statistic { typeid: 83100301 monster_name: "世界·闪电魔" cur_num: 1 max_num: 1 })")},
    {.name = "BossView.single",
     .map = 831001,
     .open =
         reportBosses(R"(monster_statistic { typeid: 83100101 monster_name: "世界·玄冰兽" cur_num: 7 max_num: 10 })")},
    {.name = "EveryDayFBMsgView", .prepare = enterGodStoneMine},
    {.name = "FactionFbMsgView", .map = 920001},
};

}  // namespace
}  // namespace gallery
