#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "base/Singleton.h"
#include "proto/cross_lottery.pb.h"
#include "ui/model/BaseModel.h"

/// The cross-server treasure lottery: the period on sale, the past periods, and what the player holds in them.
class CrossLotteryModel : public BaseModel, public Singleton<CrossLotteryModel> {
public:
    using Period = moxproto::p_cross_lottery_history;

    enum Status { NOT_DRAWN = 1, REVEALING = 2, DRAWN = 3 };
    enum Tab { ALL_PERIODS = 1, WON = 2, JOINED = 3 };

    /// Empty until the server has told it.
    Field<std::optional<moxproto::m_cross_lottery_info_toc>> period;
    Field<std::vector<Period>> allHistory;
    Field<std::vector<Period>> myHistory;
    /// The past period whose buyers were asked for last: its id and its prize.
    struct Asked {
        int64_t id = 0;
        int64_t prize = 0;
    } asked;
    /// Its buyers, as they came.
    moxproto::m_cross_lottery_history_ext_toc buyers;

    /// The periods of a history tab, the newest first. Those of every period carry the player's numbers.
    std::vector<Period> rowsOf(int tab) const;
    /// Whether the player won it; a period that nobody won has no winner's id.
    static bool isMine(const Period& period);
    /// Whether the period on sale is still to be drawn.
    bool isUndecided(int64_t id) const;

    /// The bind flag of a prize by the lottery's table; bound when the table lacks it.
    bool getCrossDuoBaoItemIsBind(int64_t itemId) const;
    /// A time in milliseconds as date, clock and the milliseconds: "2024-5-15   12:00:00.5".
    static std::string formatMillis(int64_t millis);

private:
    mutable std::optional<std::map<int64_t, bool>> bindFlags_;
};
