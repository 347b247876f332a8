#pragma once

#include "runtime/time/Deadline.h"
#include "ui/windows/BasePanel.h"

/// The money tree: the free shakes left with their cool-down, the forced shake and its price, and the monthly card's
/// offer of shakes without cool-down.
class CaishenView : public BasePanel {
public:
    CaishenView() : BasePanel({.style = 2}) {}

protected:
    void build() override;

private:
    void updateView();
    void tapFree();
    void offerClear();

    Deadline cd_;
};
