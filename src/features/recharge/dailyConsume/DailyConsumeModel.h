#pragma once

#include <vector>

#include "base/Signal.h"
#include "base/Singleton.h"
#include "proto/consume_activity.pb.h"
#include "tables/consume_activity.h"
#include "ui/model/BaseModel.h"

/// The daily consumption rewards "每日消费": the diamonds spent today, the gifts claimed, the server's records of
/// the day's gifts, and the red dot that the server sets.
class DailyConsumeModel : public BaseModel, public Singleton<DailyConsumeModel> {
public:
    void updateData(const moxproto::m_consume_activity_info_toc& reply);
    int64_t getConsume() const { return consume_; }
    const std::vector<int64_t>& getFetchList() const { return fentchList_; }
    const std::vector<moxproto::p_consume_activity_reward>& getRewards() const { return rewardsList_; }
    /// The server's record of the gift, or null.
    const moxproto::p_consume_activity_reward* findReward(int64_t id) const;
    bool isFetched(int64_t id) const;

    bool isNotice() const { return notice_; }
    void setNotice(bool shown);
    void updateFetchList(int64_t id);

    /// Today's gifts by the server's weekday, by `id`.
    static std::vector<gameconfig::consume_activityRow> getCurrentConfig();

    /// The red dot changed.
    Signal<> dailyconsume;

private:
    std::vector<int64_t> fentchList_;
    int64_t consume_ = 0;
    bool notice_ = false;
    std::vector<moxproto::p_consume_activity_reward> rewardsList_;
};
