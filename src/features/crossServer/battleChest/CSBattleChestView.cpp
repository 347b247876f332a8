/*
 * Fills the battle chest's side panel with three count-downs, two chest links and two counts of
 * collected chests. Times come through the model's stored `collectInfo`, counts through its
 * `collectNum` signal, and both are subscribed to before the times are requested, so the answer
 * finds its listeners. A tap on a link takes the camp from the model, picks the nearest chest
 * point of that camp and sends the role there to collect. On leaving, the role's own head label is
 * put back.
 */
#include "features/crossServer/battleChest/CSBattleChestView.h"

#include <fmt/format.h>

#include "config/InstanceMaps.h"
#include "config/MapGrid.h"
#include "features/crossServer/CrossServerModel.h"
#include "features/instances/runtime/BossModel.h"
#include "game/role/RoleModel.h"
#include "game/scene/ElementsManager.h"
#include "game/scene/SceneHooks.h"
#include "game/scene/SkillModule.h"
#include "game/scene/elements/ElementHeadCharacterNode.h"
#include "game/scene/elements/MyPlayer.h"
#include "proto/cross_collect.send.h"
#include "runtime/Hook.h"
#include "tables/crossCollect.h"
#include "ui/controls/LblBtnLineView.h"

namespace {

CrossServerModel& csBattleChestViewModel() {
    return CrossServerModel::getInstance();
}

gameconfig::crossCollectRow contest() {
    return gameconfig::crossCollect().at(1);
}

// Any type other than IRON_CHEST is taken as copper. Camp 0, before the server has named one,
// gives an empty list, which makes a tap on a link do nothing.
std::vector<config::GridPoint> chestPoints(int64_t chestType, int camp) {
    const auto row = contest();
    const bool iron = chestType == CSBattleChestView::IRON_CHEST;
    switch (camp) {
        case 1: return iron ? row.collect_point1() : row.copper_collect_point1();
        case 2: return iron ? row.collect_point2() : row.copper_collect_point2();
        default: return {};
    }
}

/// The role bears its own name and guild colour again off the contest's map.
void restoreOwnHeadLabel() {
    // The panel can leave when the role or its head node is not there, so each part is checked.
    // The guild line gets its colour back, the name line its text.
    const MyPlayer* me = ElementsManager::justGetMyPlayer();
    if (!me || !me->headCharacterNode) return;
    if (me->headCharacterNode->familyName)
        me->headCharacterNode->familyName->setTextColor(ElementHeadCharacterNode::FAMILY_COLOR);
    if (me->headCharacterNode->nameLabel) me->headCharacterNode->nameLabel->setString(myRole().role_name());
}

}  // namespace

void CSBattleChestView::walkToChest(int64_t chestType) {
    const auto points = chestPoints(chestType, csBattleChestViewModel().csBattleChestCamp.get());
    const MyPlayer* me = ElementsManager::justGetMyPlayer();
    // Must come before front() below, which an empty list does not allow.
    if (points.empty() || !me) return;
    const Cell here = me->gridPosition();
    // Starts at the first point, which is then compared with itself. With distances 7, 4, 4 the
    // choice moves to the second and ends at the third.
    const config::GridPoint* nearest = &points.front();
    for (const auto& point : points) {
        // Of points at one distance the later wins.
        if (getGridDistance(here, {point.x, point.y}) <= getGridDistance(here, {nearest->x, nearest->y}))
            nearest = &point;
    }
    // The chest type is captured by value, since the callback may run after this method has
    // returned.
    SkillModule::mapMove(CROSS_CHEST_MAP_ID, nearest->x, nearest->y, ElementsManager::TYPE_COLLECT,
                         [chestType] { callHook(sceneHooks().send_Collect, chestType, nullptr); });
}

void CSBattleChestView::build() {
    BossModel::getInstance().setCurBossStyle(BossStyle::crossServer);
    const auto row = contest();
    auto& copy = place("copyTime", CountDownLabel::lasting(0, {.prefix = "副本剩余时间:"}));
    auto& boss =
        place("bossTime", CountDownLabel::lasting(0, {.prefix = "BOSS刷新时间:", .timeColor = ui::color::red}));
    auto& box = place("boxTime", CountDownLabel::lasting(0, {.prefix = "铁宝箱刷新时间:"}));
    // Stopped, so that the texts set below stand until a report brings a time.
    for (CountDownLabel* clock : {&copy, &boss, &box}) clock->stop();
    copy.setString("", 2);
    boss.setString("", 2);
    box.setString("40:30:20", 2);
    // The values are end times in server seconds, not durations: now + 1800 shows 00:30:00. A zero
    // leaves that clock as it is, so a report with only the copy's time does not disturb the other
    // two. The captured references are to the placed labels, not to locals of build.
    watch(csBattleChestViewModel().collectInfo, [&copy, &boss, &box](const moxproto::m_cross_collect_info_toc& info) {
        if (info.copy_remain_time() != 0) copy.startUntil(info.copy_remain_time());
        if (info.boss_refresh_time() != 0) boss.startUntil(info.boss_refresh_time());
        if (info.box_refresh_time() != 0) box.startUntil(info.box_refresh_time());
    });
    place("ironLink",
          Node::make<LblBtnLineView>(LblBtnLineOptions{.text = "铁宝箱", .onClick = [] { walkToChest(IRON_CHEST); }}));
    place("copperLink", Node::make<LblBtnLineView>(
                            LblBtnLineOptions{.text = "铜宝箱", .onClick = [] { walkToChest(COPPER_CHEST); }}));
    // Zero stands until the first counts arrive; the limits come from the table.
    setText("ironCount", fmt::format("已采集:0/{}", row.box_limit_num()));
    setText("copperCount", fmt::format("已采集:0/{}", row.copper_box_limit_num()));
    // `num2` is iron and `num1` copper: with limits 20 and 6, num1 2 and num2 5 read 5/20 for iron
    // and 2/6 for copper. The row is captured by value because it is needed after build has ended.
    csBattleChestViewModel().collectNum.connect(*this, [this, row](const moxproto::m_cross_collect_num_toc& counts) {
        setText("ironCount", fmt::format("已采集:{}/{}", counts.num2(), row.box_limit_num()));
        setText("copperCount", fmt::format("已采集:{}/{}", counts.num1(), row.copper_box_limit_num()));
    });
    // The counts are the server's to push; only the times are asked for.
    send::m_cross_collect_info_tos();
}

// Runs whenever the panel leaves, for whatever reason, so the label is restored without waiting
// for a map change.
void CSBattleChestView::onExit() {
    restoreOwnHeadLabel();
    KuafuCopyBaseView::onExit();
}
