/*
 * Collects the samples written for the gallery in one list for the process, and builds the steps
 * that bring a LocalWorld to the state a sample shows. `Samples` objects add to the list as they
 * are constructed; `listSamples` and `samplesNamed` hand out copies. The step builders do nothing
 * at once: they return functions that hold their arguments and run later on a world already
 * entered.
 */
#include "gallery/Samples.h"

#include "app/Client.h"
#include "base/Containers.h"
#include "devserver/core/Player.h"
#include "devserver/domains/GameMaster.h"
#include "devserver/domains/Instances.h"
#include "gallery/Screen.h"
#include "proto/map.pb.h"
#include "proto/role.pb.h"
#include "runtime/state/GameGlobal.h"
#include "ui/windows/PanelOpener.h"

namespace gallery {
namespace {

std::vector<Sample>& written() {
    // Created on first use, so `Samples` objects that are static in other files can add to it
    // whatever order they are initialised in.
    static std::vector<Sample> samples;
    return samples;
}

}  // namespace

Samples::Samples(std::initializer_list<Sample> samples) {
    written().insert(written().end(), samples);
}

RoleChoice rebornTo(int grade) {
    return {.prepare = [grade](devserver::Server&, devserver::Player& player) {
        player.saved<moxproto::p_role_detail>().mutable_attr()->set_grade(grade);
    }};
}

std::function<void(LocalWorld&)> enterInstance(int64_t mapId) {
    return [mapId](LocalWorld& world) {
        world.domain<devserver::Instances>().enter(world.player(), mapId);
        world.settle();
    };
}

void tellTimeLeft(LocalWorld& world, int64_t seconds) {
    // The message carries the moment of the end, not a duration: at server time 1000, 60 seconds
    // give "countdown: 1060".
    world.push<moxproto::m_map_option_toc>("countdown: " + std::to_string(gameGlobal().serverTime + seconds));
}

std::function<void(LocalWorld&)> commanding(std::vector<std::string> lines) {
    return [lines = std::move(lines)](LocalWorld& world) {
        // The lines run back to back with no frame between them; the client gets its time to
        // answer once, after the last.
        for (const std::string& line : lines) world.domain<devserver::GameMaster>().run(world.player(), line);
        world.settle();
    };
}

std::function<void(LocalWorld&)> andLanded(std::function<void(LocalWorld&)> step) {
    return [step = std::move(step)](LocalWorld& world) {
        step(world);
        constexpr double FLIGHT_SECONDS = 3;
        LocalWorld::advance(FLIGHT_SECONDS);
    };
}

void waitOutToasts(LocalWorld& world) {
    constexpr double STEP = 0.25, FADING_SECONDS = 6;
    // Looks before each step, so it stops within a quarter second of the last toast's end, and
    // gives up quietly after 24 steps.
    for (double waited = 0; waited < FADING_SECONDS && !screen::findAll("toast").empty(); waited += STEP)
        world.pass(STEP);
}

std::function<void(LocalWorld&)> andToastsGone(std::function<void(LocalWorld&)> step) {
    return [step = std::move(step)](LocalWorld& world) {
        step(world);
        // A toast may come only with an answer still on its way; without these frames the wait
        // could find none and end too early.
        world.settle();
        waitOutToasts(world);
    };
}

std::function<void(LocalWorld&)> openingThen(EventType event, std::function<void(LocalWorld&)> steps,
                                             OpenCloseRequest request) {
    return [event, steps = std::move(steps), request = std::move(request)](LocalWorld& world) {
        // As long as the tour gives an opening's answers.
        constexpr double ANSWERS_SECONDS = 0.6;
        openPanel(event, request);
        LocalWorld::advance(ANSWERS_SECONDS);
        steps(world);
    };
}

std::vector<Sample> listSamples() {
    Client::getInstance().boot();
    Client::getInstance().startFeatures();

    std::vector<Sample> samples = written();
    for (const PanelSlot* slot : PanelRegistry::all()) {
        const auto standsForIt = [&](const Sample& sample) { return sample.name == slot->getName(); };
        // A written sample takes precedence over the bare one for its panel, and written samples
        // that match no panel stay in the list.
        if (!findIf(samples, standsForIt)) samples.push_back({.name = slot->getName()});
    }
    std::ranges::sort(samples, {}, &Sample::name);
    return samples;
}

std::vector<Sample> samplesNamed(const std::vector<std::string>& names) {
    std::vector<Sample> samples;
    for (const std::string& name : names) {
        const Sample* sample = findIf(written(), [&](const Sample& each) { return each.name == name; });
        // Keeps the order and repeats of `names`; a name without a written sample gets a bare one,
        // with no check that such a panel exists.
        samples.push_back(sample ? *sample : Sample{.name = name});
    }
    return samples;
}

}  // namespace gallery
