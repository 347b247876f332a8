#pragma once

#include <memory>
#include <vector>

#include "proto/regression.pb.h"
#include "ui/windows/BaseLayer.h"

/// The reward rows of one sub-activity of the returning-player event, by ascending `sort_id`.
class RegressionTab : public BaseLayer {
public:
    /// An empty list keeps the rows shown.
    void updateView(const std::vector<moxproto::p_regression_row>& rows);
    /// Marks a row claimed, where it stands.
    void updateTableView(int64_t type);

protected:
    explicit RegressionTab(int64_t kind) : BaseLayer({.layout = "RegressionTab"}), kind_(kind) {}

private:
    void redraw();

    int64_t kind_;
    std::vector<moxproto::p_regression_row> data_;
};

/// Gifts for coming back; the server gives them, so they have no claim.
class HonorRegressionComeBack : public RegressionTab {
public:
    HonorRegressionComeBack();
};

/// Seven days of login rewards.
class HonorRegressionDailyRecharge : public RegressionTab {
public:
    HonorRegressionDailyRecharge();
};

/// The first-recharge gift.
class HonorRegressionDailyConsume : public RegressionTab {
public:
    HonorRegressionDailyConsume();
};

/// Daily recharge rewards, with extra rewards for returning players.
class HonorRegressionLimitBuy : public RegressionTab {
public:
    HonorRegressionLimitBuy();
};

/// The tab of a kind; null for a kind that this client does not know.
std::unique_ptr<RegressionTab> newRegressionTab(int64_t kind);
