/*
 * Shows the waves, the counts and the countdown of the boxes as the server last reported them.
 * Building the window fills in placeholders and asks for the state; the reply reaches updateView
 * through the controller and sets the countdown anew. The end of a countdown asks again, as does a
 * monster touch reply, so the window needs no polling.
 */
#include "features/activity/box/ActivityBoxView.h"

#include "base/Text.h"
#include "config/WorldConstants.h"
#include "features/activity/box/ActivityBoxController.h"
#include "features/instances/runtime/BossModel.h"
#include "features/quests/mission/MissionEvents.h"
#include "game/scene/SkillModule.h"
#include "proto/activity.pb.h"
#include "runtime/state/GameGlobal.h"
#include "runtime/util/Durations.h"
#include "tables/mapClientVO.h"
#include "tables/npcBaseVo.h"
#include "ui/controls/LblBtnLineView.h"
#include "ui/layout/ScreenRoom.h"

namespace {

constexpr int64_t BOX_NPC = 10000218;
constexpr int WAVES = 3;

void walkToNpc() {
    // Without a table row for the NPC the tap does nothing.
    if (const auto npc = gameconfig::npcBaseVo().find(BOX_NPC))
        SkillModule::mapMove(npc->mapid(), npc->xpos(), npc->ypos(), ElementsManager::TYPE_NPC);
}

}  // namespace

ActivityBoxView::ActivityBoxView(const OpenCloseRequest& request) {
    // A request without a type falls back to the world boss style; the style is written to the
    // shared BossModel, not kept in the view.
    const auto style = request.type.value_or(static_cast<int64_t>(BossStyle::WORLD_BOSS));
    BossModel::getInstance().setCurBossStyle(static_cast<BossStyle>(style));
}

void ActivityBoxView::build() {
    place("close", ui::newSmalCloseButton([] { closePanel(EventType::OPEN_CLOSE_ACTIVITY_BOX); }));
    const auto map = gameconfig::mapClientVO().find(MAIN_CITY_MAP_ID);
    setText("place", map ? map->mapName() : "", ui::color::green);
    place("walk", Node::make<LblBtnLineView>(LblBtnLineOptions{
                      .text = "寻路", .fontSize = 21, .lineColor = {9, 227, 53, 255}, .onClick = walkToNpc}));
    for (int wave = 1; wave <= WAVES; ++wave) setText("wave" + text::number(wave), "未刷新", ui::color::red);
    setText("left", "", ui::color::red);
    listen<EventType::M_MONSTER_TOUCH_TOC>([] { ActivityBoxController::m_activity_box_info_tos(); });
    ActivityBoxController::m_activity_box_info_tos();
}

/// It stands for as long as the boxes fall, over the main screen as before, and another activity may begin with them:
/// the window keeps clear of the panels that hold their place (an entry's), and waits unseen while there is no room
/// beside them. The notices that rise meanwhile pass over it, where it stands.
void ActivityBoxView::onEnter() {
    BaseLayer::onEnter();
    // The exchange lets only the first entry take a hold on the room; a later onEnter of the same
    // view returns here.
    if (std::exchange(holdsRoom_, true)) return;
    ScreenRoom::getInstance().hold(*this, {.wish = ScreenRoom::whereItIs(*this), .rank = RoomRank::Standing});
}

void ActivityBoxView::updateView(const moxproto::m_activity_box_info_toc& state) {
    setText("boxes", text::number(state.box_num()), ui::color::green);
    setText("collect", text::number(state.collect_num()), ui::color::green);
    for (int wave = 1; wave <= WAVES; ++wave) {
        // With seq 2, waves 1 and 2 turn green and wave 3 stays red.
        const bool refreshed = state.seq() >= wave;
        setText("wave" + text::number(wave), refreshed ? "已刷新" : "未刷新",
                refreshed ? ui::color::green : ui::color::red);
    }
    // Stopped before the early return below, or an old countdown would go on overwriting the text
    // when no wave is to come.
    refresh_.stop();
    const int64_t left = state.next_time() - gameGlobal().serverTime;
    // A next_time of 0 also ends up here, and no new request is scheduled.
    if (left <= 0) {
        setText("left", "无）", ui::color::red);
        return;
    }
    refresh_.until(state.next_time(), {.onSecond = [this](int64_t seconds) { showLeft(seconds); },
                                       .onEnd =
                                           [this] {
                                               showLeft(0);
                                               ActivityBoxController::m_activity_box_info_tos();
                                           }});
}

void ActivityBoxView::showLeft(int64_t seconds) {
    setText("left", GameUtil::secondFormatTime(seconds) + "）", ui::color::red);
}
