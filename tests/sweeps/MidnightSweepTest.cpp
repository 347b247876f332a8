#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <regex>

#include "app/Client.h"
#include "base/Containers.h"
#include "base/Signal.h"
#include "base/Text.h"
#include "devserver/domains/GameMaster.h"
#include "gallery/Screen.h"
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

/// The panels that keep what they showed until they are opened again, and why that is meant.
struct KeptTillReopened {
    const char* sample;
    const char* why;
};
const std::vector<KeptTillReopened> KEPT_TILL_REOPENED{
    {"ActivityPlayView",
     "its rows are ordered and greyed by the time of day as they are built, and not again as it goes on"},
    {"FamilySacrificeView", "its opening sacrifices three times more"},
    {"LoadingView", "shows a tip chosen at random"},
    {"OnlineRewardView.findBack",
     "the retrieval page keeps the day it shows while that day has anything left; a reopening chooses again"},
    {"PlotTalkView", "the talk goes on by itself"},
    {"UpdateView", "tells how the connection stands at the moment"},
};

/// A text as the comparison reads it: one that shows what moves by itself while a panel stands, a clock or a
/// count-down, with its numbers left out.
std::string steadyPart(const std::string& text) {
    static const std::regex moving(R"(\d[:：]\d\d|\d\s*(天|小时|分钟|秒|s\b|s后))");
    static const std::regex numbers(R"(\d+)");
    return std::regex_search(text, moving) ? std::regex_replace(text, numbers, "#") : text;
}

/// The view's texts as the comparison reads them, sorted: a list's rows may come back in another order.
std::vector<std::string> steadyTexts(Node& view) {
    std::vector<std::string> texts = screen::texts(view);
    std::ranges::transform(texts, texts.begin(), steadyPart);
    std::ranges::sort(texts);
    return texts;
}

/// Of `these`, those that `others` lacks, counted as often as they stand.
std::vector<std::string> missingFrom(const std::vector<std::string>& these, const std::vector<std::string>& others) {
    std::vector<std::string> missing;
    std::ranges::set_difference(these, others, std::back_inserter(missing));
    return missing;
}

/// Whether each panel is compared with a reopening after the turn (`MIDNIGHT_REOPEN=1`): a tool run on demand, since
/// its findings are not all read yet.
bool comparesWithAReopening() {
    return environment("MIDNIGHT_REOPEN", int64_t{0}) != 0;
}

/// Reads the view that stood across the turn, closes it, opens it again as the sample opened it and reads it again:
/// what differs is a count that the open panel kept from yesterday, or one that only a reopening shows.
/// What the turn brought, such as the new day's offer, is closed first, as a player would before opening it again.
void comparedWithAReopening(Tour& tour, const Sample& sample, const std::vector<Handle<Node>>& beforeTheTurn) {
    LocalWorld& world = tour.world();
    Node* view = tour.findView();
    if (!view) return;
    const std::vector<std::string> stood = steadyTexts(*view);
    for (Node* brought : Tour::overlays()) {
        if (brought == view || view->isWithin(*brought)) continue;
        if (!findIf(beforeTheTurn, [&](const Handle<Node>& each) { return each.get() == brought; }))
            tour.close(*brought);
    }
    world.pass(OPENING_SECONDS);
    view = tour.findView();
    if (!view) return;
    tour.close(*view);
    world.pass(OPENING_SECONDS);
    try {
        tour.requestOpening();
        world.pass(OPENING_SECONDS);
        LocalWorld::settle();
    } catch (const std::exception&) {
        // An opening by taps that the turn's news lies over; whether a panel opens again is the panel sweep's
        // business.
        return;
    }
    view = tour.findView();
    if (!view) return;
    const std::vector<std::string> reopened = steadyTexts(*view);
    if (stood == reopened) return;
    const auto* kept = findIf(KEPT_TILL_REOPENED, [&](const auto& each) { return sample.name == each.sample; });
    if (kept) return;
    ADD_FAILURE() << sample.name
                  << " shows otherwise when opened again after the turn of the day: the open panel had \""
                  << text::join(missingFrom(stood, reopened), " | ") << "\", the reopened one \""
                  << text::join(missingFrom(reopened, stood), " | ") << "\"";
}

/// Opens the sample's panel and leaves it standing while the server's clock runs across two midnights; then compares
/// what it shows with a reopening of it.
void acrossTwoMidnights(Tour& tour, const Sample& sample) {
    LocalWorld& world = tour.world();
    tour.arrive();
    // A view that stands on the screen or the map before it is opened is not the sweep's to close and open again.
    const bool standing = tour.findView() != nullptr;
    tour.requestOpening();
    world.pass(OPENING_SECONDS);
    const std::vector<Node*> opened = Tour::overlays();
    const std::vector<Handle<Node>> beforeTheTurn(opened.begin(), opened.end());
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
    // The steps of `then` bring a state that an opening again would not bring.
    if (comparesWithAReopening() && !standing && !sample.then) comparedWithAReopening(tour, sample, beforeTheTurn);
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
