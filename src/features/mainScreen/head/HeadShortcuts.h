#pragma once

#include "ui/windows/BaseLayer.h"

class UIButton;

/// The row of buttons under the head: VIP, recharge, the recharge pack, the activity notice or the instance's
/// information, and the red packet.
class HeadShortcuts : public BaseLayer {
protected:
    void build() override;

private:
    void addVipButton();
    void addFubenInfoButton();
    void showFubenInfoButton(bool shown);
    void updateRechargeBtnN();
    void updateBtns();
    void checkBtnState();
    void onLaidOut();

    /// A second of the device's clock; earlier clicks on the instance's button are ignored.
    int64_t canTouchButTime_ = 0;
    Handle<UIButton> rechargePackBtn_;
};
