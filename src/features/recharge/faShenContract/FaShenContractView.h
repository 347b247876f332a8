#pragma once

#include "ui/windows/BasePanel.h"

/// The contracts side by side, each with its effect, struck list price, deposit and button or held stamp; below,
/// the time left of the contract period.
class FaShenContractView : public BasePanel {
public:
    FaShenContractView() : BasePanel({.style = 2}) {}

protected:
    void build() override;

private:
    void flushView();
};
