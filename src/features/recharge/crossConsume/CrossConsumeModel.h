#pragma once

#include <map>

#include "base/Signal.h"
#include "base/Singleton.h"
#include "proto/cross_mingrentang.pb.h"
#include "ui/model/BaseModel.h"

using ConsumeRewardRow = moxproto::p_mingrentang_consume_row;
using ConsumeRankRow = moxproto::p_mingrentang_rank_row;
using ConsumeHistoryEntry = moxproto::p_mingrentang_history;

/// The cross-server consumption event "跨服消费": the last of each of its three messages, and the red dot of the
/// claimable rewards, which outlives the panel.
class CrossConsumeModel : public BaseModel, public Singleton<CrossConsumeModel> {
public:
    void setConsumeInfo(const moxproto::m_cross_mingrentang_consume_info_toc& message);
    void setRankInfo(const moxproto::m_cross_mingrentang_rank_info_toc& message);
    void setHistoryInfo(const moxproto::m_cross_mingrentang_rank_history_toc& message);

    const moxproto::m_cross_mingrentang_rank_info_toc& getRankInfo() const { return rankInfo_; }
    /// A reward row is claimable.
    bool isNotice() const;

    Signal<const moxproto::m_cross_mingrentang_consume_info_toc&> consume_info;
    Signal<const moxproto::m_cross_mingrentang_rank_info_toc&> rank_info;
    Signal<const moxproto::m_cross_mingrentang_rank_history_toc&> history_info;
    /// The red dot may have changed.
    Signal<> cross_mingrentang;

private:
    moxproto::m_cross_mingrentang_consume_info_toc consumeInfo_;
    moxproto::m_cross_mingrentang_rank_info_toc rankInfo_;
    moxproto::m_cross_mingrentang_rank_history_toc historyInfo_;
    /// A row's id to whether it is claimable; rows that leave the list keep their flag.
    std::map<int64_t, bool> consume_n_list_;
};
