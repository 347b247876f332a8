#pragma once

#include <array>
#include <optional>

#include "base/Singleton.h"
#include "proto/welfare.pb.h"
#include "ui/model/BaseModel.h"

/// The welfare hall's counters of rewards that wait, which light its tabs and its main-screen icon, and the seven-day
/// login record. Each welfare feature writes its own counter.
class OpenServerGiftModel : public BaseModel, public Singleton<OpenServerGiftModel> {
public:
    enum Counter { SEVENDAY_LOGIN = 1, EVERY_DAY_SIGIN, ON_LINE_REWARD, FIND_BACK_RES, ALL_PEOPLE_WELFARE };
    /// Slots 6 and 7 exist, and nothing writes them.
    static constexpr int SLOTS = 7;
    /// All-people welfare counts from this role level on.
    static constexpr int64_t ALL_PEOPLE_WELFARE_LEVEL = 80;
    static constexpr int SEVEN_DAY_WELFARE = 3;

    /// Counter and new value, after each write.
    Signal<int, int64_t> counterChanged;
    /// The last seven-day reply, announced on each.
    Field<std::optional<moxproto::m_welfare_query_toc>> sevenDay;
    /// The seven-day login rewards can be fetched from this level on.
    int64_t openLevel = 79;

    /// 0 when it is unset or no counter.
    int64_t getRewardNumByType(int counter) const;
    void setRewardNumByType(int counter, int64_t value);
    /// Adds a delta, which may be negative, to a counter that exists; announces the change in any case.
    void setRewardNumByType2(int counter, int64_t delta);
    /// The main screen's rule for the welfare-hall icon.
    bool isHaveReardNumInRewardHall() const;

    void set7DayServerData(const moxproto::m_welfare_query_toc& reply);
    bool isHaveSevenDayLoginRward() const;

private:
    std::array<int64_t, SLOTS + 1> counters_{};
};
