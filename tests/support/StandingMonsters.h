#pragma once

#include <cstdint>

#include "game/scene/ElementsManager.h"
#include "game/scene/elements/MonsterElement.h"

/// The first living monster of the type that the client shows in the world; null when none stands.
inline const MonsterElement* standing(int64_t typeId) {
    for (const auto& [id, monster] : ElementsManager::getAllMonsterCache()) {
        if (monster->mdata.typeid_ == typeId && !monster->isDead) return monster;
    }
    return nullptr;
}
