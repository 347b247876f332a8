/*
 * Shows the time left and up to three kill counters of an instance, both taken from DungeonModel.
 * A new end time restarts the clock, and a change of the run rewrites the counters.
 */
#include "features/instances/godStone/EveryDayFBMsgView.h"

#include <fmt/format.h>

#include "features/instances/dungeon/DungeonModel.h"
#include "game/util/Names.h"
#include "ui/basics/Nodes.h"
#include "ui/text/CountDownLabel.h"

namespace {

constexpr size_t EVERY_DAY_FB_MSG_VIEW_LINE_COUNT = 3;
constexpr int EVERY_DAY_FB_MSG_VIEW_FONT_SIZE = 16;

// One kill of three reads "1/3" in red, and the count turns green once isMet holds. A monster
// without a name gets a placeholder.
Markup lineOf(const MonsterProgress& kills) {
    const std::string name = GameUtil::getMonsterName(kills.monsterType);
    return HtmlUtil::font((name.empty() ? "BOSS名称" : name) + "：", "#e5be6b", EVERY_DAY_FB_MSG_VIEW_FONT_SIZE) +
           HtmlUtil::font(fmt::format("{}/{}", kills.dieNum, kills.totalNum), kills.isMet() ? "#12CC12" : "#ff0000",
                          EVERY_DAY_FB_MSG_VIEW_FONT_SIZE);
}

}  // namespace

void EveryDayFBMsgView::build() {
    const DungeonModel& model = DungeonModel::getInstance();
    // Created with no time to run; the watch below gives it the real end.
    auto& time =
        place("time", CountDownLabel::lasting(0, {.prefix = "剩余时间：", .format = GameUtil::getFormatTimes2}));
    watch(model.endTime, [&time](int64_t endTime) { time.startUntil(endTime); });
    place("conditionsTitle", ui::newBiaoTiFrame("完成条件", 265));
    place("rewardTitle", ui::newBiaoTiFrame("副本奖励", 265));
    watch(model.run, &EveryDayFBMsgView::updateMonsterNum);
}

void EveryDayFBMsgView::updateMonsterNum(const InstanceRun& run) {
    // All three slots are written each time, so a run with fewer monsters clears lines left by a
    // longer one.
    for (size_t i = 0; i < EVERY_DAY_FB_MSG_VIEW_LINE_COUNT; ++i)
        setHtml(fmt::format("condition{}", i + 1), i < run.monsters.size() ? lineOf(run.monsters[i]) : Markup());
}
