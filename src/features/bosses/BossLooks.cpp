/*
 * Places monster figures in a view and names what they will load, so that a panel can have it
 * ready. The reading ahead and the sheet list go through the same skin lookup from the monster's
 * type id.
 */
#include "features/bosses/BossLooks.h"

#include <string>

#include "game/animation/AnimationDescriptor.h"
#include "game/animation/AnimationManager.h"
#include "game/animation/Animations.h"
#include "game/animation/Figures.h"
#include "ui/windows/BaseLayer.h"

void BossLooks::showFigure(BaseLayer& view, std::string_view name, int64_t monsterTypeId,
                           std::optional<float> ceiling) {
    auto& holder = view.place(std::string(name), ui::newNode());
    const auto& figure = ui::creatMonsterAnimation(monsterTypeId, holder, {});
    if (!ceiling) return;
    // Both heights are measured from the holder's origin in the view's space. With scale 1, a body
    // top at 300, the holder at y 100 and a ceiling of 340, room is 240 and the scale becomes 0.8.
    // A ceiling at or below the feet leaves the scale alone, as it would turn zero or negative.
    const float top = (figure.getPositionY() + figure.bodyBox().top()) * holder.getScale();
    const float room = *ceiling - holder.getPositionY();
    if (top > room && room > 0) holder.setScale(holder.getScale() * room / top);
}

void BossLooks::readFigureAhead(int64_t monsterTypeId) {
    AnimationManager::descriptorOf(AnimationManager::TYPE_MONSTER,
                                   std::to_string(ui::monsterSkin(monsterTypeId).skinid));
}

std::vector<std::string> BossLooks::figureSheets(int64_t monsterTypeId) {
    const std::string skin = std::to_string(ui::monsterSkin(monsterTypeId).skinid);
    const auto descriptor = AnimationManager::descriptorOf(AnimationManager::TYPE_MONSTER, skin);
    std::vector<std::string> sheets;
    for (int index = 0; descriptor && index < descriptor->sheetCount; ++index)
        sheets.push_back(AnimationManager::sheetFiles(AnimationManager::TYPE_MONSTER, skin, index).texture);
    return sheets;
}

void BossLooks::hideIfPlaced(BaseLayer& view, std::string_view name) {
    if (auto* node = view.find<Node>(name)) node->setVisible(false);
}
