/*
 * Sets up the reward windows for the gallery: the gift from a hand-made quest, the daily reward by
 * clearing an instance, and the expiry notice by playing a prepared scenario.
 */
#include "gallery/Samples.h"
#include "devserver/domains/Maps.h"
#include "devserver/domains/Monsters.h"
#include "features/quests/mission/MissionEvents.h"

namespace gallery {
namespace {

constexpr int64_t DAILY_INSTANCE = 630003;

void openGift(LocalWorld&) {
    auto gift = std::make_shared<MissionVO>();
    // The id is enough here, since the view finds its gifts by it.
    gift->id = MissionConstant::CREATE_GIFT_MISSION_ID;
    openPanel<EventType::OPEN_CLOSE_CREATEGIFT_MISSION_VIEW>(gift);
}

void clearInstance(LocalWorld& world) {
    // Dereferences the player's instance, so the player must already be in one; the sample's map
    // provides it.
    world.domain<devserver::Monsters>().clear(*world.domain<devserver::Maps>().copyOf(world.player()));
    world.advance(3);
}

const Samples rewardsSamples{
    {.name = "CreateGiftView", .open = openGift},
    {.name = "ActivityRewardView", .map = DAILY_INSTANCE, .prepare = clearInstance},
    // The stamp 已过期 lies on its own item, count and all.
    {.name = "JipinExpireView",
     .open = [](LocalWorld& world) { world.play("topItemsExpired"); },
     .tolerated = {"yiguoqi.png"}},
};

}  // namespace
}  // namespace gallery
