#pragma once

#include "features/events/hundredServer/BaiFuTab.h"
#include "game/widgets/DrawLog.h"

namespace moxproto {
class m_bf_lottery_toc;
}

class MultiLabel;
class SpinSelector;

/// The lucky draw of the hundred-server event: a ring of twelve prizes in diamonds, draws of 1, 10 or 100, a spin
/// that may be skipped, and the log of everyone's draws.
class BaiFuChouJiangView : public BaiFuTab {
public:
    static constexpr int CELLS = 12;

    void updateData(const moxproto::m_bf_info_toc& reply) override;
    void updateLotteryLogs(const moxproto::m_bf_log_toc& reply) override;

protected:
    void build() override;

private:
    void drawTimes(int count);
    void updateLotteryData(const moxproto::m_bf_lottery_toc& reply);
    void showResult(int kind, const moxproto::m_bf_lottery_toc& reply);
    void showChouJiangLogs();

    Handle<SpinSelector> wheel_;
    Handle<MultiLabel> times_;
    DrawLog logs_;
    int64_t choujiangtimes_ = 0;
    int btnTag_ = 1;
    bool canClick_ = true;
    bool isSkipAni_ = true;
};

namespace baifu {
/// The digit strip of the cells' diamonds.
inline constexpr const char* PRIZE_DIGITS = "number/bfcjnumber.png";
/// The diamonds of a cell of the ring; 0 for one that the table does not know.
int64_t prizeOf(int64_t rewardId);
}  // namespace baifu
