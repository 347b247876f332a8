/*
 * Panels through which an NPC sends the role into a map, and one that only shows its text. The map
 * panels share a base that holds the NPC's row, filters its maps and enters one through
 * NpcTalkController before closing. They differ in how the map is picked: a button per map, the
 * first map, or a radio choice; one joins a running activity instead. The text panel reads another
 * table and enters nothing.
 */
#include "features/quests/npcTalk/NpcEntryViews.h"

#include "base/Containers.h"
#include "base/Random.h"
#include "base/Text.h"
#include "features/quests/npcTalk/MapRequirements.h"
#include "features/quests/npcTalk/NpcTalkController.h"
#include "features/quests/npcTalk/NpcTalkModel.h"
#include "game/role/RoleModel.h"
#include "game/util/Decorations.h"
#include "game/util/Names.h"
#include "game/widgets/goods/RewardStrip.h"
#include "runtime/state/DataGlobal.h"
#include "tables/mapServerVO.h"
#include "tables/npcBaseVo.h"
#include "ui/controls/CheckBox.h"
#include "ui/lists/ScrollText.h"
#include "ui/lists/TableView.h"

namespace {

constexpr int DIALOG_STYLE = 6;
constexpr int64_t SHIWANGDIAN_ACTIVITIES[] = {82, 83};
constexpr float CHOICE_HEIGHT = 50;

}  // namespace

// The row is looked up during construction, so the request must have passed `isListed` before. A
// request without an NPC counts as NPC 0 in both places.
NpcEntryView::NpcEntryView(const OpenCloseRequest& request, std::string layout)
    : BasePanel({.style = DIALOG_STYLE, .layout = std::move(layout)}),
      row_(gameconfig::npcLevelMap().at(request.npcid.value_or(0))) {
    setTitleTxt(row_.name());
}

bool NpcEntryView::isListed(const OpenCloseRequest& request) {
    return gameconfig::npcLevelMap().find(request.npcid.value_or(0)).has_value();
}

// Keeps the order of the row, on which the callers rely: the first map is the one entered by
// `enterOnlyMap`, and the choice panel expects rising demands. The later lookups by map id rely on
// this filter.
std::vector<int64_t> NpcEntryView::maps() const {
    std::vector<int64_t> known = row_.map_list();
    std::erase_if(known, [](int64_t mapId) { return !gameconfig::mapServerVO().find(mapId); });
    return known;
}

void NpcEntryView::placeEnterButton(std::function<void()> onClick) {
    place("enterBtn", ui::newGreen1Button("进入地图", std::move(onClick)));
}

void NpcEntryView::enter(int64_t mapId) {
    NpcTalkController::enterMap(mapId);
    close();
}

void NpcEntryView::enterOnlyMap() {
    // Without a known map the click does nothing and the panel stays open.
    if (const auto known = maps(); !known.empty()) enter(known.front());
}

void LevelMapEnterView::build() {
    place("intro", ui::newScrollText(HtmlUtil::fromDesign(row_.desc())));
    std::vector<int64_t> listed = maps();
    // The draw and `front` below need at least one map.
    if (listed.empty()) return;
    if (row_.rndsort()) {
        // Brings the drawn map to the front and keeps the others in order: with index 2 drawn, A,
        // B, C, D becomes C, A, B, D.
        const auto drawn = listed.begin() + Random::between(0, std::ssize(listed) - 1);
        std::rotate(listed.begin(), drawn, drawn + 1);
    }
    const auto fill = [this, first = listed.front()](TableCell& row, int64_t mapId) {
        row.setText("name", GameUtil::getMapName(mapId));
        auto& button = row.place("enter", ui::newGreen1Button("进入地图", [this, mapId] { enterIfOldEnough(mapId); }));
        // The effect marks the first row, which is the drawn map when the row asks for a draw.
        if (mapId == first) GameUtil::addEffToBtn(button, {}, 0.75f, 0.9f);
    };
    place("tableView", ui::newList<int64_t>({.cell = "LevelMapEnterView.row", .gap = 4}, fill)).show(listed);
}

void LevelMapEnterView::enterIfOldEnough(int64_t mapId) {
    const int64_t level = gameconfig::mapServerVO().at(mapId).enter_level();
    // Checked at the click, so maps above the role's level are listed too, and a level gained
    // while the panel is open counts.
    if (myRole().level() < level) return ui::showTip(HtmlUtil::format("需人物等级达到{}才能进入该地图", level));
    enter(mapId);
}

void SuperRmbEnterView::build() {
    place("intro", ui::newScrollText(HtmlUtil::fromDesign(row_.desc())));
    placeEnterButton([this] { enterOnlyMap(); });
}

void ItemShowEnterView::build() {
    place("scrollview1", ui::newScrollText(HtmlUtil::fromDesign(row_.desc())));
    ItemList rewards;
    // The count of 1 is only a filler, since the strip is told not to show numbers.
    for (const int64_t typeId : row_.rewardshow()) rewards.push_back({typeId, 1});
    place("scrollview", ui::newScrollview({.direction = ui::Direction::Horizontal}))
        .setContent(ui::newRewardStrip(rewards, {.showNum = false}));
    placeEnterButton([this] { onEnterClicked(); });
}

void ShiWangDianNpcView::onEnterClicked() {
    // The first match wins: if both activities run, 82 is joined. The result points into the
    // constant array and is null when neither runs.
    const int64_t* running = findIf(SHIWANGDIAN_ACTIVITIES, [](int64_t activityId) {
        return valueOr(dataGlobal().actlist_list, activityId) == ACTIVITY_STATE_RUNNING;
    });
    if (!running) return ui::showTip("副本未开启");
    callHook(npcHooks().m_activity_join_tos, *running);
    close();
}

void ZhuanShengNpcView::build() {
    place("intro", ui::newScrollText(HtmlUtil::fromDesign(row_.desc())));
    maps_ = maps();
    // The last map within reach wins: with demands of 60, 80 and 100, a role at 85 gets index 1. A
    // kind that asks nothing preselects no map.
    for (size_t choice = 0; choice < maps_.size(); ++choice) {
        const auto requirement = MapRequirement::of(row_.limit(), maps_[choice]);
        if (requirement.applies && requirement.met) chosen_ = choice;
    }
    placeChoices();
    placeEnterButton([this] {
        // Until something is chosen the button does nothing.
        if (chosen_) enter(maps_[*chosen_]);
    });
}

void ZhuanShengNpcView::placeChoices() {
    auto& area = place("scrollview", ui::newScrollview());
    auto content = ui::newNode({area.getWidth(), CHOICE_HEIGHT * maps_.size()});
    float widest = 0;
    for (size_t choice = 0; choice < maps_.size(); ++choice) {
        // Colours are set once, from the preselection: white up to it, red beyond, and all red
        // without one. A later choice does not repaint them.
        auto box = ui::newRadioButton({.label = GameUtil::getMapName(maps_[choice]),
                                       .onChange = [this, choice](bool) { choose(choice); },
                                       .color = chosen_ && choice <= *chosen_ ? ui::color::white : ui::color::red});
        widest = std::max(widest, box->getWidth());
        // Centres of the rows from the top down: three maps make the content 150 high, with boxes
        // at 125, 75 and 25.
        const float y = content->getHeight() - CHOICE_HEIGHT * (choice + 0.5f);
        boxes_.push_back(&ui::addChild(*content, std::move(box), {0, y}, anchor::LEFT));
    }
    // A second pass, because the shared left edge depends on the widest box, which is known only
    // when all are made.
    for (CheckBox* box : boxes_) box->setPositionX((area.getWidth() - widest) / 2);
    area.setContent(std::move(content));
    area.scrollTo(CHOICE_HEIGHT * chosen_.value_or(0));
    showChoice();
}

// A refused map leaves the earlier choice as it was. The boxes are redrawn in both cases, since
// the clicked one may already show itself as selected. A kind that asks nothing counts as met, so
// its maps can be chosen by hand.
void ZhuanShengNpcView::choose(size_t choice) {
    if (const auto requirement = MapRequirement::of(row_.limit(), maps_[choice]); requirement.met) {
        chosen_ = choice;
    } else {
        ui::showTip(HtmlUtil::escape(requirement.refusal));
    }
    showChoice();
}

void ZhuanShengNpcView::showChoice() {
    // An empty `chosen_` equals no index, so every box is cleared then.
    for (size_t choice = 0; choice < boxes_.size(); ++choice) boxes_[choice]->setSelected(choice == chosen_);
}

JiaoZhuNpcView::JiaoZhuNpcView(const OpenCloseRequest& request)
    : BasePanel({.style = DIALOG_STYLE}), npcId_(request.npcid.value_or(0)) {}

bool JiaoZhuNpcView::isKnown(const OpenCloseRequest& request) {
    return gameconfig::npcBaseVo().find(request.npcid.value_or(0)).has_value();
}

void JiaoZhuNpcView::build() {
    const auto npc = gameconfig::npcBaseVo().at(npcId_);
    setTitleTxt(npc.name());
    place("scrollview1", ui::newScrollText(HtmlUtil::fromDesign(npc.content())));
}
