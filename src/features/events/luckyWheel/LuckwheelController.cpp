/*
 * Connects the lucky wheel to the game: opening its panel, storing its state, and keeping the dot
 * on its icon current. init() registers the handlers and asks for the state on entering the world.
 * A state reply goes into the model, whose signal refreshes the icon, while a draw reply goes
 * straight to the open view.
 */
#include "features/events/luckyWheel/LuckwheelController.h"

#include "features/events/luckyWheel/LuckwheelModel.h"
#include "features/events/luckyWheel/LuckwheelView.h"
#include "features/mainScreen/icons/ActivityIcons.h"
#include "proto/lucky_corona.pb.h"
#include "proto/lucky_corona.send.h"
#include "runtime/Helper.h"
#include "runtime/WorldEntry.h"

FEATURE_ENTRY(LuckwheelController)

namespace {

constexpr const char* LUCKWHEEL_CONTROLLER_ICON_KEY = "luckywheel";

LuckwheelModel& luckwheelControllerModel() {
    return LuckwheelModel::getInstance();
}

}  // namespace

void LuckwheelController::init() {
    // A second open brings the wheel that is open to the front.
    panel_.opensOn(EventType::OPEN_CLOSE_LUCKY_WHEEL_VIEW,
                   {.atlases = {"allPlist/luckwheel.plist"}, .whenOpen = WhenOpen::BringToFront});
    onMessage<moxproto::m_lucky_corona_info_toc>([](const auto& reply) { luckwheelControllerModel().setInfo(reply); });
    // Refusals reach the handler too, because it has to clear isPlaying after one.
    onMessage(&LuckwheelController::m_lucky_corona_fetch_toc, Refusal::Handled);
    WorldEntry::ask(*this, {.name = "m_lucky_corona_info_tos", .send = send::m_lucky_corona_info_tos, .delay = 1});
    ActivityIcons::add(LUCKWHEEL_CONTROLLER_ICON_KEY, {.redDot = [] { return luckwheelControllerModel().isNotice(); }});
    ui::watch(this, luckwheelControllerModel().infoChanged,
              [] { ActivityIcons::refresh({LUCKWHEEL_CONTROLLER_ICON_KEY}); });
}

void LuckwheelController::m_lucky_corona_fetch_toc(const moxproto::m_lucky_corona_fetch_toc& reply) {
    // A refused draw gives the view no result to play, so the flag is cleared here.
    if (!Helper::errorHandler(reply)) {
        luckwheelControllerModel().isPlaying = false;
        return;
    }
    // The wheel may have been closed before the reply came; then there is no view to update.
    if (auto* view = panel_.get()) view->updateInfo(reply);
}
