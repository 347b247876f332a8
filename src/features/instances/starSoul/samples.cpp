#include "gallery/Samples.h"
#include "proto/dabao_fb.pb.h"

namespace gallery {
namespace {

constexpr int64_t STAR_SOUL = 640017;

const Samples starSoulSamples{
    {.name = "XingHunFBMsgView",
     .role = rebornTo(20),
     .prepare = enterInstance(STAR_SOUL),
     .then = pushing<moxproto::m_dabao_fb_boss_update_toc>("boss_info { typeid: 64001701 state: 1 }"),
     // The side panel is narrower than the bubble of its pointer at "下一关", whose words reach over the map beside it.
     .tolerated = {"text guideTip \"前往下一关\""}},
};

}  // namespace
}  // namespace gallery
