/*
 * Reads a quest's tip rows and runs their commands, for quests that have no link or offer several
 * ways. A command is a list of words read by position: word 1 tells the kind, and the later words
 * hold codes or ids. Codes known here open their panel directly, others go out as a
 * DO_CONFIG_EVENT, and a false result lets MissionLinks try the handling by quest id.
 */
#include "features/quests/mission/links/MissionTips.h"

#include "base/Containers.h"
#include "base/Log.h"
#include "base/Text.h"
#include "config/ConfigEventConstants.h"
#include "config/derived/Quests.h"
#include "features/quests/mission/MissionHooks.h"
#include "game/jump/ConfigEvents.h"
#include "game/scene/Travel.h"
#include "runtime/Hook.h"
#include "runtime/events/Dispatcher.h"
#include "runtime/state/GameGlobal.h"

namespace MissionTips {
namespace {

constexpr int64_t RECHARGE_MISSION_ID = 10000147, PACKAGE_MISSION_ID = 10000130;
constexpr int64_t FORGE_MISSION_ID = 10000155, REALM_MISSION_ID = 10000151;
constexpr int64_t CODE_TREASURE = 65, CODE_BOSS_HALL = 247, CODE_ALWAYS_OFFERED = 46;

/// `mission_tips.disappear`.
enum Lifespan { ALWAYS = 0, DURING_OPENING = 1, UNTIL_MERGE = 2 };

const std::vector<Row>& rowsOf(int64_t missionId) {
    return gameconfig::mission_tips2()[missionId];
}

std::optional<Row> rowAt(int64_t missionId, int position) {
    const Row* row = nth(rowsOf(missionId), position);
    return row ? std::optional(*row) : std::nullopt;
}

std::string word(Row row, int position) {
    // The list is held in a local because `part` points into it until the text is copied out.
    const auto command = row.s5cmd();
    const std::string* part = nth(command, position);
    return part ? *part : "";
}

std::optional<int64_t> number(Row row, int position) {
    // An empty result equals none of the codes, so a command without a number falls through the
    // comparisons.
    return text::toInt(word(row, position));
}

bool counts(Row row) {
    switch (row.disappear()) {
        case ALWAYS: return true;
        case DURING_OPENING: return callHook(missionHooks().isOpenServerActRunning);
        case UNTIL_MERGE: return !gameGlobal().isMerge;
        default: return false;
    }
}

bool isSpentWorship(Row row) {
    // The counter is asked last, so the hook is called only for worship rows, with the type from
    // word 4. Code 46 stays on offer even with nothing left.
    return word(row, 3) == "worship" && number(row, 2) != CODE_ALWAYS_OFFERED &&
           callHook(missionHooks().getLeftWorshipByType, number(row, 4).value_or(0)) <= 0;
}

void jump(Row row) {
    dispatchEvent<EventType::DO_CONFIG_EVENT>({number(row, 2), number(row, 3)});
}

bool followCode(const TrackerEntry& entry, Row row) {
    const auto code = number(row, 2);
    if (code == CODE_TREASURE) {
        openPanel(EventType::OPEN_CLOSE_FIND_TREASURE_VIEW);
    } else if (code == CODE_BOSS_HALL) {
        openPanel(EventType::OPEN_CLOSE_BOSSFB_VIEW, {.index = number(row, 3), .show_guide = true});
    } else if (entry.model == MissionConstant::MODEL_32) {
        jump(row);
    } else {
        // Tells the caller that nothing was done.
        return false;
    }
    return true;
}

}  // namespace

bool hasOtherFinishWay(const TrackerEntry& entry) {
    if (entry.currentStatus == MissionConstant::STATUS_CANNOT_ACCEPT) return entry.id == PACKAGE_MISSION_ID;
    if (entry.currentStatus != MissionConstant::STATUS_INDO) return entry.id == MissionConstant::WORSHIP_ENTRY_ID;
    if (entry.id == RECHARGE_MISSION_ID && !callHook(missionHooks().hasRecharged)) return false;
    const auto& rows = rowsOf(entry.id);
    // The first row is the quest's ordinary way and doesn't count as another. With lifespans 0, 1,
    // 2 on a merged server without opening activities, the last two fail and the answer is false.
    return !rows.empty() && std::any_of(rows.begin() + 1, rows.end(), counts);
}

std::vector<Row> waysOf(const TrackerEntry& entry) {
    // A copy, since spent rows are erased from it and the table must stay whole.
    std::vector<Row> rows = rowsOf(entry.id);
    std::erase_if(rows, isSpentWorship);
    return rows;
}

bool onParseFollowTitleLink(const TrackerEntry& entry, std::optional<Row> row) {
    if (!row) row = rowAt(entry.id, 1);
    if (!row) return false;
    // A link command ends here even when its code is unknown; the NPC search below is not tried
    // for it.
    if (word(*row, 1) == "link") return followCode(entry, *row);
    // The NPC's id is the word after "gotoNpc": word 3 if that stands at 2, word 2 if it stands at
    // 1.
    for (const int position : {2, 1}) {
        if (word(*row, position) != "gotoNpc") continue;
        GameUtil::findNpcAndOpen(number(*row, position + 1).value_or(0));
        return true;
    }
    return false;
}

void openPanelByMissonId(int64_t missionId, std::optional<Row> row) {
    if (!row) row = rowAt(missionId, 2);
    if (row) return jump(*row);
    // Reached only without a row; for other quests nothing happens then.
    if (missionId == PACKAGE_MISSION_ID)
        dispatchEvent<EventType::DO_CONFIG_EVENT>({ConfigEventConstants::OPEN_SERVER_PACKAGE_PANEL, 1});
}

void onParseMissonByID(const TrackerEntry& entry) {
    if (entry.id == FORGE_MISSION_ID) return dispatchEvent<EventType::DO_CONFIG_EVENT>({ConfigEventConstants::FORGE});
    if (entry.id == REALM_MISSION_ID) return openPanel(EventType::OPEN_CLOSE_REALM_VIEW);
    gprint(" 没有处理的任务{}", entry.id);
}

std::string getRenWuFinishMethod(const TrackerEntry& entry) {
    const auto row = rowAt(entry.id, 1);
    return row ? row->title() + " " + row->cmd() : "";
}

}  // namespace MissionTips
