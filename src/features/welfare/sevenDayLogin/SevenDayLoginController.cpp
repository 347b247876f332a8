#include "features/welfare/sevenDayLogin/SevenDayLoginController.h"

#include "features/welfare/PassionServicePages.h"
#include "features/welfare/WelfareHallPages.h"
#include "features/welfare/sevenDayLogin/PassionServiceView.h"
#include "features/welfare/sevenDayLogin/SevenDayLoginView.h"

FEATURE_ENTRY(SevenDayLoginController)

void SevenDayLoginController::init() {
    panel_.opensOn(EventType::OPEN_CLOSE_7_DAY_LOGIN_VIEW, {.atlases = {"allPlist/openServerGift.plist"}});
    WelfareHallPages::addSevenDayLogin([] { return std::make_unique<SevenDayLoginView>(true); });
    PassionServicePages::add(PassionServicePages::SEVEN_DAY_LOGIN,
                             [](int) { return std::make_unique<SevenDayLoginView>(false); });
}
