/*
 * Connects the seven-day login page to its own panel event, the welfare hall and the celebration's
 * tab. `init` hands over factories rather than finished pages.
 */
#include "features/welfare/sevenDayLogin/SevenDayLoginController.h"

#include "features/welfare/PassionServicePages.h"
#include "features/welfare/WelfareHallPages.h"
#include "features/welfare/openServerGift/OpenServerGiftModel.h"
#include "features/welfare/sevenDayLogin/PassionServiceView.h"
#include "features/welfare/sevenDayLogin/SevenDayLoginView.h"

FEATURE_ENTRY(SevenDayLoginController)

namespace {

constexpr const char* SEVEN_DAY_LOGIN_ATLAS = "allPlist/sevenDayLogin.plist";

}  // namespace

PanelRules SevenDayLoginController::pageRules() {
    return {.pageAtlases = {SEVEN_DAY_LOGIN_ATLAS}, .picturesAhead = SevenDayLoginView::picturesAhead};
}

void SevenDayLoginController::init() {
    PanelRules rules = pageRules();
    // Added to this copy only: other panels that take `pageRules` do not get the celebration's
    // atlas.
    rules.atlases = {"allPlist/openServerGift.plist"};
    panel_.opensOn(EventType::OPEN_CLOSE_7_DAY_LOGIN_VIEW, std::move(rules));
    WelfareHallPages::addSevenDayLogin([] { return std::make_unique<SevenDayLoginView>(true); },
                                       SevenDayLoginView::picturesAhead);
    // The tab number is ignored, as this page serves a single tab.
    PassionServicePages::add(PassionServicePages::SEVEN_DAY_LOGIN,
                             [](int) { return std::make_unique<SevenDayLoginView>(false); });
}
