#pragma once

#include <string_view>

class SceneElement;

namespace ElementsManager {

/// What the player has asked not to see. They last for the whole run.
struct DisplaySwitches {
    bool players = false;
    bool monsters = false;
    bool playerTitles = false;
    bool ownTitle = false;
    bool sceneEffects = false;
    bool warPets = false;
    bool mapEffect = false;
};

const DisplaySwitches& displaySwitches();

/// `kind` is "role", "monster", "roletitle", "selftitle", "skilleffect", "godWar" or "mapEffect". A change is told in a
/// tip unless `silent`.
DisplaySwitches getAndHideRoleTiltleAndSkillEffect(std::string_view kind, bool hide, bool silent = false);

/// Hides of one element what the switches and the current map say.
void applyDisplaySwitches(SceneElement& element);

}  // namespace ElementsManager
