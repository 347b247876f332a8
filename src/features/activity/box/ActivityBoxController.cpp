/*
 * Opens the box status window on its event and hands each state reply to the view while one is
 * open; a reply that finds no view is dropped, since nothing here stores it.
 */
#include "features/activity/box/ActivityBoxController.h"

#include "features/activity/box/ActivityBoxView.h"
#include "proto/activity.pb.h"
#include "proto/activity.send.h"

FEATURE_ENTRY(ActivityBoxController)

void ActivityBoxController::init() {
    panel_.opensOn(EventType::OPEN_CLOSE_ACTIVITY_BOX,
                   {.atlases = {"allPlist/activityBox.plist"}, .layer = LayerManager::topLayer});
    onMessage<moxproto::m_activity_box_info_toc>([this](const moxproto::m_activity_box_info_toc& state) {
        if (auto* view = panel_.get()) view->updateView(state);
    });
}

void ActivityBoxController::m_activity_box_info_tos() {
    send::m_activity_box_info_tos();
}
