#include "gallery/Samples.h"
#include "features/activity/hangup/HangupPracticeController.h"
#include "features/quests/idleExp/IdleExpEvents.h"
#include "proto/lixianguaji.pb.h"

namespace gallery {
namespace {

/// No control opens the panel, so the sample opens it itself, with an hour left and some experience stored.
void openWithPractice(LocalWorld& world) {
    world.push<moxproto::m_lixianguaji_info_toc>("time: 5400 giftnum: 36000");
    HangupPracticeController::getInstance().openPanel();
    dispatchEvent<EventType::GUAJI_INFO_GUAJIPARACTICE_VIE>({3600, 1200});
}

const Samples hangupSamples{
    {.name = "HangupPracticePanel", .open = openWithPractice, .differsOnReopening = PRACTICE_COUNTED_THROUGH_A_LEAP},
};

}  // namespace
}  // namespace gallery
