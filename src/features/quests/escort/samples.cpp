#include "gallery/Samples.h"
#include "features/quests/escort/EscortEvents.h"
#include "proto/send_npc.pb.h"

namespace gallery {
namespace {

const Samples escortSamples{
    {.name = "NpcEscortPrisonerCompleteView", .request = {.options = EscortRewardOptions{.isSwep = true}}},
    {.name = "NpcEscortPrisonerInfoView",
     .open = pushing<moxproto::m_send_npc_info_toc>("type: 1 level: 5 countdown: 600")},
};

}  // namespace
}  // namespace gallery
