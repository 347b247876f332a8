#pragma once

#include "features/recharge/crossWheel/CrossWheelRules.h"
#include "ui/windows/BasePanel.h"

class SpinSelector;

/// The wheel's panel: the eight slots around a pointer, the pool, the draw buttons with their prices, the time left,
/// the player's diamonds and wheel score, and the logs of everyone's wins and of the player's own.
class CrossWheelView : public BasePanel {
public:
    static constexpr int ALL_LOG_TAB = 1, SELF_LOG_TAB = 2;

    void updateInfo(const moxproto::m_cross_wheel_info_toc& info);
    void updateLogs(const moxproto::m_cross_wheel_log_toc& logs);
    void updatePool(int64_t money);
    void updateLotteryLog(const crossWheel::Entries& drawn);

protected:
    void build() override;
    void onEnter() override;
    void onExit() override;

private:
    void requestDraw(int type);
    void drawSlots();
    void showLog();
    /// Hands over the winnings that wait, once: the flying icons and the diamonds' tip.
    void deliver();
    void finishDraw();

    moxproto::m_cross_wheel_info_toc info_;
    crossWheel::Entries selfLog_, allLog_, pending_;
    Handle<SpinSelector> wheel_;
    bool skipAnimation_ = true;
    int shownLog_ = SELF_LOG_TAB;
};
