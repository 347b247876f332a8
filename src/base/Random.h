#pragma once

#include <cstdint>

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

}  // namespace Random
