#pragma once

#include <memory>
#include <string>

#include "features/crossEvents/ladder/CrossQualifyingModel.h"
#include "game/util/Rewards.h"

class BaseLayer;
class Node;

struct DanBlockOptions {
    /// The folder of the emblems and numerals: "crossQualifying" or "crossQualifyingResult".
    std::string folder;
    LadderStanding standing;
    float scale = 1;
    /// The stars in an arc over the emblem, or in a row under it.
    bool arc = true;
    bool showName = true;
};

/// A dan's emblem, its name, its level's numeral and its stars, lit up to the standing's count; the top dan shows one
/// star and the count. A standing without a row shows nothing and is logged.
std::unique_ptr<Node> newDanBlock(const DanBlockOptions& options);

/// The own class's column of a reward row, bound as the item table says.
ItemList rewardsForMyClass(const gameconfig::cross_rankmatch_rewardRow& row);

/// Stretches a view of the design's size over the whole visible screen, each way by its own factor, as the ladder's
/// main and result screens are drawn.
void stretchOverTheScreen(Node& view);

/// Shows the picture of a dan, class or sex that the server names, if the folder has one; else nothing there.
void setOwnPicture(BaseLayer& view, std::string_view element, std::string_view folder, std::string_view name);
