/*
 * Feeds the college's server messages into CollegeModel and ties the college to the rest of the
 * client. The three handlers turn the infos of a message into records through recordOf and hand
 * them to the model, which stores them and refreshes the notices. The init method registers these
 * handlers, the event that opens the panel, the request for the full state and the two red dots.
 */
#include "features/growth/college/CollegeController.h"

#include "features/growth/college/CollegeModel.h"
#include "features/growth/college/CollegeView.h"
#include "features/instances/InstanceHooks.h"
#include "features/mainScreen/FuncNotices.h"
#include "features/mainScreen/icons/ActivityIcons.h"
#include "proto/school.pb.h"
#include "proto/school.send.h"

namespace {

constexpr const char* SPECIAL_RING_ICON = "sq";

CollegeModel& collegeControllerModel() {
    return CollegeModel::getInstance();
}

void m_school_infos_toc(const moxproto::m_school_infos_toc& reply) {
    std::vector<CollegeModel::Record> list;
    for (const auto& info : reply.info_list()) list.push_back(CollegeModel::recordOf(info));
    collegeControllerModel().setCollegeInfoList(list);
}

void m_school_info_toc(const moxproto::m_school_info_toc& reply) {
    if (reply.has_info()) collegeControllerModel().changeCollegeInfoListByType(CollegeModel::recordOf(reply.info()));
}

// The flag goes up before the record is stored, because storing emits p_school_info, and an open
// panel's refresh then reads and clears the flag to tell a raise from a plain push.
void m_school_upgrade_toc(const moxproto::m_school_upgrade_toc& reply) {
    collegeControllerModel().setUpgradeFlag(true);
    if (reply.has_info()) collegeControllerModel().changeCollegeInfoListByType(CollegeModel::recordOf(reply.info()));
}

}  // namespace

FEATURE_ENTRY(CollegeController)

void CollegeController::init() {
    onMessage(m_school_infos_toc);
    onMessage(m_school_info_toc);
    onMessage(m_school_upgrade_toc);
    panel_.opensOn(EventType::OPEN_CLOSE_COLLEGE_VIEW, "allPlist/college.plist");
    instanceHooks().m_school_infos_tos = [] { send::m_school_infos_tos(); };
    FuncNotices::add("college", [] { return collegeControllerModel().isNotice2(); });
    ActivityIcons::add(SPECIAL_RING_ICON, {.redDot = CollegeModel::isSpecialRingsNotice});
}
