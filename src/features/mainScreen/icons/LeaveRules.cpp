/*
 * Runs the leave rule of the lowest rank that fits the current map.
 */
#include "features/mainScreen/icons/LeaveRules.h"

#include "runtime/state/GameGlobal.h"

void LeaveRules::leaveCurrentMap() {
    for (const auto& [rank, rule] : getInstance().rules_) {
        if (!rule.appliesTo || rule.appliesTo(gameGlobal().map.mapId)) return rule.leave();
    }
}
