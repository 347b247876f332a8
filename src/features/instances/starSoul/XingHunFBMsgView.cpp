/*
 * Draws the star-soul side panel and decides what follows a kill. The stage's number and advice
 * are read again on each map change, while the boss line, the next button and its pointer follow
 * the boss updates.
 */
#include "features/instances/starSoul/XingHunFBMsgView.h"

#include "base/Text.h"
#include "config/codes/TreasureBossStates.h"
#include "features/instances/InstanceEvents.h"
#include "features/instances/dungeon/DungeonController.h"
#include "features/instances/dungeon/DungeonModel.h"
#include "proto/dabao_fb.pb.h"
#include "proto/xinghun_fb.send.h"
#include "ui/lists/ScrollText.h"
#include "ui/notices/GuideTip.h"

namespace {
constexpr Color BOSS_COLOR = Color::rgb(0x57d0f8);
}  // namespace

void XingHunFBMsgView::build() {
    placeTimeLine({.prefix = "副本时间：", .format = GameUtil::getFormatTimes2});
    place("level", ui::newValueLabel("当前关数：", "1"));
    // Stands in until the first boss update replaces it.
    setHtml("boss", HtmlUtil::colored("击杀BOSS名称（0/1）", BOSS_COLOR));
    place("tips", ui::newScrollText());
    place("nextBtn", ui::newGreen3Button("下一关", send::m_xinghun_fb_next_tos)).setCoolingTime(1).setGrey(true);

    updateLevel();
    watch(DungeonModel::getInstance().endTime, &XingHunFBMsgView::updateTime);
    listen<EventType::CHANGED_MAP_A>(&XingHunFBMsgView::updateLevel);
    listen<EventType::M_DABAO_FB_BOSS_UPDATE_TOC>(
        [this](const moxproto::m_dabao_fb_boss_update_toc& update) { updateMonster(update.boss_info()); });
}

void XingHunFBMsgView::updateLevel() {
    const auto stage = DungeonModel::getXingHunFBMonster();
    // Off the stages nothing is found, and the texts stay as they were.
    if (!stage) return;
    get<MultiLabel>("level").setString(text::number(stage->mission()));
    get<ScrollText>("tips").setString(HtmlUtil::fromDesign(stage->explain()));
}

void XingHunFBMsgView::updateMonster(const moxproto::p_dabao_boss& boss) {
    const MonsterProgress kill[] = {{boss.typeid_(), 1, boss.state() == TREASURE_BOSS_KILLED}};
    setHtml("boss", killLines(kill, {HtmlUtil::colored("击杀：", ui::color::green), BOSS_COLOR}));
    auto& next = get<UIButton>("nextBtn");
    // Every update starts again from a grey button without a pointer, so a new boss locks the way
    // on and a repeated update leaves no second pointer.
    next.setGrey(true);
    ui::removeSelf(guideTip_);

    const auto stage = DungeonModel::getXingHunFBMonster();
    if (!areAllMet(kill) || !stage) return;
    // The last stage has no next one: with 5 stages, a kill on stage 5 leaves the button grey and
    // counts down to quitting.
    if (stage->mission() >= DungeonModel::getXingHunFBMax())
        return startClosingCount({.leave = DungeonController::requestQuitFB});
    next.setGrey(false);
    guideTip_ = ui::pointAtRightEnd(next, {.say = "前往下一关"});
}
