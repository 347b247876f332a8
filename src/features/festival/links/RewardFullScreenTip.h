#pragma once

#include "config/CellValues.h"
#include "runtime/events/EventArgs.h"
#include "ui/windows/BaseLayer.h"

/// What a holiday reward gave, over the whole screen, until "确 认".
class RewardFullScreenTip : public BaseLayer {
public:
    explicit RewardFullScreenTip(const OpenCloseRequest& request);

protected:
    void build() override;

private:
    int type_ = 1;
    std::vector<config::Item> items_;
};
