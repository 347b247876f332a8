/*
 * Declares two gallery samples of WorldBossView, one with the default request and one for
 * FAMILY_BOSS.
 */
#include "gallery/Samples.h"
#include "features/instances/worldBoss/WorldBossController.h"

namespace gallery {
namespace {

const Samples worldBossSamples{
    {.name = "WorldBossView"},
    {.name = "WorldBossView.guild", .request = {.type = FAMILY_BOSS}},
};

}  // namespace
}  // namespace gallery
