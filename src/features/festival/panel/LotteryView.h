#pragma once

#include <array>

#include "ui/windows/BasePanel.h"

class SpinSelector;
class DigitLabel;
class LabelContentUtil;

/// The festival turntable: ten prizes around the wheel, a selector that spins to the slot drawn, the prize pool as
/// seven rolling digits, and what players have won.
class LotteryView : public BasePanel {
public:
    static constexpr int SLOTS = 10;
    static constexpr int POOL_DIGITS = 7;
    /// The pool prize, whose log line names the diamonds it held.
    static constexpr int64_t POOL_PRIZE_ITEM = 2000393;

    LotteryView() : BasePanel({.style = 1, .bgImg = "#lottery/bg.png"}) {}

    /// The lines of the prize log made so far.
    size_t shownLogs() const { return logsAdded_; }
    /// The pool as it stands on the digits.
    std::string shownPool() const;

protected:
    void build() override;

private:
    void updateChouJiangInfo(int rewardId);
    void updateLotteryContent();
    void updateGold(int64_t gold);
    void updateLogLayer();
    void addLogBatch();

    Handle<SpinSelector> wheel_;
    std::array<Handle<DigitLabel>, POOL_DIGITS> digits_{};
    int64_t shownGold_ = 0;
    Handle<LabelContentUtil> logs_;
    size_t logsAdded_ = 0;
    Timer logBatches_;
};
