#pragma once

#include "ui/windows/BaseLayer.h"

/// The channel's player group and service number.
class MainuiQQInfoView : public BaseLayer {
protected:
    void build() override;

private:
    void updateQQInfo();
};
