#include "gallery/Samples.h"
#include "features/quests/escort/EscortEvents.h"
#include "proto/send_npc.pb.h"

namespace gallery {
namespace {

const Samples escortSamples{
    {.name = "NpcEscortPrisonerCompleteView", .request = {.options = EscortRewardOptions{.isSwep = true}}},
    {.name = "NpcEscortPrisonerInfoView",
     .open = pushing<moxproto::m_send_npc_info_toc>("type: 1 level: 5 countdown: 600"),
     .differsOnReopening = "its opening pushes an escort of ten minutes anew; the one left open has run out"},
    // The best prisoner drawn, the panel points at "开始押送" instead of "刷新".
    {.name = "NpcEscortPrisonerView.startGuide",
     .view = "NpcEscortPrisonerView",
     .then = pushing<moxproto::m_send_npc_random_toc>("type: 1 level: 5 free_num: 1")},
};

}  // namespace
}  // namespace gallery
