#pragma once

#include <optional>

#include "game/widgets/sidePanel/FbBaseView.h"
#include "runtime/time/Deadline.h"

namespace moxproto {
class m_cross_familylol_boss_toc;
class m_cross_familylol_final_info_toc;
class m_cross_familylol_info_toc;
}  // namespace moxproto

/// The side panel of the championship's battle map: both camps' gates and bases, the time left, the boss, and walks
/// to the enemy's gate, its base and the boss.
class CrossConflictInfoView : public FbBaseView {
public:
    static constexpr Size SIZE{276, 240};

    CrossConflictInfoView() : FbBaseView({.size = SIZE}) {}

    void setCrossFightInfo(const moxproto::m_cross_familylol_info_toc& info);
    void setBossInfo(const moxproto::m_cross_familylol_boss_toc& boss);

protected:
    void build() override;

private:
    void goToBoss();

    Deadline leftTime_;
    Deadline bossTime_;
    /// Of the last boss push; none before the first.
    std::optional<int> bossState_;
};

/// The side panel of the final's map: the time left, the two camps' scores and the flags on the map.
class CrossConflictInfoView2 : public FbBaseView {
public:
    static constexpr Size SIZE{293, 240};

    CrossConflictInfoView2() : FbBaseView({.size = SIZE}) {}

    void setCrossFightInfor(const moxproto::m_cross_familylol_final_info_toc& info);
    /// Counts the time left down, or stops at none.
    void updateCutTime();

protected:
    void build() override;

private:
    void showTime(int64_t seconds);

    int64_t timeLeft_ = 0;
    Deadline countdown_;
};
