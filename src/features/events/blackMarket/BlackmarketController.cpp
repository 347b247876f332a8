/*
 * Ties the black market's messages to its panel and main-screen icon. An info reply goes to the
 * model, then to the icon, then to the panel if it is open. Icon list changes lead to a new info
 * request through one shared timer.
 */
#include "features/events/blackMarket/BlackmarketController.h"

#include "config/ActIconConstant.h"
#include "features/events/blackMarket/BlackmarketModel.h"
#include "features/events/blackMarket/BlackmarketView.h"
#include "features/mainScreen/MainUIEvents.h"
#include "features/mainScreen/MainUIModel.h"
#include "features/mainScreen/icons/ActivityIcons.h"
#include "proto/black_market.pb.h"
#include "proto/black_market.send.h"

FEATURE_ENTRY(BlackmarketController)

namespace {

constexpr const char* BLACKMARKET_CONTROLLER_ICON_KEY = "black_market";
constexpr double REFRESH_DELAY = 1;

}  // namespace

void BlackmarketController::init() {
    panel_.opensOn(EventType::OPEN_CLOSE_BLACKMARKET_VIEW,
                   {.atlases = {"allPlist/zhekoushop.plist", "allPlist/blackmarket.plist"}});
    onMessage<moxproto::m_black_market_info_toc>([this](const moxproto::m_black_market_info_toc& info) {
        // The model comes first, because the icon's redDot reads isNotice() from it.
        BlackmarketModel::getInstance().updateInfo(info);
        ActivityIcons::refresh({BLACKMARKET_CONTROLLER_ICON_KEY});
        if (auto* view = panel_.get()) view->updateView(info);
    });
    // A purchase is answered by the next state.
    onMessage<moxproto::m_black_market_buy_toc>([] {});
    listen<EventType::UPDATE_ICON_LIST>(&BlackmarketController::updateIconList);
    ActivityIcons::add(BLACKMARKET_CONTROLLER_ICON_KEY,
                       {.redDot = [] { return BlackmarketModel::getInstance().isNotice(); }});
}

void BlackmarketController::updateIconList() {
    // One request a second after the last of a burst of changes.
    if (MainUIModel::getInstance().isIconOn(ActIconConstant::BLACKMARKET_ICON))
        refresh_.lasting(REFRESH_DELAY, {.onEnd = [] { send::m_black_market_info_tos(); }});
}
