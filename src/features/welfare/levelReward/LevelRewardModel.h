#pragma once

#include <cstdint>
#include <optional>

#include "base/Singleton.h"
#include "tables/levelNotice.h"
#include "ui/model/BaseModel.h"

/// The level gifts: which level's reward waits, and which gift the level notice presents.
class LevelRewardModel : public BaseModel, public Singleton<LevelRewardModel> {
public:
    enum class NoticeStep { Close, ClaimAtOnce, Show, Keep };

    /// The level whose reward the level reward panel shows.
    Field<int64_t> rewardLevel;
    /// The gift that the notice panel presents.
    Field<std::optional<gameconfig::levelNoticeRow>> notice;
    /// The `levelNotice` key that the server named last; 0 names none.
    int64_t noticeLevel = 0;

    /// What the notice does with its gift at the role's level.
    static NoticeStep noticeStep(const gameconfig::levelNoticeRow& row, int64_t roleLevel);
};
