#pragma once

#include <cstdint>
#include <map>

#include "base/Signal.h"
#include "base/Singleton.h"
#include "proto/yuan_dan.pb.h"
#include "ui/model/BaseModel.h"

/// The New Year event "元旦活动": the time window of each of its eight sub-activities and the wish count of today.
class NewYearActivityModel : public BaseModel, public Singleton<NewYearActivityModel> {
public:
    /// The sub-activities, as the server numbers them.
    enum Type {
        WISH = 1,
        TREASURE = 2,
        BEAST = 3,
        RECHARGE_RANK = 4,
        RECHARGE_WELFARE = 5,
        CELEBRATION = 6,
        LOGIN = 7,
        WEAPON_SALE = 8
    };

    /// Keeps each record by its type; the open flag says whether one of them runs at this moment.
    void updateNewYearActivityTime(const moxproto::m_yuan_dan_open_time_toc& reply);
    /// As the last list left it; it is not asked again as time passes.
    bool isNewYearActivityOpened() const { return opened_; }
    const moxproto::p_yuan_dan_time* getNewYearActivityTimeByType(int64_t type) const;
    /// Both bounds strict.
    static bool isRunning(const moxproto::p_yuan_dan_time& record);
    bool isNewYearRecharWelfareOpened() const;
    int64_t getNewYearWishTimes() const { return wishTimes_; }
    void updateNewYearWishTimes(int64_t count) { wishTimes_ = count; }

    Signal<> timesChanged;

private:
    int64_t wishTimes_ = 0;
    bool opened_ = false;
    std::map<int64_t, moxproto::p_yuan_dan_time> times_;
};
