#pragma once

#include "ui/windows/BaseLayer.h"

/// The short announcement under the main-screen creation-boss icon: which creation god has appeared where, with a
/// button that takes the role there. It goes after 10 seconds.
class ChuangshiBossTipView : public BaseLayer {
public:
    ChuangshiBossTipView();

    /// Shows the model's last creation god.
    void updateView();

protected:
    void build() override;
};
