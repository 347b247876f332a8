#pragma once

#include <cstdint>
#include <functional>

/// The families of maps that rules outside the maps' own feature ask about (`MapKind`, from the map table, says only
/// whether a map is an instance).
enum class MapFamily {
    Temple,  ///< a level of the twelve temples
    /// Where the role fights alone, and the main screen shows the instance buttons in place of the activity icons.
    SoloChallenge,
};

/// Which maps are of which family, as the feature that owns them says in its `init`, so that no other folder writes a
/// map's number (the ids themselves stand in `config/`, or come from the feature's table):
///
///     MapFamilies::add(MapFamily::Temple, TempleModel::isTempleMap);
///     if (MapFamilies::is(MapFamily::Temple, mapId)) BattleModule::setAutoFight(true);
namespace MapFamilies {

void add(MapFamily family, std::function<bool(int64_t mapId)> covers);
/// False while no feature has spoken of that family.
bool is(MapFamily family, int64_t mapId);

}  // namespace MapFamilies
