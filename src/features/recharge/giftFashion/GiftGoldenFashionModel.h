#pragma once

#include <map>
#include <string>
#include <vector>

#include "base/Signal.h"
#include "base/Singleton.h"
#include "proto/fashion_mission.pb.h"
#include "tables/cfg_fashion_mission.h"
#include "tables/cfg_fashion_mission_act.h"
#include "ui/model/BaseModel.h"

/// The fashion gift missions "时装任务": the acts of the event, their missions, and the state the server last sent.
class GiftGoldenFashionModel : public BaseModel, public Singleton<GiftGoldenFashionModel> {
public:
    using ActRow = gameconfig::cfg_fashion_mission_actRow;
    using MissionRow = gameconfig::cfg_fashion_missionRow;
    using Act = moxproto::p_fashion_mission_act;

    struct ActConfig {
        std::vector<ActRow> acts;
        std::vector<std::string> labels;
    };
    /// The acts of the event's icon in tab order, built on the first call and kept.
    const ActConfig& getActConfig(int64_t iconId);
    void saveData(const moxproto::m_fashion_mission_info_toc& info);
    const std::map<int64_t, Act>& getData() const { return data_; }
    /// Null for an act the server has not listed.
    const Act* findAct(int64_t actId) const;
    bool isNotice() const { return isNoticeStatus_; }
    /// The first tab, from 1, whose act is still in progress; 1 when none is.
    int updateLabel(int64_t iconId);

    Signal<> data_change;

private:
    ActConfig actConfig_;
    bool isActConfigInit_ = false;
    std::map<int64_t, Act> data_;
    bool isNoticeStatus_ = false;
};
