#pragma once

#include "runtime/time/TimerManager.h"
#include "ui/windows/BasePanel.h"

class DigitLabel;
class UIButton;

/// The window "聚划算售卖": the bundles on offer with their buy buttons, a one-key buy of the server's combined offer,
/// the bonus and how many are left, and the time until every bundle is refreshed.
class JuHuaSuanPanel : public BasePanel {
public:
    /// The bundles left to buy, a loose picture beside the panel's atlas.
    static constexpr const char* REMAINING_DIGITS = "number/dailyrechargenum1.png";

    JuHuaSuanPanel();

protected:
    void build() override;

private:
    void updateTable();
    /// Shows the time left; at 0 it asks for the next record, each second until one comes.
    void tick();

    Timer countdown_;
    Handle<UIButton> buyAll_;
    Handle<Node> bonus_;
    Handle<Node> bonusIcon_;
    Handle<DigitLabel> remain_;
};
