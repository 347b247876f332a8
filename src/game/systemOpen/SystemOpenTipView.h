#pragma once

#include "ui/windows/BaseLayer.h"

/// Names the system that the role will get next, and hides when there is none. It looks again on changes of level
/// and rebirth tier and at the turn of the server's day.
class SystemOpenTipView : public BaseLayer {
public:
    void updateView();

private:
    void build() override;
};
