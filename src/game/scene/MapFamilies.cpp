/*
 * Keeps a list of family and test pairs, filled through add, and answers a question by running the
 * tests of that family until one accepts the map.
 */
#include "game/scene/MapFamilies.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "base/Singleton.h"

namespace {
struct Kinds : Singleton<Kinds> {
    std::vector<std::pair<MapFamily, std::function<bool(int64_t)>>> rules;
};
}  // namespace

namespace MapFamilies {

void add(MapFamily family, std::function<bool(int64_t mapId)> covers) {
    Kinds::getInstance().rules.emplace_back(family, std::move(covers));
}

// A family may have several rules; one match is enough.
bool is(MapFamily family, int64_t mapId) {
    return std::ranges::any_of(Kinds::getInstance().rules,
                               [&](const auto& rule) { return rule.first == family && rule.second(mapId); });
}

}  // namespace MapFamilies
