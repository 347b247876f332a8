#pragma once

#include "features/festival/HubPages.h"

class ClaimList;
class TabBar;

/// The holiday's recharge rebate: rows reached by the diamonds recharged during the activity.
class RechargeRebate : public HubPage {
public:
    explicit RechargeRebate(const TabPageOptions& options) : HubPage(options, {.layout = "RechargeRebate"}) {}

protected:
    void buildPage() override;
};

/// The holiday login: rows reached by the days logged in during the activity.
class JieRiLogin : public HubPage {
public:
    explicit JieRiLogin(const TabPageOptions& options) : HubPage(options, {.layout = "JieRiLogin"}) {}

protected:
    void buildPage() override;
};

/// The holiday consecutive recharge: a tab for each pay level, and its days in order.
class HolidayEvenChargeView : public HubPage {
public:
    explicit HolidayEvenChargeView(const TabPageOptions& options)
        : HubPage(options, {.layout = "HolidayEvenChargeView"}) {}

protected:
    void buildPage() override;

private:
    void refresh();
    void showTier();

    Handle<TabBar> tiers_;
    int tier_ = 1;
};
