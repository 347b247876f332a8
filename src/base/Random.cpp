/*
 * Draws all numbers from one engine made on first use, which starts from the system's random
 * device until `seed` replaces its state.
 */
#include "base/Random.h"

#include <random>

#include "base/Singleton.h"

namespace {

struct Source : Singleton<Source> {
    std::mt19937_64 engine{std::random_device()()};
};

}  // namespace

void Random::seed(uint64_t value) {
    Source::getInstance().engine.seed(value);
}

int64_t Random::between(int64_t low, int64_t high) {
    // The distribution requires `low <= high`, so an empty range is answered without drawing.
    return high <= low ? low : std::uniform_int_distribution<int64_t>(low, high)(Source::getInstance().engine);
}

double Random::real(double low, double high) {
    return low + (high - low) * std::uniform_real_distribution<double>()(Source::getInstance().engine);
}

bool Random::chance(double probability) {
    // The draw lies in [0, 1): probability 0 never passes and 1 always does.
    return real() < probability;
}
