/*
 * Stages the panels of solo dungeons, the tower and a few other instances, with their messages and
 * results. enter and push return callbacks, so that a dungeon and a reply can be written in the
 * table itself; the plain functions hold the other setups. Where a sample both enters and pushes,
 * the entry comes first, as the pushed text is about the dungeon already entered.
 */
#include "devserver/domains/Bag.h"
#include "devserver/domains/Instances.h"
#include "features/instances/InstanceHooks.h"
#include "features/instances/runeTower/InfiniteTowerEvents.h"
#include "features/instances/solo/SoloEvents.h"
#include "gallery/Samples.h"
#include "proto/common_fb.pb.h"
#include "proto/copy.pb.h"
#include "proto/dabao_fb.pb.h"
#include "proto/rune.pb.h"

namespace gallery {
namespace {

constexpr int64_t MERIDIAN_DUNGEON = 640004, FIRST_TEMPLE = 520001, STAR_SOUL = 640017, TOWER = 660001;
constexpr int64_t TEMPLE_TOKEN = 22700100;
/// Any instance serves as the treasure hunter's.
constexpr int64_t HUNTER_MAP = 520002;
/// Its bubble reaches beyond the panel.
constexpr const char* POINTER = "guideTip";

auto enter(int64_t mapId) {
    return [mapId](LocalWorld& world) {
        world.domain<devserver::Instances>().enter(world.player(), mapId);
        world.settle();
    };
}

// The fields are the reply in protobuf's text format. Its type can't be deduced from them, so the
// caller names it as the template argument.
template <class Reply>
auto push(std::string fields) {
    return [fields](LocalWorld& world) { world.push<Reply>(fields); };
}

void enterTemple(LocalWorld& world) {
    // Put in the bag before the entry, so the dungeon opens for a player who has the token.
    world.domain<devserver::Bag>().add(world.player(), TEMPLE_TOKEN);
    enter(FIRST_TEMPLE)(world);
}

void enterHunterMap(LocalWorld& world) {
    // Replaced before the move, so that the map already counts as the hunter's when the client
    // arrives there.
    instanceHooks().getIsTreasureHunterMap = [](int64_t mapId) { return mapId == HUNTER_MAP; };
    world.goTo(HUNTER_MAP);
    world.push<moxproto::m_copy_enter_toc>("map_id: 520002 monster_list: [52000201, 3, 1]");
}

void outwaitAutoFightHint(LocalWorld& world) {
    // Six seconds go by before the panel is asked for, so that the hint isn't in its picture.
    world.advance(6);
}

void climb(LocalWorld& world) {
    world.advance(1.2);  // the real progress comes first
    world.push<moxproto::m_rune_info_toc>("type: 2 level: 9");
}

// The numbers of a monster_list come in threes, beginning with the monster's: 64000402, 1, 1 and
// 64000401, 4, 4 each end in an equal pair, which is what the complete variant shows.
const Samples samples{
    {.name = "OneSelfFBMsgView", .prepare = enter(MERIDIAN_DUNGEON)},
    {.name = "OneSelfFBMsgView.complete",
     .prepare = enter(MERIDIAN_DUNGEON),
     .then = push<moxproto::m_copy_enter_toc>("map_id: 640004 monster_list: [64000402, 1, 1, 64000401, 4, 4]"),
     .tolerated = {POINTER}},
    {.name = "RewardConfirmView",
     .request = {.options = RewardConfirmOptions{MERIDIAN_DUNGEON, true}},
     .tolerated = {POINTER}},
    {.name = "ShenDianFBInforView", .prepare = enterTemple},
    {.name = "TreasureHunterFBMsgView", .prepare = enterHunterMap},
    {.name = "XingHunFBMsgView",
     .role = {.prepare =
                  [](devserver::Server&, devserver::Player& player) {
                      player.saved<moxproto::p_role_detail>().mutable_attr()->set_grade(20);
                  }},
     .prepare = enter(STAR_SOUL),
     .then = push<moxproto::m_dabao_fb_boss_update_toc>("boss_info { typeid: 64001701 state: 1 }"),
     .tolerated = {POINTER}},
    {.name = "YeWaiBossInfoView", .map = 810001},
    {.name = "InfiniteTowerView"},
    {.name = "InfiniteTowerView.top", .prepare = climb, .then = [](LocalWorld& world) { world.advance(1.2); }},
    {.name = "InfiniteSkillView", .request = {.options = TowerSkill{95002, false, {2, 10}}}},
    {.name = "TowerStartCountView", .map = TOWER, .prepare = outwaitAutoFightHint, .request = {.data = 3}},
    {.name = "TowerEndCountView", .map = TOWER, .prepare = outwaitAutoFightHint, .request = {.data = 150}},
    {.name = "InfiniteFBResultView",
     .map = TOWER,
     .prepare = outwaitAutoFightHint,
     .request = {.options = TowerResult{true, {2, 3}}}},
    {.name = "InfiniteFBResultView.loss",
     .map = TOWER,
     .prepare = outwaitAutoFightHint,
     .request = {.options = TowerResult{false, {2, 3}}}},
};

}  // namespace
}  // namespace gallery
