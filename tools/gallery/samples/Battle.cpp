#include "devserver/domains/Maps.h"
#include "devserver/domains/Monsters.h"
#include "features/mainScreen/skillBar/MainUISkillView.h"
#include "features/mainScreen/skillBar/MainUISkillView1.h"
#include "features/mainScreen/skillBar/SkillBarEvents.h"
#include "features/mainScreen/skillBar/SkillBarHooks.h"
#include "gallery/Samples.h"
#include "game/battle/BattleModule.h"
#include "game/scene/SceneView.h"
#include "runtime/screen/LayerManager.h"
#include "runtime/screen/VisibleRect.h"

namespace gallery {
namespace {

using namespace devserver;

constexpr int64_t MEADOW = 100003, BOMB_MAP = 400009, RED_WOLF = 10030001, BANDIT_CHIEF = 10030009;
constexpr Cell WOLF_DEN{36, 20};
/// A skill bar has no frame, and some of its buttons stand beyond its box.
constexpr char BEYOND_THE_BOX[] = "lies outside its window";

/// Stops just after a blow has landed.
void fightAPack(LocalWorld& world) {
    MapCopy& copy = *world.domain<Maps>().copyOf(world.player());
    for (const int64_t typeId : {BANDIT_CHIEF, RED_WOLF, RED_WOLF}) {
        world.domain<Monsters>().spawn(copy, typeId, {WOLF_DEN.x + 2, WOLF_DEN.y + 1});
    }
    BattleModule::setAutoFight(true);
    world.advance(2);
    Node& layer = SceneView::getInstance().highLayer();
    world.advanceUntil([&] { return !layer.findByName("hurt"); }, 0.6);
    world.advanceUntil([&] { return layer.findByName("hurt") && layer.getChildrenCount() > 2; }, 3);
    world.advance(0.1);
}

Sample fightOf(const std::string& name, int category) {
    return {.name = "SceneView." + name,
            .view = "sceneView",
            .role = {.veteran = false, .level = 110, .category = category},
            .open = [](LocalWorld& world) { world.domain<Maps>().moveTo(world.player(), MEADOW, WOLF_DEN); },
            .then = fightAPack,
            .tolerated = {""}};
}

/// In the corner where the main screen has it, and alone.
template <class Bar>
void showBar(LocalWorld&) {
    LayerManager::uiLayer().removeAllChildren();
    ui::addChild(LayerManager::uiLayer(), Node::make<Bar>(), VisibleRect::rightBottom() + Vec2(0, 20),
                 anchor::BOTTOM_RIGHT);
}

void offerEverything(LocalWorld&) {
    skillBarHooks().getBombItems = [] {
        return std::vector<BombItem>{{24000101, 0, "bianpao"}, {1011005, 3002003, "yanhua"}};
    };
    dispatchEvent<EventType::BOMB_ITEM_CHAMGE>();
    dispatchEvent<EventType::NOTIFY_QUICK_JUMP_BTN>({true});
}

const Samples samples{fightOf("warrior", 1),
                      fightOf("mage", 2),
                      {.name = "MainUISkillView",
                       .role = {.veteran = false, .level = 30},
                       .open = showBar<MainUISkillView>,
                       .tolerated = {BEYOND_THE_BOX}},
                      {.name = "MainUISkillView.bombs",
                       .map = BOMB_MAP,
                       .open = showBar<MainUISkillView>,
                       .then = offerEverything,
                       .tolerated = {BEYOND_THE_BOX}},
                      {.name = "MainUISkillView1", .open = showBar<MainUISkillView1>, .tolerated = {BEYOND_THE_BOX}}};

}  // namespace
}  // namespace gallery
