/*
 * Keeps the side panel of a faction boss map in step with two models. The end time in DungeonModel
 * drives the clock, and each message in FactionBossModel sets the hints and builds up to three
 * boss lines anew. Between messages, a line whose boss has a return time counts down by its own
 * timer.
 */
#include "features/instances/factionBoss/FactionFbMsgView.h"

#include "base/Text.h"
#include "config/derived/Guild.h"
#include "features/instances/dungeon/DungeonModel.h"
#include "features/instances/factionBoss/FactionBossModel.h"
#include "game/util/Names.h"
#include "runtime/time/TimerManager.h"
#include "ui/lists/ScrollText.h"

namespace {

constexpr int FACTION_FB_MSG_VIEW_LINE_COUNT = 3;
// The state is the fourth part of a boss line, counting from 1: prefix, name, opening bracket,
// state, closing bracket. A part added before it shifts this number.
constexpr int STATE_PART = 4;

const char* stateOf(const moxproto::p_faction_boss& boss) {
    if (boss.status() == FactionBossModel::ALIVE) return "可击杀";
    return boss.status() == FactionBossModel::KILLED ? "已击杀" : "等待刷新";
}

/// Its state gives way to the time until the boss returns.
std::unique_ptr<MultiLabel> newBossLine(const moxproto::p_faction_boss& boss) {
    const std::string name = GameUtil::getMonsterName(boss.boss_id());
    // A return time makes a boss count as waiting whatever its status. A killed boss with no
    // return time is therefore coloured as met, and one that will be back as unmet.
    const bool waits =
        boss.reborn_time() > 0 || !isOneOf(boss.status(), {FactionBossModel::ALIVE, FactionBossModel::KILLED});
    auto line = ui::newMultiLabel({{"击杀：", ui::color::white},
                                   {name.empty() ? "BOSS名称" : name},
                                   {"（"},
                                   {stateOf(boss), ui::metColor(!waits)},
                                   {"）"}},
                                  {.color = ui::color::green});
    if (boss.reborn_time() > 0) {
        // The callback refers to the label itself, so the timer is bound to that line. Returning
        // the unique_ptr hands over ownership without moving the label, and the reference stays
        // good.
        every(line.get(), 1, [&label = *line, rebornTime = boss.reborn_time()] {
            label.setString(GameUtil::getFormatTimes2(rebornTime - gameGlobal().serverTime), STATE_PART);
        });
    }
    return line;
}

}  // namespace

void FactionFbMsgView::build() {
    placeTimeLine({.prefix = "剩余时间：", .format = GameUtil::getFormatTimes2});
    place("hints", ui::newScrollText());
    watch(DungeonModel::getInstance().endTime, &FactionFbMsgView::updateTime);
    watch(FactionBossModel::getInstance().info, &FactionFbMsgView::updateInfo);
}

void FactionFbMsgView::updateInfo(const moxproto::m_faction_boss_info_toc& info) {
    // A map without a row leaves the hints as they were, and the bosses are still listed.
    if (const auto* row = gameconfig::faction_boss2().find(info.map_id()))
        get<ScrollText>("hints").setString(HtmlUtil::fromDesign(row->desc()));
    for (int i = 0; i < std::min(info.faction_boss_list_size(), FACTION_FB_MSG_VIEW_LINE_COUNT); ++i) {
        auto& line = place("boss" + text::number(i + 1), newBossLine(info.faction_boss_list(i)));
        // The room is measured from the line's own position, so the line has to be placed first.
        // At x 20 in a panel 260 wide, it may take 236.
        ui::shrinkToFit(line, getWidth() - line.getPositionX() - 4);
    }
}
