/*
 * Decides whether a system is open to the role and words the reason when it is not. Conditions
 * come from getOpenSysConditions; refusal alone tests them, and isOpen and isOpenOrTip both rest
 * on its answer, so the check and the tip cannot disagree.
 */
#include "game/util/OpenGate.h"

#include "base/Text.h"
#include "game/role/RoleModel.h"
#include "game/util/Names.h"
#include "runtime/state/GameGlobal.h"
#include "runtime/util/Dates.h"
#include "tables/functionopenday.h"
#include "ui/notices/Tips.h"

namespace GameUtil {

namespace {

bool isCondition(int64_t value) {
    return value != GameConstants::FucNojudgeLv;
}

}  // namespace

bool isServerDayReached(int64_t day) {
    return gameGlobal().isMerge || getFewDaysAfterOpenSever() >= day;
}

std::optional<std::string> OpenSysConditions::refusal() const {
    // Only the first miss is reported: a role short of both tier and day sees just the tier tip.
    if (isCondition(zhuansheng) && myRole().grade() < zhuansheng)
        return text::fill("转生等级达到%s开启", getFlyRaiseName(zhuansheng));
    if (isCondition(level) && myRole().level() < level) return text::fill("等级达到%d级开启", level);
    if (isCondition(days) && !isServerDayReached(days)) return text::fill("开服第%d天开启", days);
    return std::nullopt;
}

bool OpenSysConditions::isOpenOrTip() const {
    const auto tip = refusal();
    if (tip) ui::showTip(HtmlUtil::escape(*tip));
    return !tip;
}

OpenSysConditions getOpenSysConditions(int64_t systemId, const OpenSysConditions& fallback) {
    for (const auto row : gameconfig::functionopenday()) {
        // The values fill the struct by position: tier, days, level. Reordering its members would
        // swap them without a compile error.
        if (row.xitong() == systemId) return {row.zhuansheng(), row.days(), row.level()};
    }
    return fallback;
}

}  // namespace GameUtil
