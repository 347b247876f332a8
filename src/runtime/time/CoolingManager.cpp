/*
 * Keeps the cool-downs in one map by name and compares their end with getTimer when asked. Both
 * public starts go through the same helper, which stores the entry and announces it. No timer runs
 * here, so an ended entry stays until isCoolingByName meets it.
 */
#include "runtime/time/CoolingManager.h"

#include <map>

#include "base/Containers.h"
#include "base/Singleton.h"
#include "base/Text.h"
#include "runtime/events/Dispatcher.h"
#include "runtime/events/RuntimeEvents.h"
#include "runtime/time/TimerManager.h"

namespace CoolingManager {
namespace {

struct Coolings : Singleton<Coolings> {
    std::map<std::string, CoolingEntry, std::less<>> byName;
};

// Started at 10000 with a total of 5000 and 2000 already gone, it ends at 13000. The entry is
// stored before the event, so a listener that asks finds the new one.
void start(const std::string& name, const CoolingStart& cooling) {
    const auto now = getTimer();
    Coolings::getInstance().byName[name] = {.startTime = now,
                                            .endTime = now + cooling.totalTime - cooling.hasGoTime,
                                            .totalTime = cooling.totalTime,
                                            .hasGoTime = cooling.hasGoTime};
    dispatchEvent<EventType::SKILL_CD_START>(cooling);
}

}  // namespace

std::string skillName(std::int64_t sid) {
    return "skill" + std::to_string(sid);
}

// A name that is not a number is announced with sid 0.
void startCooling(const std::string& name, std::int64_t total, std::int64_t elapsed) {
    start(name, {.sid = text::toInt(name).value_or(0), .hasGoTime = elapsed, .totalTime = total});
}

void startSkillCooling(std::int64_t sid, std::int64_t total, std::int64_t elapsed) {
    start(skillName(sid), {.sid = sid, .hasGoTime = elapsed, .totalTime = total});
}

std::optional<CoolingEntry> getCoolingByName(std::string_view name) {
    const CoolingEntry* entry = findIn(Coolings::getInstance().byName, name);
    return entry ? std::optional(*entry) : std::nullopt;
}

// The end itself is over: with an end of 13000 and no grace, 12999 is true and 13000 false. The
// false answer erases the entry, so a later call with a longer grace finds nothing.
bool isCoolingByName(std::string_view name, std::int64_t grace) {
    auto& byName = Coolings::getInstance().byName;
    const auto found = byName.find(name);
    if (found == byName.end()) return false;
    if (getTimer() < found->second.endTime + grace) return true;
    byName.erase(found);
    return false;
}

}  // namespace CoolingManager
