#pragma once

#include "ui/windows/BaseLayer.h"
#include "ui/windows/BasePanel.h"

/// "令牌升级": the guild token and the glory token on two tabs, each with the worn level beside the next, the
/// material that the next costs and the exchange of the worn token for it.
class FamilyDecree : public BasePanel {
public:
    explicit FamilyDecree(const OpenCloseRequest& request);

private:
    void build() override;
    void onCloseClickedHandler() override;

    int index_ = 1;
};

/// One token's tab: `position` is its wear position, 801 or 802.
class FamilyDecreePage : public BaseLayer {
public:
    explicit FamilyDecreePage(int64_t position) : BaseLayer({.layout = "FamilyDecree.tab"}), position_(position) {}

private:
    void build() override;
    void drawTab();

    int64_t position_;
};
