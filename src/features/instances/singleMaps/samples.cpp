/*
 * Prepares state for two samples of map 640010: one pushes a progress entry, the other enters the
 * instance.
 */
#include "gallery/Samples.h"
#include "proto/copy.pb.h"

namespace gallery {
namespace {

constexpr int64_t PREMIUM_MOUNT = 640010;

const Samples singleMapsSamples{
    {.name = "JiPingZuoJiFBView.finished",
     .prepare = pushing<moxproto::m_copy_progress_toc>("enter_list: [640010, 1, 0]")},
    {.name = "JiPingZuoJiFBInforView", .prepare = enterInstance(PREMIUM_MOUNT)},
};

}  // namespace
}  // namespace gallery
