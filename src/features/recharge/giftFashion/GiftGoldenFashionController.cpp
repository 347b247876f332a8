/*
 * Connects the fashion missions' messages, panel and main-screen button. States arrive without a
 * request from here and go into the model, which the button's red dot reads. An open request must
 * pass a gate before the panel appears, and a change of the icon list can close it again. Claims
 * are sent straight on to the server.
 */
#include "features/recharge/giftFashion/GiftGoldenFashionController.h"

#include "config/ActIconConstant.h"
#include "features/mainScreen/MainUIModel.h"
#include "features/mainScreen/icons/ActivityIcons.h"
#include "features/mainScreen/icons/IconGate.h"
#include "features/recharge/giftFashion/GiftGoldenFashionModel.h"
#include "features/recharge/giftFashion/GiftGoldenFashionPanel.h"
#include "proto/fashion_mission.send.h"

FEATURE_ENTRY(GiftGoldenFashionController)

namespace {

constexpr const char* BUTTON_KEY = "fashion_mission";

GiftGoldenFashionModel& giftGoldenFashionControllerModel() {
    return GiftGoldenFashionModel::getInstance();
}

/// A request names the art set and the icon that asked; without both it opens nothing, and while the icon is off it
/// says so.
bool mayOpen(const OpenCloseRequest& request) {
    const int64_t icon = request.iconid.value_or(0);
    // The icon check comes last because it may show a tip: a request lacking its type or icon is
    // turned down silently, and only a complete one is told that the icon is off.
    return request.type.value_or(0) > 0 && icon > 0 && isIconOnOrTip(icon);
}

}  // namespace

void GiftGoldenFashionController::init() {
    panel_.opensOn(EventType::OPEN_CLOSE_GIFTGOLDENFASHION_PANEL,
                   {.atlases = {"allPlist/giftFashion.plist"},
                    .picturesAhead = GiftGoldenFashionPanel::picturesAhead,
                    .textsAhead = GiftGoldenFashionPanel::textsAhead,
                    .gate = mayOpen});
    onMessage<moxproto::m_fashion_mission_info_toc>(
        [](const auto& info) { giftGoldenFashionControllerModel().saveData(info); });
    listen<EventType::UPDATE_ICON_LIST>(&GiftGoldenFashionController::updateIconList);
    ActivityIcons::add(BUTTON_KEY, {.redDot = [] { return giftGoldenFashionControllerModel().isNotice(); }});
}

void GiftGoldenFashionController::updateIconList() {
    // The gate guards only the opening, so an open panel is closed here once the event's icon is
    // off.
    if (!MainUIModel::getInstance().isIconOn(ActIconConstant::ICON_GIFTFASHION)) panel_.close();
}

void GiftGoldenFashionController::m_fashion_mission_receive_tos(int64_t actId) {
    send::m_fashion_mission_receive_tos(actId);
}
