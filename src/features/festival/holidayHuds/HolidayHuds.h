#pragma once

#include "game/widgets/sidePanel/FbBaseView.h"
#include "game/widgets/sidePanel/KillConditions.h"
#include "runtime/time/Deadline.h"

namespace moxproto {
class m_map_next_wave_toc;
class m_jieri_nianshou_wave_toc;
}  // namespace moxproto

/// What a holiday instance's panel counts: its monster rows and waves, from the entry, the next wave and the kills.
struct HolidayWaves {
    std::vector<MonsterProgress> rows;
    int64_t curWave = 0;
    int64_t totalWave = 0;
};

/// The big-boss instance: the time left, the wave and a kill line for each monster.
class KillBigBossFBInfoView : public FbBaseView {
protected:
    void build() override;

private:
    void show();

    HolidayWaves waves_;
    bool hadRows_ = false;
};

/// The rabbit-god instance: the time, the wave, the monsters left and the bomb that kills them faster.
class TuYeBossInfoView : public FbBaseView {
protected:
    void build() override;

private:
    void show();
    void refreshBomb();
    static void throwBomb();

    HolidayWaves waves_;
    int64_t remaining_ = 0;
};

/// The Nian-beast instance: the time, then the waves and the monsters left as the server pushes them.
class KillYearMonsterFbInfoView : public FbBaseView {
protected:
    void build() override;

private:
    void updateView(const moxproto::m_jieri_nianshou_wave_toc& wave);
};
