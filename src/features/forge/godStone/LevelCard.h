#pragma once

#include <string>
#include <vector>

class BaseLayer;

/// One level of an upgradable wear position as a card: the piece, its level and its attributes.
struct LevelCard {
    int64_t level = 0;
    int64_t typeId = 0;
    bool greyed = false;
    /// In place of the attributes, on the next level's card at the top.
    bool atTop = false;
    std::vector<std::string> attrs;
};

/// Fills a card's "slot" (the piece, with the level on its record), "level" and "attrs": every value "+0" at level 0.
void showLevelCard(BaseLayer& card, const LevelCard& shown, const std::string& levelText);
