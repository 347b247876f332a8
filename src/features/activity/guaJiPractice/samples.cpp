#include "gallery/Samples.h"
#include "proto/guaji.pb.h"

namespace gallery {
namespace {

const Samples guaJiPracticeSamples{
    {.name = "GuaJiParacticeView", .differsOnReopening = PRACTICE_COUNTED_THROUGH_A_LEAP},
    // An hour and a half of practice stored and not yet collected: two fifths of the cap fill the ball.
    {.name = "GuaJiParacticeView.stored",
     .view = "GuaJiParacticeView",
     .then = pushing<moxproto::m_guaji_info_toc>("time: 5400 exp: 12000000")},
    // The envoy's claim of the same store, which counts on as this panel does.
    {.name = "NpcActivityExpGetView", .differsOnReopening = PRACTICE_COUNTED_THROUGH_A_LEAP},
};

}  // namespace
}  // namespace gallery
