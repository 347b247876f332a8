#pragma once

#include "ui/windows/BaseLayer.h"

/// The diamonds for the first three places of the rankings in a new server's first three days, a tab of the
/// server-opening celebration.
class ZhuLuXinFuView : public BaseLayer {
public:
    ZhuLuXinFuView() : BaseLayer({.layout = "ZhuLuXinFuView"}) {}

protected:
    void build() override;
};
