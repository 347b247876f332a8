#pragma once

#include "ui/windows/BasePanel.h"

/// The guild shop, which sells the server's goods of the day for guild contribution.
class FamilyShopView : public BasePanel {
public:
    explicit FamilyShopView(const OpenCloseRequest& request = {});

private:
    void build() override;
    void onCloseClickedHandler() override;
    void showContribution();
    void showGoods();
};
