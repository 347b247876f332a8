/*
 * Ties this feature's views to the ways they are opened. `init` binds two panels to their
 * open/close events and hands PassionServicePages a factory for three tabs, so a tab's view is
 * built when its factory is called and the controller itself holds none.
 */
#include "features/welfare/openingOffers/OpeningOffersController.h"

#include "features/welfare/PassionServicePages.h"
#include "features/welfare/openingOffers/ShengQiJiangLingView.h"
#include "features/welfare/openingOffers/WangChengView.h"
#include "features/welfare/openingOffers/ZhuLuXinFuView.h"

FEATURE_ENTRY(OpeningOffersController)

void OpeningOffersController::init() {
    tips_.opensOn(EventType::OPEN_CLOSE_SHENG_QI_TIPS_VIEW);
    suit_.opensOn(EventType::OPEN_CLOSE_TAO_ZHUANG_VIEW);
    PassionServicePages::add(PassionServicePages::ARTIFACT_PACK,
                             [](int) { return std::make_unique<ShengQiJiangLingView>(); });
    // The celebration's tab number counts as no argument: the opening form.
    PassionServicePages::add(PassionServicePages::KING_CITY, [](int) { return std::make_unique<WangChengView>(); });
    PassionServicePages::add(PassionServicePages::TOP_THREE, [](int) { return std::make_unique<ZhuLuXinFuView>(); });
}
