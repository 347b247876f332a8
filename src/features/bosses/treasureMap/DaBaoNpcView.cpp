/*
 * Shows the treasure maps as a grid and swaps it for the details of one map and back, inside a
 * single panel. Building the panel refreshes the model's list; both pages then read that shared
 * list, and a grid cell hands over its index rather than its row. The button on the details either
 * prompts a role without VIP, for one particular map, or closes the directory and starts the
 * change of map.
 */
#include "features/bosses/treasureMap/DaBaoNpcView.h"

#include <fmt/format.h>

#include "config/InstanceMaps.h"
#include "features/activity/hall/ActivityModel.h"
#include "features/bosses/BossDirectory.h"
#include "features/bosses/treasureMap/DaBaoNpcModel.h"
#include "features/instances/runtime/BossModel.h"
#include "game/role/RoleModel.h"
#include "game/scene/SceneModule.h"
#include "ui/basics/Nodes.h"
#include "ui/text/HtmlUtil.h"
#include "ui/windows/AlertView.h"
#include "ui/windows/PanelsAhead.h"

namespace {

constexpr const char* CAPTION_COLOR = "#ffdf5f";
constexpr const char* VALUE_COLOR = "#23f58b";
constexpr int DA_BAO_NPC_VIEW_TEXT_SIZE = 21;

Markup line(std::string_view caption, const std::string& value) {
    return HtmlUtil::font(caption, CAPTION_COLOR, DA_BAO_NPC_VIEW_TEXT_SIZE) +
           HtmlUtil::font(value, VALUE_COLOR, DA_BAO_NPC_VIEW_TEXT_SIZE);
}

/// The name picture of an entry: the map's own for a map entered from its tier on, one for all of the others.
std::string namePicture(const gameconfig::worldBossRow& row) {
    if (row.npcActionType() == DaBaoNpcModel::AT_TIER) return "#daBaoNpc/sameTier.png";
    // When no picture is found for the map's id, the entry carries an empty picture name and still
    // gets its place in the grid.
    return ui::ownPicture("#daBaoNpc/", std::to_string(row.map_id())).value_or("");
}

}  // namespace

void DaBaoNpcView::build() {
    setTitleTxt("藏宝图");
    place("outline", ui::opensPanel(ui::newTextButton("野外首领"), EventType::OPEN_CLOSE_DABAOOUTLINE_VIEW));
    // The list has to be built before the grid reads it. Coming back from the details does not
    // rebuild it, so the tier counts as it was here.
    DaBaoNpcModel::getInstance().initDaDaoConfig();
    createDaBaoOutlineView();
}

void DaBaoNpcView::onCloseClickedHandler() {
    closePanel(EventType::OPEN_CLOSE_DABAONPC_VIEW);
}

void DaBaoNpcView::createDaBaoOutlineView() {
    // This runs both on the first build, when there are no details yet, and as the way back from
    // them; the two pages must not stand together.
    removeChildByName("detail");
    std::vector<BossDirectory::Place> places;
    const auto& entries = DaBaoNpcModel::getInstance().getDaDaoConfig();
    for (size_t i = 0; i < entries.size(); ++i) {
        const std::string head = ui::ownPicture("#bossHead/", entries[i].bossicon()).value_or("");
        places.push_back(
            {.head = head, .name = namePicture(entries[i]), .open = [this, i] { createDaBaoOutlineDetailview(i); }});
    }
    place("grid", BossDirectory::newGrid(std::move(places)));
}

void DaBaoNpcView::createDaBaoOutlineDetailview(size_t place) {
    const auto& entries = DaBaoNpcModel::getInstance().getDaDaoConfig();
    // The index dates from when the grid was made, while the list belongs to the model and may
    // have been rebuilt since, so it is checked again.
    if (place >= entries.size()) return;
    const gameconfig::worldBossRow entry = entries[place];
    removeChildByName("grid");
    const int64_t mapId = entry.map_id();
    // The parameter `place` hides the method of the same name, hence the explicit `this->`.
    this->place(
        "detail",
        BossDirectory::newDetail(
            {.title = "#daBaoNpc/textTitle.png",
             .lines = {line("副本入口:", entry.bossname()),
                       line("境界等级:", ActivityModel::getJingJieLevelName(mapId)), line("活动时间:", "全天"),
                       HtmlUtil::font(
                           HtmlUtil::join({"活动内容：", HtmlUtil::lineBreak(), HtmlUtil::fromDesign(entry.desc())}),
                           CAPTION_COLOR, DA_BAO_NPC_VIEW_TEXT_SIZE)},
             .rewards = entry.rewardsId(),
             .back = [this] { createDaBaoOutlineView(); },
             .goCaption = "进入场景",
             .go =
                 [mapId] {
                     // The level is read at the tap, not when the page is built, so a role that
                     // has become VIP meanwhile passes with the same button. The early return
                     // leaves the directory open behind the prompt.
                     if (mapId == SUPREME_VIP_TREASURE_MAP_ID && myRole().vip_level() < 1) {
                         ui::createAlertView(
                             {.desc = "你现在还不是至尊VIP，是否马上成为至尊VIP？",
                              .btns = {{"取 消"}, {"成为至尊", [] { openPanel(EventType::OPEN_CLOSE_VIP_VIEW); }}}});
                         return;
                     }
                     closePanel(EventType::OPEN_CLOSE_DABAONPC_VIEW);
                     openPanel<EventType::OPEN_CLOSE_BOSS_VIEW>({.bossStyle = BossStyle::FAMILY_BOSS}, {.id = mapId});
                     // The side panel knows no map: without this the button would take the role nowhere.
                     SceneModule::startChangeMap(mapId);
                 }}));
}
