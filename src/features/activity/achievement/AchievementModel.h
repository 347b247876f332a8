#pragma once

#include <map>
#include <optional>
#include <vector>

#include "base/Signal.h"
#include "base/Singleton.h"
#include "config/codes/ClaimStatus.h"
#include "features/activity/achievement/AchievementEvents.h"
#include "tables/achievement.h"
#include "tables/itemVO.h"
#include "ui/model/BaseModel.h"

struct AchievementEntry {
    gameconfig::achievementRow row;
    int reward_status = CLAIM_UNMET;
};

/// The achievements of the six categories with their states, and the line of ten medals they buy.
class AchievementModel : public BaseModel, public Singleton<AchievementModel> {
public:
    static constexpr int CATEGORIES = 6;
    static constexpr int64_t FIRST_MEDAL = 1110001;
    static constexpr int MEDALS = 10;

    AchievementModel();

    void updateAchievementInfo(const std::vector<AchievementStatus>& records);
    /// Claimable first, then not yet achieved, then claimed, each by `eventID`; the kept list takes that order.
    const std::vector<AchievementEntry>& getAchievementClassifyID(int64_t category);
    int getAchievementRedNumClassifyID(int64_t category) const;
    static int getAchievementClassifyNum() { return CATEGORIES; }

    int getHeroTipNum() const;
    /// 1 when the next medal can be bought.
    int getScoreTipNum() const;
    int isNotice() const { return getHeroTipNum() + getScoreTipNum(); }

    void setMedalRewardList(std::vector<int64_t> deals);
    const std::vector<int64_t>& getMedalRewardList() const { return medalRewardList; }
    int64_t getMedalNextID() const;
    /// Announces the red-dot count when it has changed.
    void updateTipNum();

    void setRank(int64_t rank) { rank_ = rank; }
    int64_t getRank() const { return rank_; }
    /// The item-table row of that type, for a medal's attributes.
    static std::optional<gameconfig::itemVORow> getItemInfoById(int64_t typeId) {
        return gameconfig::itemVO().find(typeId);
    }
    void setIsInit(bool inited) { isInited = inited; }
    bool getIsInit() const { return isInited; }

    /// After a change of states (carrying nothing), and after a change of the count.
    Signal<> rewardNotice;
    Signal<const std::vector<int64_t>&> medal_already_get_list;

private:
    std::map<int64_t, std::vector<AchievementEntry>> tAchiData;
    std::vector<int64_t> medalRewardList;
    int64_t rank_ = 0;
    bool isInited = false;
    bool statusApplied_ = false;
    std::optional<int> announced_;
};
