#pragma once

#include "ui/windows/BasePanel.h"

/// Explains the PK value and clears it for diamonds.
class PkValueClearView : public BasePanel {
public:
    PkValueClearView() : BasePanel({.style = 2}) {}

protected:
    void build() override;
};
