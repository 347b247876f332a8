/*
 * Looks up the handbook's hints by category and turns the unmet condition of a strengthening line
 * into the text of its lock.
 */
#include "features/quests/handbook/NewerGuideModel.h"

#include "base/Text.h"
#include "config/derived/Quests.h"
#include "game/role/RoleModel.h"
#include "game/util/Names.h"
#include "game/util/OpenGate.h"

const std::vector<gameconfig::guideVORow>& NewerGuideModel::getConfigData(int category) {
    return gameconfig::guideVOByType()[category];
}

// The conditions are tested in the order server day, level, grade, and the first unmet one alone
// gives the text: a role of level 50 facing a line for level 60 reads "60级开启", even if its grade
// falls short too.
std::string NewerGuideModel::lockText(gameconfig::guide_bianqiangRow line) {
    if (!GameUtil::isServerDayReached(line.open_day())) {
        return "开服第" + text::number(line.open_day()) + "天开启";
    }
    if (myRole().level() < line.open_lv()) return text::number(line.open_lv()) + "级开启";
    if (myRole().grade() < line.open_grade()) return GameUtil::getFlyRaiseName(line.open_grade()) + "开启";
    return {};
}
