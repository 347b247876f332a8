#pragma once

#include "ui/windows/BaseLayer.h"

/// Shows the next reward of the seven-day login and when it can be had. Empty while there is none.
class SevenDayLoginButton : public BaseLayer {
protected:
    void build() override;

private:
    void refresh();
    void createSevenDayLoginBtn(int day, bool claimable, int openLevel);
    void addCountDown();
    void checkVisibleSevenDayLoginBtn();
};
