#pragma once

#include <cstdint>
#include <map>
#include <vector>

#include "base/Signal.h"
#include "base/Singleton.h"
#include "proto/jinjieri.pb.h"
#include "ui/model/BaseModel.h"

/// What an info reply of a sub-activity tells: its rows, and for the recharge reward the diamonds recharged.
struct JjrInfo {
    std::vector<moxproto::p_jinjieri_row> rows;
    int64_t pay_gold = 0;
};

/// The advancement-day event "开服活动": the running sub-activities, the rows of each and which can be claimed.
class JinJieRiModel : public BaseModel, public Singleton<JinJieRiModel> {
public:
    enum Type { JJR_TYPE_MEIRI = 1, JJR_TYPE_JINJIE = 3, JJR_TYPE_LEVEL = 4 };
    static constexpr int64_t CLAIMABLE = 1, CLAIMED = 2;

    /// By ascending type.
    void setActs(const moxproto::m_jinjieri_info_toc& reply);
    const std::vector<moxproto::p_jinjieri_act>& getActs() const { return acts_; }

    void setInfo(int64_t type, JjrInfo info);
    /// Marks the row claimed in the states and in the kept rows.
    void setState(int64_t type, int64_t id);
    /// Null before the type's first reply.
    const JjrInfo* getInfoByType(int64_t type) const;

    bool getNoticeByType(int64_t type) const;
    bool isNotice() const;

    Signal<> acts_change;
    Signal<int64_t /*type*/, const JjrInfo&> info_change;
    Signal<int64_t /*type*/, int64_t /*id*/> claimed;
    /// After every change of the states.
    Signal<> jinjieri;

private:
    std::vector<moxproto::p_jinjieri_act> acts_;
    std::map<int64_t, JjrInfo> actInfo_;
};
