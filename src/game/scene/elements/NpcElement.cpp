/*
 * Builds an NPC's figure and head tag from table rows and scene hooks. updateData places the NPC
 * and redraws it; updateHead ends in checkNpcSign, which can also run alone when just the mark
 * changes. A mark set through addEff outranks the one for the quest.
 */
#include "game/scene/elements/NpcElement.h"

#include "base/Containers.h"
#include "game/animation/Animations.h"
#include "game/scene/SceneHooks.h"
#include "game/scene/elements/ElementHeadCharacterNode.h"
#include "runtime/Hook.h"
#include "tables/npcBaseVo.h"
#include "tables/npcpskinVO.h"
#include "ui/basics/Colors.h"
#include "ui/windows/PanelsAhead.h"

namespace {

/// By quest status, from 1.
constexpr const char* QUEST_MARKS[] = {"task_unaccept", "task_doing", "task_complete"};

}  // namespace

void NpcElement::updateData(const NpcData& data) {
    ndata = data;
    id = data.npcid;
    placeAt(data.pos);
    redraw();
    if (const auto panel = callHook(sceneHooks().panelOfNpc, id))
        PanelsAhead::mayOpen(*this, *panel, {.place = PanelsAhead::Place::Map});
}

void NpcElement::checkNpcSign() {
    // Nothing is lost by returning here, since the first dressing runs updateHead, which calls
    // this again.
    if (!hasAppeared()) return;
    if (!effect_.empty()) return headCharacterNode->showMark(effect_);
    // Status 1 gives task_unaccept and 3 gives task_complete; when nth finds no entry, the empty
    // name clears the mark.
    const auto* mark = nth(QUEST_MARKS, callHook(sceneHooks().getNpcMissionStaus, id));
    headCharacterNode->showMark(mark ? *mark : "");
}

void NpcElement::addEff(const std::string& effect) {
    effect_ = effect;
    checkNpcSign();
}

void NpcElement::removeEff() {
    addEff("");
}

void NpcElement::dress() {
    // A row in npcpskinVO outranks npcBaseVo and dresses the NPC as a player, facing included.
    // With a row in neither, no figure is made here.
    if (const auto look = gameconfig::npcpskinVO().find(id)) {
        Animations& body = figureOf(AnimationManager::TYPE_PLAYER);
        body.setBaseInfo(static_cast<int>(look->sex()), static_cast<int>(look->category()));
        body.updateSkin(RoleSkin{.weapon = look->weapon(),
                                 .clothes = look->clothes(),
                                 .mounts = look->mounts(),
                                 .fashion_wing = look->fashion_wing()});
        face(static_cast<int>(look->dir()));
    } else if (const auto row = gameconfig::npcBaseVo().find(id)) {
        figureOf(AnimationManager::TYPE_NPC).updateSkin(row->skin());
    }
}

void NpcElement::updateHead() {
    if (const auto row = gameconfig::npcBaseVo().find(id))
        headCharacterNode->showName(row->name(), Color::parse(row->color()).value_or(ui::color::def));
    headCharacterNode->showFamily(callHook(sceneHooks().getNpcCaption, id), ui::color::blue);
    checkNpcSign();
}
