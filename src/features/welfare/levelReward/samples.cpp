#include "gallery/Samples.h"
#include "proto/gift_level.pb.h"

namespace gallery {
namespace {

/// The gift waits as the server says, which is what places it above the chat box, clear of the main screen's icons.
const Samples levelRewardSamples{
    {.name = "LevelRewardView", .open = pushing<moxproto::m_gift_level_toc>("type: 2 sub_type: 1 level: 50")},
};

}  // namespace
}  // namespace gallery
