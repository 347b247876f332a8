#include "features/bosses/BossLooks.h"

#include <string>

#include "game/animation/AnimationDescriptor.h"
#include "game/animation/Figures.h"
#include "ui/windows/BaseLayer.h"

void BossLooks::showFigure(BaseLayer& view, std::string_view name, int64_t monsterTypeId) {
    ui::creatMonsterAnimation(monsterTypeId, view.place(std::string(name), ui::newNode()), {});
}

void BossLooks::readFigureAhead(int64_t monsterTypeId) {
    AnimationManager::descriptorOf(AnimationManager::TYPE_MONSTER,
                                   std::to_string(ui::monsterSkin(monsterTypeId).skinid));
}

void BossLooks::hideIfPlaced(BaseLayer& view, std::string_view name) {
    if (auto* node = view.find<Node>(name)) node->setVisible(false);
}
