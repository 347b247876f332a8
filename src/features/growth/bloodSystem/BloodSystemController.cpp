#include "features/growth/bloodSystem/BloodSystemController.h"

#include "features/growth/bloodSystem/BloodSystemModel.h"
#include "features/growth/bloodSystem/BloodSystemView.h"
#include "proto/blood2.pb.h"

namespace {

void m_blood2_info_toc(const moxproto::m_blood2_info_toc& reply) {
    BloodSystemModel::getInstance().updateBloodInfo(reply.level());
}

}  // namespace

FEATURE_ENTRY(BloodSystemController)

// A raise changes nothing by its reply: the level comes with the next report.
void BloodSystemController::init() {
    onMessage(m_blood2_info_toc);
    onMessage<moxproto::m_blood2_up_toc>([] {});
    // A role of level 0 is shown its first tier's frames grey.
    panel_.opensOn(EventType::OPEN_CLOSE_BLOOD_SYSTEM_VIEW,
                   {.atlases = {"allPlist/bloodSystem.plist"},
                    .shownGrey = BloodSystemView::greyFrames(),
                    .picturesAhead = [] { return std::vector<std::string>{BloodSystemView::LEVEL_DIGITS}; }});
}
