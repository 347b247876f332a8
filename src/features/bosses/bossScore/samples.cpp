#include "gallery/Samples.h"
#include "features/bosses/bossScore/BossScoreView.h"
#include "gallery/Screen.h"

namespace gallery {
namespace {

/// The tutorial's step that points at "激活" once the next star can be bought, which no step of the client takes.
void pointAtActivate(LocalWorld&) {
    for (Node* button : screen::findAll("activate")) {
        for (Node* above = button; above; above = above->getParent()) {
            if (auto* page = dynamic_cast<BossScorePage*>(above)) {
                page->updateSilver();
                break;
            }
        }
    }
    // The toast of the points given passes.
    LocalWorld::advance(3);
    LocalWorld::settle();
}

/// Three stars lit by the points given: the page lists what they add.
void lightThreeStars(LocalWorld& world) {
    for (int star = 0; star < 3; ++star) {
        world.tap("activate");
        LocalWorld::settle();
    }
    // The toasts of the stars lit pass.
    LocalWorld::advance(3);
    LocalWorld::settle();
}

const Samples bossScoreSamples{
    {.name = "BossFBView.bossScore",
     .view = "BossFBView",
     .prepare = commanding({"t4_set_score 4 100000"}),
     .request = {.index = 2},
     .then = lightThreeStars},
    {.name = "BossFBView.activateGuide",
     .view = "BossFBView",
     .prepare = commanding({"t4_set_score 4 100000"}),
     .request = {.index = 2},
     .then = pointAtActivate},
};

}  // namespace
}  // namespace gallery
