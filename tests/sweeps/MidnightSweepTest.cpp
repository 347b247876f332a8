#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <map>
#include <memory>

#include "app/Client.h"
#include "base/Signal.h"
#include "devserver/domains/GameMaster.h"
#include "gallery/Tour.h"
#include "runtime/Prompts.h"
#include "support/Environment.h"
#include "support/PanelSamples.h"
#include "tables/errorCode.h"

namespace midnightSweepTest {
namespace {

using gallery::LocalWorld;
using gallery::Sample;
using gallery::Tour;

/// Ten seconds before the day turns, so that the turn comes while the panel that was just opened stands.
constexpr const char* BEFORE_MIDNIGHT = "time 23:59:50";
constexpr int BEFORE_MIDNIGHT_SECOND = 24 * 3600 - 10;
/// Past the turn, and long enough for what the panel asks on hearing the new day to be answered.
constexpr double ACROSS_MIDNIGHT_SECONDS = 15;
constexpr int MIDNIGHTS = 2;
constexpr double OPENING_SECONDS = 1;

/// What goes wrong with the requests that a panel sends as the days turn: those that nothing on the server answers,
/// and refusals by a code that the client has no words for.
class Unanswered {
public:
    explicit Unanswered(devserver::Server& server)
        : heard_(server.unanswered.subscribe([this](const std::string& name) { requests.push_back(name); })),
          shown_(Prompts::getInstance().showRefusal) {
        Prompts::getInstance().showRefusal = [this](std::int64_t code, const std::string& reason) {
            if (reason.empty() && !gameconfig::errorCode().find(code)) unknownCodes.push_back(code);
            if (shown_) shown_(code, reason);
        };
    }
    ~Unanswered() { Prompts::getInstance().showRefusal = shown_; }
    Unanswered(const Unanswered&) = delete;
    Unanswered& operator=(const Unanswered&) = delete;

    std::vector<std::string> requests;
    std::vector<std::int64_t> unknownCodes;

private:
    Subscription heard_;
    std::function<void(std::int64_t, const std::string&)> shown_;
};

/// Moves the server's clock to ten seconds before midnight, and tells the client in the game so.
void toBeforeMidnight(const Sample& sample, LocalWorld& world) {
    if (sample.beforeLogin) return world.server().calendar().setTimeOfDay(BEFORE_MIDNIGHT_SECOND);
    ASSERT_EQ(world.domain<devserver::GameMaster>().run(world.player(), BEFORE_MIDNIGHT), "") << sample.name;
}

/// Opens the sample's panel and leaves it standing while the server's clock runs across two midnights.
void acrossTwoMidnights(Tour& tour, const Sample& sample) {
    LocalWorld& world = tour.world();
    tour.arrive();
    tour.requestOpening();
    world.pass(OPENING_SECONDS);
    const Unanswered unanswered(world.server());
    const int dayOpened = world.server().calendar().serverDay();
    for (int night = 1; night <= MIDNIGHTS; ++night) {
        toBeforeMidnight(sample, world);
        world.pass(ACROSS_MIDNIGHT_SECONDS);
    }
    LocalWorld::settle();
    ASSERT_EQ(world.server().calendar().serverDay(), dayOpened + MIDNIGHTS) << sample.name;
    EXPECT_THAT(unanswered.requests, testing::IsEmpty()) << sample.name << " asked, and nothing answered";
    EXPECT_THAT(unanswered.unknownCodes, testing::IsEmpty()) << sample.name << " was refused by a code without words";
}

/// The server of the samples that arrive at `point`: each goes on from there in a child of its own. Those with a role
/// or a login of their own (`None`) arrive in the child, from a client that has only been booted.
ForkServer& serverFor(Tour::Shared point) {
    static std::map<Tour::Shared, std::unique_ptr<ForkServer>> servers;
    std::unique_ptr<ForkServer>& server = servers[point];
    if (server) return *server;
    if (point != Tour::Shared::None) {
        server = arrivalServer(point, [](const Sample& sample, LocalWorld& arrived) {
            Tour tour(sample, arrived);
            acrossTwoMidnights(tour, sample);
        });
    } else {
        server = std::make_unique<ForkServer>([] { Client::getInstance().boot(); },
                                              [](const std::string& name) {
                                                  Tour tour(panelSample(name));
                                                  acrossTwoMidnights(tour, panelSample(name));
                                              });
    }
    return *server;
}

/// The sweep in parts, each taking every so-many-th sample; SWEEP_ONLY=Bag keeps the samples whose names begin so.
int shards() {
    return static_cast<int>(environment("MIDNIGHT_SHARDS", 6));
}

using MidnightSweep = testing::TestWithParam<int>;

// Every panel left open as the day turns, twice: the news of the new day, what the panel asks again on hearing it and
// the counts and dates that it shows anew may crash nothing, log no caught error, and leave no request unanswered.
TEST_P(MidnightSweep, EveryPanelStaysSoundAcrossTwoMidnights) {
    const std::string only = environment("SWEEP_ONLY", "");
    int index = 0;
    for (const Sample& sample : panelSamples()) {
        if (!sample.name.starts_with(only) || index++ % shards() != GetParam()) continue;
        SCOPED_TRACE(sample.name);
        serverFor(Tour::sharedArrival(sample)).run(sample.name, tourSeconds());
    }
}

INSTANTIATE_TEST_SUITE_P(, MidnightSweep, testing::Range(0, shards()));

}  // namespace
}  // namespace midnightSweepTest
