/*
 * Builds the entry panel of the newcomer map and the side panel that lists a treasure map's
 * bosses. The entry panel takes level and cost from the map's row and compares them with the role.
 * The side panel asks the server for the bosses; the full list and each later update both end in
 * showList, which keeps the list, draws it through createNode and scrolls to the role's floor. A
 * row is either a floor header or a boss with its name to tap and its return.
 */
#include "features/instances/treasureMaps/NewcomerMapViews.h"

#include <fmt/format.h>

#include "base/Containers.h"
#include "base/Text.h"
#include "config/InstanceMaps.h"
#include "features/instances/InstanceEvents.h"
#include "features/instances/dungeon/DungeonController.h"
#include "features/instances/runtime/BossModel.h"
#include "features/instances/treasureMaps/TreasureMapModel.h"
#include "features/mainScreen/MainUIModel.h"
#include "game/role/RoleModel.h"
#include "game/scene/SceneModule.h"
#include "game/scene/SkillModule.h"
#include "game/util/Names.h"
#include "proto/dabao_fb.send.h"
#include "runtime/Helper.h"
#include "runtime/state/GameGlobal.h"
#include "runtime/time/Deadline.h"
#include "runtime/util/Durations.h"
#include "tables/gameDesc.h"
#include "tables/mapClientVO.h"
#include "tables/mapServerVO.h"
#include "tables/monsterVO.h"
#include "tables/zuanShiBoss.h"
#include "ui/lists/TableView.h"
#include "ui/windows/AlertView.h"
#include "ui/windows/Dialogs.h"
#include "ui/windows/PanelsAhead.h"

namespace {

constexpr int64_t INTRODUCTION_TEXT_ID = 26;
constexpr int NEWCOMER_MAP_VIEWS_FONT_SIZE = 18;
constexpr float ROW_MARGIN = 12;

struct CostKind {
    int64_t kind;
    int64_t (*held)();
    const char* icon;
};

// The kind is the first number of a map's enter_gold. Kinds 1 and 3 share an icon, as do 4 and 5,
// but each compares the price with a different balance.
constexpr CostKind COST_KINDS[] = {
    {1, [] { return myRole().silver(); }, "#common/silver.png"},
    {2, [] { return myRole().gold(); }, "#common/gold.png"},
    {3, [] { return myRole().allSilver(); }, "#common/silver.png"},
    {4, [] { return myRole().gold_bind(); }, "#common/bgold.png"},
    {5, [] { return myRole().allGold(); }, "#common/bgold.png"},
};

void enterNewcomerMap() {
    const auto map = gameconfig::mapClientVO().find(NEWCOMER_MAP_ID);
    if (!map) return;
    ui::confirm(
        "是否进入活动场景？",
        [x = map->liveMapX(), y = map->liveMapY()] {
            SceneModule::startChangeMap(NEWCOMER_MAP_ID, x, y);
            closePanel(EventType::OPEN_CLOSE_NEWPLAYER_DABAO_FB_VIEW);
        },
        "enternewplayerdabao");
}

bool isDiamondBossMap(int64_t mapId) {
    return std::ranges::any_of(gameconfig::zuanShiBoss(), [mapId](const auto& row) { return row.map_id() == mapId; });
}

void offer(Label& label) {
    label.setString("可击杀");
    label.setTextColor(ui::color::green);
}

std::string headerText(const TreasureMapBoss& header) {
    const std::string floor = Helper::getNumText(header.layer) + "层BOSS";
    // On these maps the header names the grade needed in brackets.
    if (!BossModel::isInZhuanShengShenDianFbMap(header.mapId)) return floor + "：";
    return floor + "(" + GameUtil::getFlyRaiseName(TreasureMapModel::gradeNeeded(header.mapId)) + ")";
}

void findMonster(const TreasureMapBoss& boss) {
    const auto monster = gameconfig::monsterVO().find(boss.typeId);
    // The grade is checked first, so a role below it gets that tip even for a slave monster. A
    // type without a monster row passes both checks and is still hunted.
    if (BossModel::isInZhuanShengShenDianFbMap(boss.mapId) &&
        TreasureMapModel::gradeNeeded(boss.mapId) > myRole().grade())
        return ui::showTip("转生等级不足");
    if (monster && monster->is_slave() == 1) return ui::showTip("分身无法寻路，请自行探索");
    SkillModule::huntMonster(boss.typeId);
}

/// Counts down to the boss's return, then offers it.
void countDown(Label& label, int64_t time) {
    // Its zero shows for a whole second before the boss is offered.
    Deadline::of(label).until(
        time, {.onSecond = [&label](int64_t left) { label.setString(GameUtil::secondFormatTime(left)); },
               .onEnd = [&label] { offer(label); },
               .showsZero = true});
}

// A living boss is offered at once, and one that is not alive and has no return time gets an empty
// label. On a diamond boss map the others count as killed, without a countdown. Elsewhere a
// waiting boss is offered if its time has passed: with a return at 1000 and server time 1001 it is
// offered, at 990 it counts down from 10.
std::unique_ptr<Label> newReturnLabel(const TreasureMapBoss& boss) {
    auto label = ui::newLabel("", NEWCOMER_MAP_VIEWS_FONT_SIZE, ui::color::red);
    if (boss.state == TreasureMapBoss::ALIVE) {
        offer(*label);
    } else if (boss.time != 0) {
        if (isDiamondBossMap(gameGlobal().map.mapId)) {
            label->setString(" 已击杀");
        } else if (boss.state == TreasureMapBoss::KILLED) {
            label->setString("已击杀");
        } else if (boss.time < gameGlobal().serverTime) {
            offer(*label);
        } else {
            // The countdown keeps a reference to the label. Returning the pointer hands over
            // ownership but does not move the label itself, so the reference holds as long as the
            // label lives.
            countDown(*label, boss.time);
        }
    }
    return label;
}

void createNode(TableCell& row, const TreasureMapBoss& boss) {
    auto& line = row.place("line", ui::newRow(4));
    // Headers end here: they stand for a floor and have no monster to look up.
    if (boss.isHeader()) {
        line.addItem(ui::newLabel(headerText(boss), NEWCOMER_MAP_VIEWS_FONT_SIZE, ui::color::yellow1));
        return;
    }
    const auto monster = gameconfig::monsterVO().find(boss.typeId);
    // The boss is copied into the tap, because an update replaces the list while the row may still
    // be shown.
    line.addItem(ui::newTextButton(monster ? monster->displayName() : "", [boss] { findMonster(boss); }));
    if (monster && monster->level() > 0)
        line.addItem(
            ui::newLabel(fmt::format("({}级)", monster->level()), NEWCOMER_MAP_VIEWS_FONT_SIZE, ui::color::green));
    line.addItem(newReturnLabel(boss));
    // Comes last, when the whole width of the line is known.
    ui::shrinkToFit(line, row.getWidth() - ROW_MARGIN);
}

}  // namespace

void NewPlayerDaBaoFBView::build() {
    setTitleTxt("新 手 打 宝 地 图");
    const auto map = gameconfig::mapServerVO().find(NEWCOMER_MAP_ID);
    // Without a row for the map the level is 0, which every role of level 0 or more meets.
    const int64_t level = map ? map->enter_level() : 0;
    addTerm("进入条件：", fmt::format("{}级", level), ui::metColor(myRole().level() >= level));
    addTerm("活动时间：", "全天", ui::color::green);
    addCost();
    setPicture("emblem", "#dungeon/treasureChest.png");
    showRewards(TreasureMapModel::mainRewardsOf(NEWCOMER_MAP_ID));
    place("helpbtn", ui::newWenHaoButton([] {
              const auto text = gameconfig::gameDesc().find(INTRODUCTION_TEXT_ID);
              if (text) ui::createIntroduceView(text->name(), HtmlUtil::fromDesign(text->desc()));
          }));
    placeEnterButton(enterNewcomerMap);
    placeSecondButton("返回", [this] { close(); });
}

void NewPlayerDaBaoFBView::addCost() {
    const auto map = gameconfig::mapServerVO().find(NEWCOMER_MAP_ID);
    const std::vector<int64_t> cost = map ? map->enter_gold() : std::vector<int64_t>();
    // A cost needs both kind and amount; with fewer numbers the term stays, but empty.
    if (cost.size() < 2) {
        addTerm("进入消耗：", "", ui::color::green);
        return;
    }
    // A cost of 2 and 100 compares the role's gold with 100 and shows the gold icon. An unknown
    // kind finds nothing: the amount still appears, in the colour of an unmet condition and
    // without an icon.
    const CostKind* kind = findIf(COST_KINDS, [&cost](const CostKind& each) { return each.kind == cost[0]; });
    auto& amount = addTerm("进入消耗：", text::number(cost[1]), ui::metColor(kind && kind->held() >= cost[1]));
    if (kind)
        ui::addChild(amount, ui::newSpr(kind->icon), {amount.getTextWidth() + 4, amount.getHeight() / 2}, anchor::LEFT);
}

void NewerDaBaoFbInfoView::build() {
    place("map", ui::opensPanel(ui::newBlueButton("查看位置"), EventType::OPEN_CLOSE_MAP_PANEL));
    place("tasks", ui::newBlueButton("查看任务", [this] {
              moveAction(false);
              after(0, [] {
                  dispatchEvent<EventType::MAINUI_FUBEN_INFOR>({FubenInfor::State::Open});
                  MainUIModel::getInstance().setMisPanelVisible(true);
              });
          }));
    place("list", ui::newList<TreasureMapBoss>({.cell = "NewerDaBaoFbInfoView.row", .scrollBar = true}, createNode));
    listen<EventType::M_DABAO_FB_BOSS_TOC>(
        [this](const moxproto::m_dabao_fb_boss_toc& list) { showList(TreasureMapBosses::listOf(list)); });
    listen<EventType::M_DABAO_FB_BOSS_UPDATE_TOC>([this](const moxproto::m_dabao_fb_boss_update_toc& update) {
        // Works on a copy, as showList takes over a whole list. An update for an unlisted boss
        // changes nothing in it, but the list is still shown and scrolled again.
        std::vector<TreasureMapBoss> list = list_;
        TreasureMapBosses::update(list, update.boss_info());
        showList(std::move(list));
    });
    // Sent once both listeners are in place, so that the reply finds them.
    send::m_dabao_fb_boss_tos();
    // It stands where the quest tracker does, until "查看任务" swaps them; the main screen has just placed the tracker.
    after(0, [] { MainUIModel::getInstance().setMisPanelVisible(false); });
}

void NewerDaBaoFbInfoView::showList(std::vector<TreasureMapBoss> list) {
    list_ = std::move(list);
    auto& shown = get<ListView<TreasureMapBoss>>("list");
    shown.show(list_);
    // Goes one past the floor's header: a header at 4 gives 5. A list without headers gives 0 and
    // so 1.
    shown.scrollToIndex(TreasureMapBosses::headerIndexOf(list_, gameGlobal().map.mapId) + 1);
}
