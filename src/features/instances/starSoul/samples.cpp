#include "gallery/Samples.h"
#include "devserver/core/Player.h"
#include "proto/dabao_fb.pb.h"
#include "proto/role.pb.h"

namespace gallery {
namespace {

constexpr int64_t STAR_SOUL = 640017;

const Samples starSoulSamples{
    {.name = "XingHunFBMsgView",
     .role = {.prepare =
                  [](devserver::Server&, devserver::Player& player) {
                      player.saved<moxproto::p_role_detail>().mutable_attr()->set_grade(20);
                  }},
     .prepare = enterInstance(STAR_SOUL),
     .then = pushing<moxproto::m_dabao_fb_boss_update_toc>("boss_info { typeid: 64001701 state: 1 }"),
     .tolerated = {GUIDE_POINTER}},
};

}  // namespace
}  // namespace gallery
