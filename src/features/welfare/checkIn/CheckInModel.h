#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "base/Singleton.h"
#include "features/welfare/WelfareEvents.h"
#include "ui/model/BaseModel.h"

/// What the month calendar shows: the days of this month that are signed, and the last cumulative reward claimed.
struct MonthCheckIns {
    /// Days of the month, from 1.
    std::vector<int64_t> checks;
    /// A key of `checkinVO`; none before any was claimed.
    std::optional<int64_t> reward_id;

    bool operator==(const MonthCheckIns&) const = default;
};

/// The month's sign-ins for the calendar view. No reply of the server lists them: what the replies say of today is
/// all that the client learns, so the calendar marks today once it is signed.
class CheckInModel : public BaseModel, public Singleton<CheckInModel> {
public:
    Field<MonthCheckIns> data;
    /// The cycle's state as the server last reported it, which the hall's check-in page opens on; none before.
    std::optional<SignInState> cycle;

    /// Marks this day of the month signed, once.
    void signedOn(int64_t dayOfMonth);

    /// The next cumulative reward that may be claimed: the first of `checkinVO` above the one claimed that the
    /// month's sign-ins reach. None before any reward was claimed.
    static std::optional<int64_t> getNextRewardId(const MonthCheckIns& data);
};
