#pragma once

#include <optional>

#include "runtime/events/EventArgs.h"
#include "runtime/time/TimerManager.h"
#include "tables/cfg_hat.h"
#include "ui/windows/BasePanel.h"

/// The hat: locked, its unlock; else the current tier and its attributes beside the next star's, the progress to it,
/// its cost, the one-step raise or the advance to the next tier, and the automatic cultivation, one request at a
/// time. Refreshes are gathered into one every 0.3 seconds.
class HatPanel : public BasePanel {
public:
    explicit HatPanel(const OpenCloseRequest&) : BasePanel({.style = 1, .layout = "HatView"}) {}

    void startAuto();
    void stopAuto();
    /// A cultivation reply came: the next request may go.
    void canNextAuto() { canNext_ = true; }
    bool isAuto() const { return auto_.running(); }

protected:
    void build() override;
    void onExit() override;

private:
    void updateView();
    void goodsChange();
    void showLocked();
    void showTier(const char* side, int64_t jie);
    void updateNodeAttrs(const char* column, const gameconfig::cfg_hatRow& row);
    void showCost(const char* caption, const config::Item& cost);
    void onRedButton();
    void onAutoButton();
    void updateSkin();

    bool use_gold_ = true;
    std::optional<gameconfig::cfg_hatRow> nexConfig_;
    int64_t currProcess_ = 0;
    bool isJinjie_ = false;
    bool canNext_ = true;
    Timer auto_;
    Timer refresh_;
};
