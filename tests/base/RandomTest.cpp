/*
 * Draws repeatedly from small weight lists to check where Random::byWeight lands and how often.
 */
#include "base/Random.h"

#include <gtest/gtest.h>

#include <vector>

namespace randomTest {

int64_t same(int64_t weight) {
    return weight;
}

TEST(Random, ADrawByWeightNeverLandsOnWhatWeighsNothing) {
    struct Case {
        std::vector<int64_t> weights;
        int64_t drawn;  // the place that every draw lands on, -1 for none
    };
    const Case cases[] = {
        {{}, -1}, {{0, 0, 0}, -1}, {{-5, -1}, -1}, {{0, 7, 0}, 1}, {{-3, 0, 2}, 2}, {{4}, 0},
    };
    for (const Case& each : cases)
        for (int draw = 0; draw < 50; ++draw) {
            // The result is an iterator into the weights, with end() for no draw. Negative weights
            // count as nothing, so {-3, 0, 2} can land only on place 2.
            const auto place = Random::byWeight(each.weights, same);
            EXPECT_EQ(place == each.weights.end() ? -1 : place - each.weights.begin(), each.drawn);
        }
}

TEST(Random, ADrawByWeightFollowsTheWeights) {
    const std::vector<int64_t> weights{1, 3};
    int heavier = 0;
    for (int draw = 0; draw < 4000; ++draw) heavier += Random::byWeight(weights, same) == weights.begin() + 1;
    // Three parts in four of 4000 draws is 3000; the margin of 200 is over seven standard
    // deviations, so chance hardly fails it.
    EXPECT_NEAR(heavier, 3000, 200);
}

}  // namespace randomTest
