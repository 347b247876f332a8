#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "config/fixed/GameConstants.h"

namespace GameUtil {

/// Whether the server has come to its day `day`, the opening day being day 1. A merged server has come to every
/// day, so opening checks pass their server-day condition there.
bool isServerDayReached(int64_t day);

/// What opens a system: a rebirth tier, a level and a server day. A value of `GameConstants::FucNojudgeLv` is no
/// condition, and neither is 0.
struct OpenSysConditions {
    int64_t zhuansheng = 13;
    int64_t days = 19;
    int64_t level = 1;

    /// The tip of the first condition that the role misses, in the order tier, level, day; none when it is open.
    std::optional<std::string> refusal() const;
    bool isOpen() const { return !refusal(); }
    /// Shows the tip when it is closed.
    bool isOpenOrTip() const;
};

/// The conditions of the first `functionopenday` row of the system; without one, the fallback (13, 19 and 1 unless a
/// system names its own).
OpenSysConditions getOpenSysConditions(int64_t systemId, const OpenSysConditions& fallback = {});

}  // namespace GameUtil
