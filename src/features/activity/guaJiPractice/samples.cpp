#include "gallery/Samples.h"
#include "proto/guaji.pb.h"

namespace gallery {
namespace {

// An hour and a half of practice stored and not yet collected: two fifths of the cap fill the ball.
const Samples guaJiPracticeSamples{
    {.name = "GuaJiParacticeView.stored",
     .view = "GuaJiParacticeView",
     .then = pushing<moxproto::m_guaji_info_toc>("time: 5400 exp: 12000000")},
};

}  // namespace
}  // namespace gallery
