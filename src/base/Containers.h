#pragma once

#include <algorithm>
#include <cstdint>
#include <initializer_list>
#include <iterator>

/// The value under `key` of a map, or null.
template <class Map, class Key>
auto* findIn(Map& map, const Key& key) {
    const auto found = map.find(key);
    return found == map.end() ? nullptr : &found->second;
}

/// The value under `key` of a map, or `fallback`.
template <class Map, class Key>
typename Map::mapped_type valueOr(const Map& map, const Key& key, typename Map::mapped_type fallback = {}) {
    const auto* found = findIn(map, key);
    return found ? *found : fallback;
}

/// The first element that satisfies `test`, or null.
template <class List, class Test>
auto* findIf(List& list, Test test) {
    const auto found = std::find_if(std::begin(list), std::end(list), test);
    return found == std::end(list) ? nullptr : &*found;
}

/// The element at a position counted from 1, as messages and tables count, or null when there is none.
template <class List>
auto* nth(List& list, int64_t position) {
    const bool inside = position >= 1 && position <= static_cast<int64_t>(std::size(list));
    return inside ? &*std::next(std::begin(list), position - 1) : nullptr;
}

template <class List, class Value>
bool contains(const List& list, const Value& value) {
    return std::find(std::begin(list), std::end(list), value) != std::end(list);
}

/// `isOneOf(mapId, {STORY_START, STORY_END})`.
template <class Value>
bool isOneOf(const Value& value, std::initializer_list<std::type_identity_t<Value>> choices) {
    return contains(choices, value);
}
