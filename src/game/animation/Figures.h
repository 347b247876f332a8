#pragma once

#include "game/animation/Animations.h"

/// Figures that stand by themselves in a panel, with their feet at the node's position.
namespace ui {

/// Worn things are item type ids; 0 is none.
struct Outfit {
    int category = 1;
    int sex = 1;
    int64_t weapon = 0;
    int64_t clothes = 0;
    int64_t wing = 0;
    /// A halo behind the figure, for the first of a ranking.
    bool honoured = false;
    int64_t stamp = 0;
    int64_t hat = 0;
    int64_t longhun_level = 0;
    int64_t shield = 0;
    int64_t knife = 0;
};

/// The large standing picture of a role, about 280 high, put together from showcase loops.
std::unique_ptr<Node> createPlayerManager(const Outfit& outfit);
/// A role as it looks on the map, mount included.
std::unique_ptr<Animations> createPlayer(int category, int sex, const RoleSkin& skin,
                                         int dir = AnimationManager::DIR_DOWN);
/// The same in a look named by its skins (`AnimationManager::appearanceOfSkins`).
std::unique_ptr<Animations> createPlayerInSkins(int category, int sex, const AnimationManager::Appearance& looks,
                                                int dir = AnimationManager::DIR_DOWN);

/// A figure in a monster's look, for a role that has taken one on: the skin's `skinid` is the monster skin.
std::unique_ptr<Animations> createSkinFigure(const RoleSkin& skin, int dir = AnimationManager::DIR_DOWN);

struct MonsterPose {
    int dir = AnimationManager::DIR_DOWN;
    float scale = 1;
    bool gray = false;
};

/// The look of a monster type; a stand-in for one that the table lacks.
RoleSkin monsterSkin(int64_t monsterTypeId);
Animations& creatMonsterAnimation(int64_t monsterTypeId, Node& parent, Vec2 position, MonsterPose pose = {});

}  // namespace ui

namespace AnimationManager {

/// For developers: a sample player in the window layer.
void showPlayer();

}  // namespace AnimationManager
