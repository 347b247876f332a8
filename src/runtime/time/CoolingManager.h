#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

/// Times are milliseconds, the first two of `getTimer`.
struct CoolingEntry {
    std::int64_t startTime = 0;
    std::int64_t endTime = 0;
    std::int64_t totalTime = 0;
    std::int64_t hasGoTime = 0;  ///< what had already passed when it was started
};

/// Named cool-downs.
namespace CoolingManager {

/// The name of a skill's cool-down.
std::string skillName(std::int64_t sid);

/// Each replaces a cool-down of the same name and raises SKILL_CD_START.
void startCooling(const std::string& name, std::int64_t total, std::int64_t elapsed = 0);
void startSkillCooling(std::int64_t sid, std::int64_t total, std::int64_t elapsed = 0);

/// Answers also after the end, until `isCoolingByName` has noticed that.
std::optional<CoolingEntry> getCoolingByName(std::string_view name);
bool isCoolingByName(std::string_view name, std::int64_t grace = 0);

}  // namespace CoolingManager
