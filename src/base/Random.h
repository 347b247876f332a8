#pragma once

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <ranges>

/// The one source of chance, so that a test can seed it. Not for secrets.
namespace Random {

void seed(uint64_t value);
/// A whole number from `low` to `high`, both included; `low` when the range is empty.
int64_t between(int64_t low, int64_t high);
double real(double low = 0, double high = 1);
bool chance(double probability);

/// One element of a list; throws when it is empty.
template <class List>
const auto& pick(const List& list) {
    return list.at(between(0, static_cast<int64_t>(list.size()) - 1));
}

/// One element of a range, each as likely as its `weight` (a negative weight counts as 0): the place of the drawn one,
/// or the end when the range is empty or every weight is 0.
template <std::ranges::forward_range Range, class Weight>
auto byWeight(Range&& range, Weight weight) {
    int64_t total = 0;
    for (auto&& element : range) total += std::max<int64_t>(weight(element), 0);
    int64_t roll = between(1, std::max<int64_t>(total, 1));
    auto place = std::ranges::begin(range);
    for (; total > 0 && place != std::ranges::end(range); ++place) {
        roll -= std::max<int64_t>(weight(*place), 0);
        if (roll <= 0) return place;
    }
    return std::ranges::next(place, std::ranges::end(range));
}

}  // namespace Random
