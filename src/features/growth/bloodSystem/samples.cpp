/*
 * Registers a gallery sample that opens the blood line's panel by its event and then pushes level
 * 12.
 */
#include "gallery/Samples.h"
#include "proto/blood2.pb.h"

namespace gallery {
namespace {

const Samples bloodSystemSamples{
    {.name = "BloodSystemView.raised",
     .view = "BloodSystemView",
     .open = [](LocalWorld&) { openPanel(EventType::OPEN_CLOSE_BLOOD_SYSTEM_VIEW); },
     .then = pushing<moxproto::m_blood2_info_toc>("level: 12")},
};

}  // namespace
}  // namespace gallery
