#include <fmt/format.h>

#include "config/InstanceMaps.h"
#include "devserver/domains/GameMaster.h"
#include "features/guild/family/server/Guilds.h"
#include "features/guild/guardian/GuidePsEvents.h"
#include "gallery/Samples.h"
#include "proto/family.pb.h"
#include "proto/family_defensor.pb.h"

namespace gallery {
namespace {

/// The guardian opens from the sixth guild level on.
constexpr int GUARDIAN_GUILD_LEVEL = 6;

/// The role leads a guild of the guardian's level.
void leadAGuardedGuild(LocalWorld& world) {
    world.domain<devserver::GameMaster>().run(world.player(), "guild");
    auto* guild = world.domain<devserver::Guilds>().guildOf(world.player());
    if (!guild) return;
    guild->set_level(GUARDIAN_GUILD_LEVEL);
    moxproto::m_family_self_toc news;
    news.set_succ(true);
    *news.mutable_family_info() = *guild;
    world.push(news);
    world.settle();
}

const Samples guardianSamples{
    {.name = "GuidePsView", .prepare = leadAGuardedGuild},
    {.name = "GuidePsFinishView", .request = {.options = GuardianChallenge{.is_active = true}}},
    {.name = "GuidePsFinishView.failed",
     .view = "GuidePsFinishView",
     .request = {.options = GuardianChallenge{.is_active = false}}},
    // On the guild's instance, where the challenge is fought and the side panel takes the tracker's place.
    {.name = "GuidePsViewInfoView",
     .map = GUILD_INSTANCE_MAP_ID,
     .open = pushing<moxproto::m_family_defensor_active_toc>("")},
};

}  // namespace
}  // namespace gallery
