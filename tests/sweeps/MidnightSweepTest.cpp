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

/// A text as the comparison reads it: one that shows what moves by itself while a panel stands, a clock or a
/// count-down, with its numbers left out. The expression reads bytes, so the full-width colon, three of them, is an
/// alternative rather than a member of a bracket.
std::string steadyPart(const std::string& text) {
    static const std::regex moving(R"(\d(:|：)\d\d|\d\s*(天|时|小时|分钟|秒|s\b|s后))");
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

/// How each panel is compared with a reopening of it (`MIDNIGHT_REOPEN`).
enum class Reopening : int64_t {
    /// 0: it is not.
    None,
    /// 1, the sweep's own: after the two turns of the day, unless the sample tells why its view is meant to differ.
    AfterTheTurns,
    /// 2: after a stand as long with no turn of the day, and every sample: what differs then is the opening's own
    /// doing rather than the day's, which tells a new finding's kind.
    WithoutATurn,
};

Reopening reopening() {
    static const auto chosen = static_cast<Reopening>(
        std::clamp<int64_t>(environment("MIDNIGHT_REOPEN", static_cast<int64_t>(Reopening::AfterTheTurns)), 0,
                            static_cast<int64_t>(Reopening::WithoutATurn)));
    return chosen;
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
    ADD_FAILURE() << sample.name << " shows otherwise when opened again"
                  << (reopening() == Reopening::WithoutATurn ? ", with no turn of the day between" : " after the turn")
                  << ": the open panel had \"" << text::join(missingFrom(stood, reopened), " | ")
                  << "\", the reopened one \"" << text::join(missingFrom(reopened, stood), " | ") << "\"";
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
    const bool turns = reopening() != Reopening::WithoutATurn;
    for (int night = 1; night <= MIDNIGHTS; ++night) {
        if (turns) toBeforeMidnight(sample, world);
        world.pass(ACROSS_MIDNIGHT_SECONDS);
    }
    LocalWorld::settle();
    ASSERT_EQ(world.server().calendar().serverDay(), dayOpened + (turns ? MIDNIGHTS : 0)) << sample.name;
    EXPECT_THAT(unanswered.requests, testing::IsEmpty()) << sample.name << " asked, and nothing answered";
    EXPECT_THAT(unanswered.unknownCodes, testing::IsEmpty()) << sample.name << " was refused by a code without words";
    // The steps of `then` bring a state that an opening again would not bring.
    const bool meantToDiffer = !sample.differsOnReopening.empty() && reopening() == Reopening::AfterTheTurns;
    if (reopening() != Reopening::None && !standing && !sample.then && !meantToDiffer)
        comparedWithAReopening(tour, sample, beforeTheTurn);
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
// the counts and dates that it shows anew may crash nothing, log no caught error, and leave no request unanswered; and
// then it shows what it shows when opened again, unless its sample tells why it is meant to differ.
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
