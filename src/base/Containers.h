#pragma once

#include <algorithm>
#include <cstdint>
#include <initializer_list>
#include <iterator>
#include <utility>
#include <vector>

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

/// Orders pairs of key and value by key for `findSorted`, and keeps of a key that repeats its last value, as a map's
/// assignment would. A table of pairs is a vector, one block where a map takes a node a key.
template <class Key, class Value>
void sortKeepingLast(std::vector<std::pair<Key, Value>>& pairs) {
    std::ranges::stable_sort(pairs, {}, &std::pair<Key, Value>::first);
    const auto last = std::ranges::unique(pairs.rbegin(), pairs.rend(), {}, &std::pair<Key, Value>::first);
    pairs.erase(pairs.begin(), last.begin().base());
    pairs.shrink_to_fit();
}

/// The value under `key` of pairs ordered by `sortKeepingLast`, or null.
template <class Key, class Value, class Wanted>
const Value* findSorted(const std::vector<std::pair<Key, Value>>& pairs, const Wanted& key) {
    const auto found = std::ranges::lower_bound(pairs, key, {}, &std::pair<Key, Value>::first);
    return found == pairs.end() || found->first != key ? nullptr : &found->second;
}
