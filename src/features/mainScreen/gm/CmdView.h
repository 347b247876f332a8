#pragma once

#include "ui/windows/BasePanel.h"

/// The game-master commands of `CmdConfig`, each with its inputs, above a line for typing any other.
class CmdView : public BasePanel {
protected:
    void build() override;
};
