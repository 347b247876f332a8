#include <gtest/gtest.h>

#include "app/Client.h"
#include "base/Text.h"
#include "gallery/Tour.h"
#include "support/Sandbox.h"

namespace gallery {

void PrintTo(const Sample& sample, std::ostream* out) {
    *out << sample.name;
}

namespace {

/// Runs before any test does, so it makes and removes a sandbox of its own.
std::vector<Sample> allSamples() {
    const ExpectedFailures leftToTheTests;
    restartProcess();
    auto samples = listSamples();
    removeSandbox();
    return samples;
}

using PanelSweep = testing::TestWithParam<Sample>;

TEST_P(PanelSweep, IsSound) {
    Client::getInstance().boot();
    for (const std::string& finding : Tour(GetParam()).run()) ADD_FAILURE() << finding;
}

INSTANTIATE_TEST_SUITE_P(, PanelSweep, testing::ValuesIn(allSamples()),
                         [](const auto& each) { return text::replaceAll(each.param.name, ".", "_"); });

}  // namespace
}  // namespace gallery
