#pragma once

#include "features/recharge/giftFashion/GiftGoldenFashionModel.h"
#include "runtime/time/Deadline.h"
#include "ui/windows/BasePanel.h"

class TabHost;

/// The acts of the event as tabs down the left, and the chosen act's page.
class GiftGoldenFashionPanel : public BasePanel {
public:
    explicit GiftGoldenFashionPanel(const OpenCloseRequest& request);

protected:
    void build() override;

private:
    void updateNotice();

    OpenCloseRequest request_;
    TabHost* tabs_ = nullptr;
};

/// One act: its title, its showcase, two mission cards joined by "+", "=" and the reward card, and the time left.
class GiftFashionActView : public BaseLayer {
public:
    explicit GiftFashionActView(GiftGoldenFashionModel::ActRow act);

protected:
    void build() override;

private:
    void placeShowcase();
    void updateView();

    GiftGoldenFashionModel::ActRow act_;
    Deadline countDown_;
};
