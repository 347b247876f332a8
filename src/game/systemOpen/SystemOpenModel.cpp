/*
 * Finds the system to announce by walking the configured rows in order and returning the first
 * that still lacks a condition.
 */
#include "game/systemOpen/SystemOpenModel.h"

#include <fmt/format.h>

#include "config/derived/Core.h"
#include "game/role/RoleModel.h"
#include "game/util/OpenGate.h"
#include "runtime/state/DataGlobal.h"

std::optional<SystemOpenModel::Preview> SystemOpenModel::getDataByAll(int level) const {
    if (dataGlobal().isShenHeFu()) return std::nullopt;
    for (const auto& row : gameconfig::newLevelNotice3()) {
        // With show_level 50 and open_level 60, level 49 passes over this row and looks on, while
        // 55 gives "60级开启".
        if (level < row.show_level()) continue;
        if (level < row.open_level()) return Preview{row.name(), fmt::format("{}级开启", row.open_level())};
        // Level, grade and server day are tested in turn, so only the first lacking one is named.
        if (myRole().grade() < row.open_grade()) return Preview{row.name(), fmt::format("{}转开启", row.open_grade())};
        if (!GameUtil::isServerDayReached(row.open_days()))
            return Preview{row.name(), fmt::format("开服第{}天开启", row.open_days())};
    }
    return std::nullopt;
}
