#pragma once

#include <map>

#include "base/Singleton.h"
#include "proto/city_lingxiu.pb.h"
#include "ui/model/BaseModel.h"

/// The leaders of the continents by seat, as the server last named them. Watch it whole.
class StatueModel : public BaseModel, public Singleton<StatueModel> {
public:
    using Leader = moxproto::p_city_lingxiu;

    /// Seats that the reply does not name keep their leaders.
    void setLeaderInfo(const moxproto::m_city_lingxiu_info_toc& reply) {
        for (const Leader& leader : reply.list()) npcLeaderList_[leader.lingxiu_id()] = leader;
        maxLeaderCount_ = reply.list_size();
        isLeaderInit_ = true;
        notifyChanged();
    }

    bool isLeaderInit() const { return isLeaderInit_; }

    /// Null for a vacant seat.
    const Leader* getLeaderInfo(int64_t seat) const {
        const Leader* leader = findIn(npcLeaderList_, seat);
        return leader && leader->role_id() > 0 ? leader : nullptr;
    }

    /// The highest leader among as many seats as the last reply had, or null.
    const Leader* getFirstLeaderInfo() const {
        for (int seat = 1; seat <= maxLeaderCount_; ++seat) {
            if (const Leader* leader = getLeaderInfo(seat)) return leader;
        }
        return nullptr;
    }

private:
    std::map<int64_t, Leader> npcLeaderList_;
    int maxLeaderCount_ = 0;
    bool isLeaderInit_ = false;
};
