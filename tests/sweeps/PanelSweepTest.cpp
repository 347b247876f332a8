#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <optional>

#include "app/Client.h"
#include "base/Containers.h"
#include "base/Text.h"
#include "gallery/Tour.h"
#include "platform/Files.h"
#include "support/Environment.h"
#include "support/ForkServer.h"
#include "support/Sandbox.h"

namespace gallery {

void PrintTo(const Sample& sample, std::ostream* out) {
    *out << sample.name;
}

namespace {

/// Runs before any test does, so it makes and removes a sandbox of its own. Listing the samples boots a client, so
/// that when EMBERSONG_PANEL_SAMPLES names a file, the first process writes their names there and the others read
/// them (`./test` has its processes share one).
std::vector<Sample> allSamples() {
    const std::string listed = environment("EMBERSONG_PANEL_SAMPLES", "");
    if (!listed.empty()) {
        if (const auto content = files::read(listed)) {
            auto names = text::split(*content, "\n");
            std::erase(names, "");
            return samplesNamed(names);
        }
    }
    const ExpectedFailures leftToTheTests;
    restartProcess();
    auto samples = listSamples();
    removeSandbox();
    if (!listed.empty()) {
        std::string names;
        for (const Sample& sample : samples) names += sample.name + "\n";
        files::write(listed, names);
    }
    return samples;
}

const std::vector<Sample>& samples() {
    static const std::vector<Sample> all = allSamples();
    return all;
}

/// How long one tour may take before it counts as hung.
double tourSeconds() {
    return static_cast<double>(environment("SWEEP_TOUR_SECONDS", 300));
}

/// The arrivals that samples share, each made once in each test process that tours such samples: each tour then
/// runs in a child forked from there.
ForkServer& sharedArrival(Tour::Shared point) {
    static std::map<Tour::Shared, std::unique_ptr<ForkServer>> servers;
    static std::optional<LocalWorld> arrived;
    std::unique_ptr<ForkServer>& server = servers[point];
    if (!server) {
        server = std::make_unique<ForkServer>(
            [point] {
                Client::getInstance().boot();
                Tour::arriveAt(arrived.emplace(), point);
            },
            [](const std::string& name) {
                const Sample* sample = findIf(samples(), [&](const Sample& each) { return each.name == name; });
                if (!sample) throw std::logic_error("no sample is named " + name);
                for (const std::string& finding : Tour(*sample, *arrived).run()) ADD_FAILURE() << finding;
            },
            // As a tour with an arrival of its own ends.
            [] { arrived.reset(); });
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

INSTANTIATE_TEST_SUITE_P(, PanelSweep, testing::ValuesIn(samples()),
                         [](const auto& each) { return text::replaceAll(each.param.name, ".", "_"); });

}  // namespace
}  // namespace gallery
