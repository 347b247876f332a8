#pragma once

#include <cstdint>
#include <optional>

#include "base/Signal.h"
#include "runtime/Hook.h"

/// What the boss hall shows of a creation-god or rare boss that the server reports.
struct CreationBossState {
    int64_t born_time = 0;  ///< when it is up again, in server seconds; up when not later than now
    int64_t map_id = 0;
    int64_t tx = 0, ty = 0;  ///< its cell
};

/// What the boss tabs ask of features that keep state of their own: the creation-god bosses' states, the treasure
/// hunts and today's recharge events. Those features fill the hooks in their `init` and emit the
/// signals when their state changes.
struct BossHooks : HooksOf<BossHooks> {
    // The creation-god and rare bosses.
    HOOK(getOneInfo, std::optional<CreationBossState>(int64_t chuangshibossId));
    /// The red dot of a kind type (1 creation gods, 2 rare bosses) as of the last creation-god message.
    HOOK(getNoticeKind, bool(int64_t kindType));
    /// Whether some boss of the kind is up.
    HOOK(getNoticeTab, bool(int64_t kind));
    /// Whether the boss is up.
    HOOK(getNoticeMonster, bool(int64_t chuangshibossId));
    Signal<> creationBossesChanged;

    // The treasure hunt: asks for today's hunts, then emits `huntInfoCame`; absent until known.
    HOOK(m_hunt_info_tos, void());
    HOOK(todayHuntTimes, std::optional<int64_t>());
    Signal<> huntInfoCame;

    // The daily recharge event: asks for its state; `daily_pay` is today's paid diamonds. PAY_RECHARGE_INFO_CHANGE
    // tells of a change.
    HOOK(requestActivityRechargeInfo, void());
    HOOK(dailyPay, int64_t());
};

inline BossHooks& bossHooks() {
    return BossHooks::getInstance();
}
