/*
 * Registers two gallery samples of the relive dialog, one of them opened by a death message.
 */
#include "gallery/Samples.h"
#include "proto/relive.pb.h"

namespace gallery {
namespace {

const Samples reliveSamples{
    {.name = "BossRebornView"},
    {.name = "BossRebornView.onlySafe", .open = pushing<moxproto::m_role2_dead_toc>("relive_type: 2")},
};

}  // namespace
}  // namespace gallery
