#pragma once

#include "ui/controls/UIButton.h"

/// Shows the PK mode that the server has confirmed, and opens the chooser.
class PkModeButton : public UIButton {
public:
    PkModeButton();

private:
    void updatePKMode(int mode);
    void toggleChooser();

    Handle<Node> chooser_;
};
