#pragma once

#include <optional>
#include <string>
#include <vector>

#include "base/Geometry.h"
#include "config/derived/Placements.h"
#include "game/scene/ElementsManager.h"
#include "game/scene/elements/ElementHeadCharacterNode.h"
#include "game/scene/elements/NpcElement.h"
#include "runtime/state/GameGlobal.h"
#include "tables/npcBaseVo.h"

/// The head tag of a scene element as the screen shows it: the lines over its head (name, guild, title, quest mark)
/// taken together; empty while none shows.
inline Rect headTagOf(const SceneElement& element) {
    std::optional<Rect> box;
    if (element.headCharacterNode) {
        for (const Node* line : element.headCharacterNode->getChildren())
            if (line->isShown() && !line->getContentSize().empty())
                box = box ? box->united(line->getWorldBox()) : line->getWorldBox();
    }
    return box.value_or(Rect());
}

/// The names of the NPCs of this map whose head tags the own role's meets on the screen.
inline std::vector<std::string> npcTagsMetByTheRole() {
    const Rect mine = headTagOf(ElementsManager::getMyPlayer());
    std::vector<std::string> met;
    for (const auto& placement : gameconfig::elementmapallnpc()[gameGlobal().map.mapId]) {
        const NpcElement* npc = ElementsManager::getNpcByKey(placement.id());
        const Rect its = npc ? headTagOf(*npc) : Rect();
        if (!mine.empty() && !its.empty() && mine.intersects(its))
            met.push_back(gameconfig::npcBaseVo().at(placement.id()).name());
    }
    return met;
}
