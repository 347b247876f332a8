/*
 * Opens the two invitation panels, each by its own event and with its own atlas, and hands every
 * pushed group list to the model, which the first panel reads when it is built.
 */
#include "features/welfare/addGroupGifts/AddGroupGiftsController.h"

#include "features/welfare/addGroupGifts/AddGroupGiftsModel.h"
#include "features/welfare/addGroupGifts/AddGroupGiftsViews.h"

FEATURE_ENTRY(AddGroupGiftsController)

void AddGroupGiftsController::init() {
    panel_.opensOn(EventType::OPEN_CLOSE_ADD_GROUP_GIFTS_VIEW, "allPlist/addGroupGifts.plist");
    other_.opensOn(EventType::OPEN_CLOSE_ADD_GROUP_GIFTS_OTHER_VIEW, "allPlist/addGroupGiftsAnother.plist");
    onMessage<moxproto::m_qq_group_info_toc>(
        [](const moxproto::m_qq_group_info_toc& push) { AddGroupGiftsModel::getInstance().setQQGroupInfo(push); });
}
