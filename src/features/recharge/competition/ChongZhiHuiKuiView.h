#pragma once

#include "ui/windows/BasePanel.h"

/// The one panel of the recharge competitions: the event's title, its recharge tab and its comparison tab.
class ChongZhiHuiKuiView : public BasePanel {
public:
    explicit ChongZhiHuiKuiView(const OpenCloseRequest& request);

protected:
    void build() override;

private:
    int64_t event_;
    int index_;
};
