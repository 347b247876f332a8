/*
 * Supplies the panel sweep with its samples and with forked worlds to run them in. `panelSamples`
 * builds the list at its first call, from the file of names if that can be read and from the
 * gallery otherwise, and `panelSample` searches it. `arrivalServer` gives its fork server three
 * steps, arriving, working and clearing up, which share one world through a common pointer.
 */
#include "support/PanelSamples.h"

#include <optional>
#include <stdexcept>

#include "app/Client.h"
#include "base/Containers.h"
#include "base/Text.h"
#include "platform/Files.h"
#include "support/Environment.h"
#include "support/Sandbox.h"

namespace {

std::vector<gallery::Sample> allSamples() {
    const std::string listed = environment("EMBERSONG_PANEL_SAMPLES", "");
    if (!listed.empty()) {
        if (const auto content = files::read(listed)) {
            auto names = text::split(*content, "\n");
            // The file has a newline after each name, so "a\nb\n" can leave an empty piece behind
            // b, which names no sample.
            std::erase(names, "");
            return gallery::samplesNamed(names);
        }
    }
    // Must stand before `restartProcess` and outlive `removeSandbox`: no test is running yet that
    // a failure reported meanwhile could belong to.
    const ExpectedFailures leftToTheTests;
    restartProcess();
    auto samples = gallery::listSamples();
    removeSandbox();
    if (!listed.empty()) {
        std::string names;
        for (const gallery::Sample& sample : samples) names += sample.name + "\n";
        files::write(listed, names);
    }
    return samples;
}

}  // namespace

const std::vector<gallery::Sample>& panelSamples() {
    static const std::vector<gallery::Sample> all = allSamples();
    return all;
}

const gallery::Sample& panelSample(const std::string& name) {
    const gallery::Sample* sample = findIf(panelSamples(), [&](const auto& each) { return each.name == name; });
    if (!sample) throw std::logic_error("no sample is named " + name);
    return *sample;
}

double tourSeconds() {
    return static_cast<double>(environment("SWEEP_TOUR_SECONDS", 300));
}

std::unique_ptr<ForkServer> arrivalServer(gallery::Tour::Shared point,
                                          std::function<void(const gallery::Sample&, gallery::LocalWorld&)> work) {
    // One world a server: the child's copy of it is the one that the work goes on in.
    auto arrived = std::make_shared<std::optional<gallery::LocalWorld>>();
    return std::make_unique<ForkServer>(
        [point, arrived] {
            Client::getInstance().boot();
            gallery::Tour::arriveAt(arrived->emplace(), point);
        },
        [arrived, work = std::move(work)](const std::string& name) { work(panelSample(name), **arrived); },
        // As a child's work ends.
        [arrived] { arrived->reset(); });
}
