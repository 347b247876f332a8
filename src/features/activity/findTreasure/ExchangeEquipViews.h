#pragma once

#include "ui/windows/BasePanel.h"

class TabHost;
struct ExchangeRewardCounts;

/// Treasure points spent on the deals of the materials list, some of which also take a worn piece of equipment.
class ExchangeEquipView : public BasePanel {
public:
    ExchangeEquipView() : BasePanel({.style = 2, .size = {720, 500}}) {}

protected:
    void build() override;
    void onExit() override;

private:
    void showCounts(const ExchangeRewardCounts& counts);
    void showDeals();
    void showScore();

    TabHost* tabs_ = nullptr;
    std::vector<int> counts_;
    /// Whether the last opening left a deal to exchange.
    bool noticeBefore_ = false;
    bool guideShown_ = false;
};

/// Who exchanged what, as the server logs it.
class ExchangeRecordView : public BasePanel {
public:
    ExchangeRecordView() : BasePanel({.style = 2, .size = {720, 440}}) {}

protected:
    void build() override;
};
