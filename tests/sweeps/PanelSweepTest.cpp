#include <gtest/gtest.h>

#include <map>
#include <memory>

#include "app/Client.h"
#include "base/Text.h"
#include "gallery/Tour.h"
#include "support/Environment.h"
#include "support/PanelSamples.h"

namespace gallery {

void PrintTo(const Sample& sample, std::ostream* out) {
    *out << sample.name;
}

namespace {

/// The arrivals that samples share, each made once in each test process that tours such samples: each tour then
/// runs in a child forked from there.
ForkServer& sharedArrival(Tour::Shared point) {
    static std::map<Tour::Shared, std::unique_ptr<ForkServer>> servers;
    std::unique_ptr<ForkServer>& server = servers[point];
    if (!server) {
        server = arrivalServer(point, [](const Sample& sample, LocalWorld& arrived) {
            for (const std::string& finding : Tour(sample, arrived).run()) ADD_FAILURE() << finding;
        });
    }
    return *server;
}

using PanelSweep = testing::TestWithParam<Sample>;

TEST_P(PanelSweep, IsSound) {
    // SWEEP_ALONE=1 gives every tour an arrival of its own, in the test's process, as before the arrival was shared.
    const Tour::Shared point = Tour::sharedArrival(GetParam());
    if (point != Tour::Shared::None && environment("SWEEP_ALONE", int64_t{0}) == 0) {
        return sharedArrival(point).run(GetParam().name, tourSeconds());
    }
    Client::getInstance().boot();
    for (const std::string& finding : Tour(GetParam()).run()) ADD_FAILURE() << finding;
}

INSTANTIATE_TEST_SUITE_P(, PanelSweep, testing::ValuesIn(panelSamples()),
                         [](const auto& each) { return text::replaceAll(each.param.name, ".", "_"); });

}  // namespace
}  // namespace gallery
