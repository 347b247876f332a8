/*
 * Fills the side panels of the two battle maps from server pushes and keeps their clocks running
 * in between. Each build() puts in captions and placeholder values, which the setters overwrite
 * when a push comes; the countdowns then rewrite their labels until the next push. On the battle
 * map's panel, underlined captions walk the role to the enemy's gate or base or to the boss, with
 * cells from the config tables and the constants below as a fallback.
 */
#include "features/crossEvents/championship/CrossConflictInfoViews.h"

#include "config/InstanceMaps.h"
#include "features/crossEvents/championship/CrossConflictModel.h"
#include "game/scene/SceneEvents.h"
#include "game/scene/SceneHooks.h"
#include "game/scene/SkillModule.h"
#include "game/util/Names.h"
#include "proto/cross_familylol.pb.h"
#include "proto/cross_familylol.send.h"
#include "runtime/Helper.h"
#include "tables/cross_familylol.h"
#include "tables/cross_familylol_camp.h"
#include "ui/controls/LblBtnLineView.h"

namespace {

// Gives the boss's name when the table has no row 1.
constexpr int64_t CONFLICT_BOSS = 30000904;
constexpr int BOSS_ALIVE = 1;
constexpr int CAMP_ONE = 1;
/// Where the walks lead when the tables lack a cell: camp 1's gate and base, and the boss.
constexpr config::GridPoint DOOR_FALLBACK{82, 39}, BASE_FALLBACK{92, 23}, BOSS_FALLBACK{20, 17};

// The server's hp values are shown as percentages without scaling: 85 becomes "85%".
std::string percent(int64_t hp) {
    return std::to_string(hp) + "%";
}

// Callers pass a default point for a missing row, so a missing row and an unset cell both end in
// the fallback.
config::GridPoint orFallback(config::GridPoint point, config::GridPoint fallback) {
    return point ? point : fallback;
}

/// Walks to the cell on the battle map and fights there.
void walkAndFight(config::GridPoint cell) {
    SkillModule::mapMove(CROSS_CONFLICT_MAP_ID, cell.x, cell.y, ElementsManager::TYPE_MONSTER, [] {
        // Auto-fight is asked for only when it isn't on already.
        if (!callHook(sceneHooks().isAutoFight)) dispatchEvent<EventType::TO_AUTO_FIGHT>({true});
    });
}

// `cellOf` picks the column, so gate and base share this lookup. The camp is read at the click,
// not when the panel is built. For a role of camp 1 the row of camp 2 is used; without that row,
// the gate's walk goes to (82, 39).
void walkToEnemy(config::GridPoint (gameconfig::cross_familylol_campRow::*cellOf)() const, config::GridPoint fallback) {
    const auto camp = gameconfig::cross_familylol_camp().find(CrossConflictModel::enemyCamp());
    walkAndFight(orFallback(camp ? (*camp.*cellOf)() : config::GridPoint{}, fallback));
}

/// An underlined caption that leads somewhere, in the size of the lines beside it.
std::unique_ptr<LblBtnLineView> link(std::string caption, std::function<void()> onClick) {
    return Node::make<LblBtnLineView>(LblBtnLineOptions{.text = std::move(caption), .onClick = std::move(onClick)});
}

}  // namespace

void CrossConflictInfoView::build() {
    setText("goal", "目标：摧毁敌方大本营", ui::color::green);
    place("enemyDoor",
          link("敌方城门血量：", [] { walkToEnemy(&gameconfig::cross_familylol_campRow::door_point, DOOR_FALLBACK); }));
    place("enemyBase", link("敌方大本营血量：",
                            [] { walkToEnemy(&gameconfig::cross_familylol_campRow::base_point, BASE_FALLBACK); }));
    setText("myDoor", "我方城门血量：");
    setText("myBase", "我方大本营血量：");
    // The colour is given here only; the pushes later set the text without one.
    for (const char* value : {"enemyDoorHp", "enemyBaseHp", "myDoorHp", "myBaseHp"})
        setText(value, "100%", ui::color::green);
    setText("timeCaption", "副本剩余时间：");
    setText("time", "00:00:22", ui::color::red);
    // Row 1 also gives goToBoss() its cell, so the name and the walk belong to the same boss.
    const auto row = gameconfig::cross_familylol().find(1);
    place("boss", link(GameUtil::getMonsterName(row ? row->bossid() : CONFLICT_BOSS) + "：", [this] { goToBoss(); }));
    setText("bossState", "00:08:23", ui::color::red);
}

void CrossConflictInfoView::setCrossFightInfo(const moxproto::m_cross_familylol_info_toc& info) {
    setText("enemyDoorHp", percent(info.enmy_door_hp()));
    setText("enemyBaseHp", percent(info.enmy_base_hp()));
    setText("myDoorHp", percent(info.my_door_hp()));
    setText("myBaseHp", percent(info.my_base_hp()));
    // With no time left the clock is stopped and the label isn't written here.
    if (info.left_time() <= 0) return leftTime_.stop();
    leftTime_.lasting(static_cast<double>(info.left_time()),
                      {.onSecond = [this](int64_t left) { setText("time", Helper::int2time(left)); },
                       .onEnd = [this] { setText("time", Helper::int2time(0)); }});
}

void CrossConflictInfoView::setBossInfo(const moxproto::m_cross_familylol_boss_toc& boss) {
    // Noted before the branches, because goToBoss() goes by this state and not by the label.
    bossState_ = boss.state();
    if (boss.state() == BOSS_ALIVE) {
        // A respawn count still running would write its time over this text at the next second.
        bossTime_.stop();
        setText("bossState", "可击杀");
        return;
    }
    // A negative time counts as 0, which is shown at once without starting a count.
    const int64_t left = std::max<int64_t>(0, boss.left_time());
    if (left == 0) {
        bossTime_.stop();
        return (void)setText("bossState", Helper::int2time(0));
    }
    // The end of the count changes the label only. The walk stays refused until a push reports the
    // boss alive.
    bossTime_.lasting(static_cast<double>(left),
                      {.onSecond = [this](int64_t seconds) { setText("bossState", Helper::int2time(seconds)); },
                       .onEnd = [this] { setText("bossState", Helper::int2time(0)); }});
}

void CrossConflictInfoView::goToBoss() {
    // Before the first boss push the state is empty, which differs from BOSS_ALIVE, so the walk is
    // refused then too.
    if (bossState_ != BOSS_ALIVE) return ui::showTip("BOSS还未复活");
    const auto row = gameconfig::cross_familylol().find(1);
    walkAndFight(orFallback(row ? row->boss_point() : config::GridPoint{}, BOSS_FALLBACK));
}

void CrossConflictInfoView2::build() {
    setText("timeCaption", "活动倒计时:");
    setText("time", "0000", ui::color::green);
    setText("ownCaption", "我方阵营积分:");
    setText("ownScore", "00000", ui::color::green);
    setText("enemyCaption", "敌方阵营积分:");
    setText("enemyScore", "00000", ui::color::red);
    // The reply to this request stores the flags and opens the map panel; this panel doesn't show
    // them itself.
    place("flags", ui::newGreen3Button("旗帜信息", send::m_cross_familylol_flag_list_tos));
}

// The push names the scores by camp, the panel by side. With scores 30 and 20, camp 1 sees 30 as
// its own and 20 as the enemy's; a role of any other camp value sees them swapped.
void CrossConflictInfoView2::setCrossFightInfor(const moxproto::m_cross_familylol_final_info_toc& info) {
    const bool campOne = CrossConflictModel::ownCamp() == CAMP_ONE;
    setText("ownScore", std::to_string(campOne ? info.team_score1() : info.team_score2()));
    setText("enemyScore", std::to_string(campOne ? info.team_score2() : info.team_score1()));
    timeLeft_ = std::max<int64_t>(0, info.remain_time());
    // A running count starts again from the new time, which it says at once; only no time left is shown here.
    countdown_.stop();
    if (timeLeft_ == 0) showTime(0);
    updateCutTime();
}

// Leaves a running count alone, so a new time takes effect only if the count was stopped first, as
// setCrossFightInfor() does.
void CrossConflictInfoView2::updateCutTime() {
    if (timeLeft_ <= 0) return countdown_.stop();
    if (countdown_.running()) return;
    countdown_.lasting(static_cast<double>(timeLeft_), {.onSecond =
                                                            [this](int64_t left) {
                                                                // Written back each second, so that a count started
                                                                // again after a stop goes on from the time reached
                                                                // and not from the last push.
                                                                timeLeft_ = left;
                                                                showTime(left);
                                                            },
                                                        .onEnd =
                                                            [this] {
                                                                timeLeft_ = 0;
                                                                showTime(0);
                                                            }});
}

void CrossConflictInfoView2::showTime(int64_t seconds) {
    setText("time", Helper::int2minsec(seconds));
}
