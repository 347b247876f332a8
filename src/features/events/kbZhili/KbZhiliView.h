#pragma once

#include <vector>

#include "ui/windows/BasePanel.h"

class UIButton;

/// The three levels of berserk power, their prices and the level held; a higher level costs the difference.
class KbZhiliView : public BasePanel {
public:
    KbZhiliView();

protected:
    void build() override;

private:
    void showHeld(int64_t held);
    void buy(size_t row) const;

    int64_t held_ = 0;
    std::vector<Handle<UIButton>> buttons_;
};
