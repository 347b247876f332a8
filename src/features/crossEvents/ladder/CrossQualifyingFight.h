#pragma once

#include <optional>

#include "features/crossEvents/ladder/CrossQualifyingEvents.h"
#include "runtime/time/Deadline.h"
#include "ui/windows/BasePanel.h"

/// "挑 战 对 手": the mirrors offered, their refreshes, and the challenge of one.
class crossQualifyingChallengeView : public BasePanel {
protected:
    void build() override;

private:
    void showUpdate(const LadderMirrors& update);
    void showFreeRefreshes(int64_t count);
    void showMirrors(const moxproto::m_cross_rankmatch_mirror_info_toc& mirrors);
    void autoRefresh(int64_t at);
    void challenge(int64_t roleId) const;

    std::optional<int64_t> challengeTimes_;
    bool forceRefresh_ = false;
    Deadline autoRefresh_;
};

/// The count in the fight map: to the start, then the seconds of the fight; it closes itself at the end.
class CrossQualifyingFbView : public BaseLayer {
public:
    explicit CrossQualifyingFbView(const OpenCloseRequest& request);

protected:
    void build() override;

private:
    void fightTime();

    moxproto::m_cross_rankmatch_map_enter_toc record_;
    Deadline countdown_;
};

/// The outcome of a fight, or the dan carried into a new season.
class crossQualifyingResultView : public BaseLayer {
public:
    explicit crossQualifyingResultView(const OpenCloseRequest& request);

protected:
    void build() override;

private:
    void buildFight(BaseLayer& page);

    LadderResult result_;
};

/// "本局比赛结果：" and how the dan changed; the words follow the outcome, and a change of stars is always one.
std::string outcomeSentence(const LadderResult& result);
