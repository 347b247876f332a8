/*
 * Adds the all-people page to its welfare-hall tab as a function, so a page is made only when that
 * function is called.
 */
#include "features/welfare/allPeopleWelfare/QuanMinFuLiController.h"

#include "features/welfare/WelfareHallPages.h"
#include "features/welfare/allPeopleWelfare/QuanMinFuLiView.h"

FEATURE_ENTRY(QuanMinFuLiController)

void QuanMinFuLiController::init() {
    WelfareHallPages::add(WelfareTab::AllPeopleWelfare, [] { return std::make_unique<QuanMinFuLiView>(); });
}
