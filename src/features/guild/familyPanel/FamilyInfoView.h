#pragma once

#include "ui/windows/BaseLayer.h"

/// The first tab of the guild panel: the guild's standing, its members' notice and buff, the icons of the guild's
/// activities, and the buttons that raise the guild, donate and go to the guild map.
class FamilyInfoView : public BaseLayer {
public:
    FamilyInfoView() : BaseLayer({.layout = "FamilyInfoView"}) {}

private:
    void build() override;
    void showValues();
    void showNotice();
    void showBuff();
    void showIcons();
    void levelUp();
    void goToGuildMap();
    void goEscort();
    void openBuffTip();

    int64_t level_ = 1;
    Handle<Node> levelUp_;
    Handle<Node> buffTip_;
};
