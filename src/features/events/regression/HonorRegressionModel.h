#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <vector>

#include "base/Signal.h"
#include "base/Singleton.h"
#include "proto/regression.pb.h"
#include "ui/model/BaseModel.h"

/// What an info reply of a sub-activity tells: its rows, and the login day or today's recharge when it has them.
struct RegressionInfo {
    std::vector<moxproto::p_regression_row> rows;
    std::optional<int64_t> days;
    std::optional<int64_t> today_pay;
};

/// The returning-player event "荣耀回归": the state of each reward row of the three sub-activities that have claims,
/// for the badges, and the news of their replies for the window.
class HonorRegressionModel : public BaseModel, public Singleton<HonorRegressionModel> {
public:
    /// The sub-activities, as the server numbers them.
    enum Kind { COME_BACK = 1, SEVEN_DAY = 2, FIRST_PAY = 3, TOTAL_PAY = 4 };
    static constexpr int64_t CLAIMABLE = 1, CLAIMED = 2;

    /// The running sub-activities, by ascending `sort_id`.
    void setActs(const moxproto::m_regression_info_toc& reply);
    const std::vector<moxproto::p_regression_act>& getActs() const { return acts_; }

    /// Keeps the row states of a kind that has claims, and tells the window.
    void setInfo(int64_t kind, const RegressionInfo& info);
    /// Marks a row claimed; a row that the states lack is not added.
    void setState(int64_t kind, int64_t type);

    bool getNoticeByType(int64_t kind) const;
    bool isNotice() const;

    Signal<> acts_change;
    Signal<int64_t /*kind*/, const RegressionInfo&> info_change;
    Signal<int64_t /*kind*/, int64_t /*type*/> claimed;
    /// After every change of the states: the badges are to be asked again.
    Signal<> notice_change;

private:
    std::vector<moxproto::p_regression_act> acts_;
    std::map<int64_t, std::map<int64_t, int64_t>> states_;  ///< kind to row type to state
};
