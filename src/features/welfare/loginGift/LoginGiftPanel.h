#pragma once

#include "features/welfare/loginGift/LoginGiftEvents.h"
#include "game/util/Rewards.h"
#include "ui/windows/BasePanel.h"

/// The login gift's window: its items and the claim. While it is shown the main screen is hidden and automatic
/// questing waits.
class LoginGiftPanel : public BasePanel {
public:
    explicit LoginGiftPanel(const OpenCloseRequest& request);

    /// "item,count,bind|…", in order; a bind flag above 0 is bound, and an entry without one is unbound.
    static ItemList items(std::string_view data);

protected:
    void build() override;
    void onCloseClickedHandler() override { claimAndClose(); }

private:
    /// Both buttons claim the gift, once, and give the screen back.
    void claimAndClose();
    static void onNextStep();

    LoginGiftOffer offer_;
    bool claimed_ = false;
};
