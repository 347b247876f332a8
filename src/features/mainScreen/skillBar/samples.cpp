#include "gallery/Samples.h"
#include "features/mainScreen/skillBar/MainUISkillView.h"
#include "features/mainScreen/skillBar/MainUISkillView1.h"
#include "features/mainScreen/skillBar/SkillBarEvents.h"
#include "features/mainScreen/skillBar/SkillBarHooks.h"
#include "runtime/screen/LayerManager.h"
#include "runtime/screen/VisibleRect.h"
#include "ui/basics/Nodes.h"

namespace gallery {
namespace {

constexpr int64_t BOMB_MAP = 400009;
/// A skill bar has no frame, and some of its buttons stand beyond its box.
constexpr char BEYOND_THE_BOX[] = "lies outside its window";

/// In the corner where the main screen has it, and alone: at the scale at which the main screen draws it.
template <class Bar>
void showBar(LocalWorld&) {
    LayerManager::uiLayer().removeAllChildren();
    auto bar = Node::make<Bar>();
    ui::drawAtHudScale(*bar);
    ui::addChild(LayerManager::uiLayer(), std::move(bar),
                 VisibleRect::rightBottom() + Vec2(0, 20 * VisibleRect::hudScale()), anchor::BOTTOM_RIGHT);
}

void offerEverything(LocalWorld&) {
    skillBarHooks().getBombItems = [] {
        return std::vector<BombItem>{{24000101, 0, "bianpao"}, {1011005, 3002003, "yanhua"}};
    };
    dispatchEvent<EventType::BOMB_ITEM_CHAMGE>();
    dispatchEvent<EventType::NOTIFY_QUICK_JUMP_BTN>({true});
}

const Samples skillBarSamples{
    {.name = "MainUISkillView",
     .role = {.veteran = false, .level = 30},
     .open = showBar<MainUISkillView>,
     .tolerated = {BEYOND_THE_BOX}},
    {.name = "MainUISkillView.bombs",
     .map = BOMB_MAP,
     .open = showBar<MainUISkillView>,
     .then = offerEverything,
     .tolerated = {BEYOND_THE_BOX}},
    {.name = "MainUISkillView1", .open = showBar<MainUISkillView1>, .tolerated = {BEYOND_THE_BOX}},
};

}  // namespace
}  // namespace gallery
