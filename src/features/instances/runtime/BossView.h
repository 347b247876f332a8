#pragma once

#include "features/instances/runtime/BossModel.h"
#include "game/widgets/sidePanel/BossBaseView.h"

namespace moxproto {
class m_world_boss_fb_info_toc;
}

/// The progress panel of the world boss, the guild boss and the hero trial. It shows nothing until the first boss
/// statistics, and runs the countdowns that end the stay.
class BossView : public BossBaseView {
public:
    explicit BossView(const OpenCloseRequest& request);

protected:
    void build() override;
    bool hasContent() const override { return hasBody_; }

private:
    using Announce = void (*)(int64_t seconds);

    void initBg();
    void showStatistics(const moxproto::m_world_boss_fb_info_toc& info);
    void restartTime();
    void announceWave(int64_t seconds);
    /// Announces each second after the first, and then leaves the instance.
    void leaveIn(int64_t seconds, Announce announce);

    BossStyle style_;
    bool hasBody_ = false;
    Timer leaving_, waveTips_, timeUp_;
};
