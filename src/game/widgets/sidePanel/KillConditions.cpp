/*
 * Counts kills against a list of conditions, tells whether the whole list is met, and writes it
 * out as rich text. The list belongs to the caller, and `countKill` changes it in place.
 */
#include "game/widgets/sidePanel/KillConditions.h"

#include <fmt/format.h>

#include <algorithm>

#include "base/Text.h"
#include "tables/monsterVO.h"
#include "ui/text/HtmlUtil.h"

bool countKill(std::span<MonsterProgress> conditions, int64_t monsterType) {
    // The first fit wins even when it is already met, so `dieNum` can pass `totalNum`. A condition
    // of type 0 that stands ahead of one for type 7 takes the kills of type 7 as well.
    const auto fitting = std::ranges::find_if(conditions, [monsterType](const MonsterProgress& condition) {
        return condition.monsterType == monsterType || condition.monsterType == 0;
    });
    if (fitting == conditions.end()) return false;
    ++fitting->dieNum;
    return true;
}

bool areAllMet(std::span<const MonsterProgress> conditions) {
    return !conditions.empty() && std::ranges::all_of(conditions, &MonsterProgress::isMet);
}

Markup killLines(std::span<const MonsterProgress> conditions, const KillLineStyle& style) {
    std::vector<Markup> lines;
    for (const MonsterProgress& condition : conditions) {
        // A type without a row in the table still gets its line, under a general name.
        const auto monster = gameconfig::monsterVO().find(condition.monsterType);
        const std::string count =
            fmt::format("{}{}/{}{}", style.brackets.first, condition.dieNum, condition.totalNum, style.brackets.second);
        lines.push_back(style.caption +
                        HtmlUtil::colored(monster ? monster->displayName() : "BOSS名称", style.nameColor) +
                        HtmlUtil::colored(count, ui::metColor(condition.isMet())));
    }
    return HtmlUtil::lines(lines);
}
