#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "base/Signal.h"
#include "base/Singleton.h"
#include "ui/model/BaseModel.h"

namespace moxproto {
class m_festival_activity_config_toc;
class m_festival_activity_info_toc;
class m_festival_activity_reward_list_toc;
}  // namespace moxproto

/// The tab types of the celebration, as the server numbers them.
namespace CelebrationType {
inline constexpr int64_t CELEBRATION_TYPE_BOSS_HUNT = 4, CELEBRATION_TYPE_CUMULATIVE_RECHARGE = 6,
                         CELEBRATION_TYPE_TREASURE_HUNT = 15, CELEBRATION_TYPE_RANDOM_BOSS = 20,
                         CELEBRATION_TYPE_TREASURE_GIFTS = 21, CELEBRATION_TYPE_LOGIN_GIFT = 22,
                         CELEBRATION_TYPE_RECHARGE_REBATE = 23, CELEBRATION_TYPE_RECHARGE_GIVEAWAY = 24,
                         CELEBRATION_TYPE_CONSUMPTION_RANK = 25, CELEBRATION_TYPE_ADVANCE_DISCOUNT = 27,
                         CELEBRATION_TYPE_CONSUMPTION_GIFTS = 28;
}

struct CelebrationMenu {
    int64_t type = 0;
    std::string title;
    std::string rule;  ///< rich text of the server
};

/// A growth line to offer a discounted advancement for.
struct JinJieData {
    int64_t item_type = 0;  ///< the wear position
    int64_t order = 0;      ///< the stage
    int64_t exp = 0;
};

/// The festival celebration "庆典活动": its tabs, which of them hold a reward, and when it ends.
class CelebrationModel : public BaseModel, public Singleton<CelebrationModel> {
public:
    void setCelebrationTabData(const moxproto::m_festival_activity_config_toc& reply);
    const std::vector<CelebrationMenu>& getCelebrationTabData() const { return menulist_; }

    /// Hands a tab's state to the panel; the first of the login gift's also tells when the celebration ends.
    void initActivitydData(const moxproto::m_festival_activity_info_toc& record);
    /// In server seconds; 0 until the server has told.
    int64_t getLeftTime() const { return leftTime_; }
    /// The next record of the login gift tells the end anew: the server's clock has moved to another day, by whole
    /// days or past a midnight, so the end told before may be another week's. Until then the end stays as it was.
    void forgetEndTime() { endTimeKnown_ = false; }
    bool isEndTimeKnown() const { return endTimeKnown_; }

    void setRewardNotice(const moxproto::m_festival_activity_reward_list_toc& push);
    const std::vector<int64_t>& getRewardNotice() const { return rewardNotice_; }
    bool hasRewardIn(int64_t type) const;

    /// The advancement bought in this celebration, as the last state of its tab said; none while nothing was.
    std::optional<JinJieData> getBoughtJinJie() const { return bought_; }

    /// While the server's icon of the celebration is on; other features then offer festival rewards.
    static bool isHaveCeleBrationActivity();
    /// Of the seven growth lines, the active one below stage 17 with the lowest stage, then the least experience.
    static std::optional<JinJieData> getNowJinJieData();

    /// "rewardNotice".
    Signal<> rewardNoticeChanged;

private:
    std::vector<CelebrationMenu> menulist_;
    std::vector<int64_t> rewardNotice_;
    std::optional<JinJieData> bought_;
    int64_t leftTime_ = 0;
    bool endTimeKnown_ = false;
};
