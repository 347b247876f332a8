#include "gallery/Samples.h"
#include "devserver/domains/Instances.h"
#include "proto/copy.pb.h"

namespace gallery {
namespace {

constexpr int64_t PREMIUM_MOUNT = 640010;
/// Its bubble reaches beyond the panel.
constexpr const char* POINTER = "guideTip";

const Samples samples{
    {.name = "CaiLiaoFBView", .tolerated = {POINTER}},
    {.name = "CaiLiaoFBView.starSoul", .then = [](LocalWorld& world) { world.tap("星魂副本"); }},
    {.name = "EveryDayFBView", .tolerated = {POINTER}},
    {.name = "JiPingZuoJiFBView.finished",
     .prepare = [](LocalWorld& world) { world.push<moxproto::m_copy_progress_toc>("enter_list: [640010, 1, 0]"); }},
    {.name = "JiPingZuoJiFBInforView",
     .prepare =
         [](LocalWorld& world) {
             world.domain<devserver::Instances>().enter(world.player(), PREMIUM_MOUNT);
             world.settle();
         }},
};

}  // namespace
}  // namespace gallery
