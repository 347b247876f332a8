/*
 * Fills a table of gallery samples for the talk, entry, gift and reward windows met along quests.
 * An entry names its view and gives just what that view needs: a request with an NPC id, a map, or
 * callbacks that work on a LocalWorld. The helpers above the table are those callbacks, and
 * building the table stores them without calling them.
 */
#include "devserver/domains/Maps.h"
#include "devserver/domains/Monsters.h"
#include "features/quests/mission/MissionEvents.h"
#include "features/quests/story/PlotEvents.h"
#include "gallery/Samples.h"
#include "game/scene/Travel.h"

using namespace gallery;

namespace {

constexpr int64_t CHATTING_NPC = 10000205;
constexpr int64_t DAILY_INSTANCE = 630003;

void openGift(LocalWorld&) {
    auto gift = std::make_shared<MissionVO>();
    gift->id = MissionConstant::CREATE_GIFT_MISSION_ID;
    openPanel<EventType::OPEN_CLOSE_CREATEGIFT_MISSION_VIEW>(gift);
}

void openTalk(LocalWorld& world) {
    openPanel<EventType::OPEN_CLOSE_PLOT_TALK_VIEW>({.plot_type = 1});
    world.advance(2);
}

void showSecondSpeaker(LocalWorld& world) {
    // Needs the talk that openTalk puts on screen, so the entry that uses this step has openTalk
    // as its opener.
    world.tap("speech");
    world.advance(2);
}

void clearInstance(LocalWorld& world) {
    // The result of copyOf is dereferenced unchecked, so the player must already be in a map that
    // has a copy. The entry that uses this sets its map to DAILY_INSTANCE.
    world.domain<devserver::Monsters>().clear(*world.domain<devserver::Maps>().copyOf(world.player()));
    world.advance(3);
}

void wait(LocalWorld& world) {
    world.advance(2.4);
}

const Samples samples{
    {.name = "PlotTalkView", .open = openTalk},
    {.name = "PlotTalkView.ownRole", .open = openTalk, .then = showSecondSpeaker},
    {.name = "PlotClosingView", .then = wait},
    {.name = "NpcTalkView", .open = [](LocalWorld&) { GameUtil::openNpcTalk(CHATTING_NPC); }},
    {.name = "LevelMapEnterView", .request = {.npcid = 10000330}},
    {.name = "SuperRmbEnterView", .request = {.npcid = 10000331}},
    {.name = "ZhuanShengNpcView", .request = {.npcid = 10000332}},
    {.name = "ItemShowEnterView", .request = {.npcid = 10000335}},
    {.name = "ShiWangDianNpcView", .request = {.npcid = 10000294}},
    {.name = "JiaoZhuNpcView", .request = {.npcid = 10000336}},
    {.name = "CreateGiftView", .open = openGift},
    {.name = "ActivityRewardView", .map = DAILY_INSTANCE, .prepare = clearInstance},
    {.name = "JipinExpireView", .open = [](LocalWorld& world) { world.play("topItemsExpired"); }},
};

}  // namespace
