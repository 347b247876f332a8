#include <fmt/format.h>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>

#include <unistd.h>

#include "base/Text.h"
#include "devserver/core/HeapShare.h"
#include "engine/IdleWork.h"
#include "engine/Stage.h"
#include "engine/TouchDispatcher.h"
#include "gallery/Screen.h"
#include "platform/Files.h"
#include "runtime/events/Dispatcher.h"
#include "runtime/screen/PanelManager.h"
#include "runtime/state/GameGlobal.h"
#include "support/Environment.h"
#include "support/FakeSocket.h"
#include "support/Heap.h"
#include "support/WorldTest.h"
#include "ui/layout/LayoutStore.h"
#include "ui/tabs/TabBar.h"

#if __has_feature(address_sanitizer)
#include <sanitizer/common_interface_defs.h>
#endif

namespace {

size_t heapMebibytes() {
    return heapBytes() >> 20;
}

/// The process's resident memory in MiB: under the sanitizers their shadow and quarantine are most of it.
double residentMebibytes() {
    size_t pages = 0;
    std::ifstream("/proc/self/statm") >> pages >> pages;
    return static_cast<double>(pages) * static_cast<double>(::getpagesize()) / (1 << 20);
}

/// The heap in MiB, and where the build can tell them apart, the client's and the local server's within it: the
/// server runs in the test's process, and a server that grows would read as a client that grows. The process's
/// resident memory beside it.
std::string heapShares() {
    const auto mebibytes = [](size_t bytes) { return static_cast<double>(bytes) / (1 << 20); };
    const size_t heap = heapBytes();
    const double resident = residentMebibytes();
    if (!devserver::HeapShare::canCount())
        return fmt::format("{:.1f} MiB on the heap, {:.0f} MiB resident", mebibytes(heap), resident);
    const size_t server = std::min(devserver::HeapShare::serverBytes(), heap);
    return fmt::format("{:.1f} MiB on the heap, the client's {:.1f} and the local server's {:.1f}, {:.0f} MiB resident",
                       mebibytes(heap), mebibytes(heap - server), mebibytes(server), resident);
}

/// With PLAY_HEAP_PROFILE=N, the N call stacks that hold most of the heap, with their bytes and counts, on the error
/// stream: two of them, after the first minute and at the end, show what grew between.
void printHeapProfile() {
#if __has_feature(address_sanitizer)
    if (const int64_t contexts = environment("PLAY_HEAP_PROFILE", int64_t{0}); contexts > 0) {
        // The test's own lines go first, else a log of both streams cuts them into the profile's header.
        std::fflush(stdout);
        __sanitizer_print_memory_profile(100, static_cast<size_t>(contexts));
    }
#endif
}

size_t openDescriptors() {
    return static_cast<size_t>(std::ranges::distance(std::filesystem::directory_iterator("/proc/self/fd")));
}

/// What the first pass has filled (caches, pools, the pages of the panels) stays; beyond that nothing may grow.
constexpr size_t HEAP_GROWTH_MEBIBYTES = 24;
/// The directory listing itself holds one.
constexpr size_t DESCRIPTOR_GROWTH = 1;
/// What the frames of a pause leave the idle work: a count of its steps, about what 5 ms held under the sanitizers, and
/// not a time, so that a run of a seed does the same work at the same pauses however busy the machine is.
constexpr int SPARE_STEPS = 4;

/// A player who taps, drags and types at random, as the veteran and as a beginner. Any caught error fails the test.
class RandomPlay : public WorldTest, public testing::WithParamInterface<bool> {
protected:
    void SetUp() override {
        const int64_t seed = environment("SWEEP_SEED", 1);
        RecordProperty("seed", std::to_string(seed));
        // From the server's start, so that all it holds counts as its own.
        devserver::HeapShare::startCounting();
        chance_.seed(seed);
        enterWorld({.veteran = GetParam(), .category = static_cast<int>(1 + seed % 3)});
    }

    void TearDown() override {
        WorldTest::TearDown();
        devserver::HeapShare::stopCounting();
    }

    void play(double seconds) {
        constexpr double PAUSE = 0.15;
        for (double played = 0; played < seconds && !HasFailure(); played += PAUSE) {
            act();
            advance(PAUSE);
            // The window's frame loop gives what is left of its frames to the idle work, so the player does here:
            // else what is asked for ahead, such as the glyphs of the names on each map entered, would only pile up.
            IdleWork::getInstance().useSteps(SPARE_STEPS);
            socket().writes.clear();
            // Only a fresh start leads back to the login; its screens never open over the world.
            EXPECT_FALSE(loginShown()) << "a login screen over the world";
        }
    }

    /// One look over the screen, as it is asked after every act.
    static bool loginShown() {
        bool shown = false;
        screen::walkVisible(Stage::getInstance().getRoot(), [&shown](const Node& node) {
            shown = shown || node.getName() == "loginBtn" || node.getName() == "createBtn";
            return !shown;
        });
        return shown;
    }

    /// Plays in the page shown for `seconds`, and as long in each other tab of the bars of the views that opened
    /// since `before`; answers the seconds played.
    double playInEachTab(const std::vector<Node*>& before, double seconds);

    void cutAndComeBack(int64_t cuts, const std::function<void()>& beforeEachCut);

    int upTo(int limit) { return static_cast<int>(chance_() % limit); }

    /// Of every point touched so far, in order: two runs of a seed that touch alike give the same.
    uint64_t touchesDigest() const { return digest_; }

private:
    Vec2 touched(Vec2 point) {
        constexpr uint64_t PRIME = 1099511628211;
        for (const float each : {point.x, point.y})
            digest_ = (digest_ ^ static_cast<uint64_t>(std::llround(each * 2))) * PRIME;
        return point;
    }

    Vec2 anyPoint() {
        const Size size = stage().getVisibleSize();
        return touched({upTo(static_cast<int>(size.width)), upTo(static_cast<int>(size.height))});
    }

    /// The middle of something that a finger can reach; most points of the screen would hit nothing.
    Vec2 anyControl() {
        // The visible nodes that take touches, gathered once: their middles are the points to try, and one is taken
        // when a touch there gets to its node, as the dispatcher says, through what lets it pass. Most points lie
        // under a panel and are tried in vain.
        const std::vector<Node*> candidates = TouchDispatcher::findCandidates(stage().getRoot());
        std::vector<Node*> shuffled = candidates;
        std::ranges::shuffle(shuffled, chance_);
        for (const Node* candidate : shuffled) {
            const Vec2 point = candidate->getWorldBox().center();
            if (TouchDispatcher::getsTo(candidates, *candidate, point)) return touched(point);
        }
        return anyPoint();
    }

    void drag(Vec2 from, Vec2 to) {
        stage().touchDown(from);
        advance(upTo(2) * 0.3);
        for (int step = 1; step <= 4; ++step) {
            stage().touchMove(from + (to - from) * step / 4);
            advance(0.025);
        }
        stage().touchUp(to);
    }

    void type() {
        static const Texts WORDS = {"1", "99999999999", "-3", "霜原", "<a href='event:open|1'>", "%s%n", "$α", " "};
        stage().typeText(WORDS[upTo(static_cast<int>(WORDS.size()))]);
        stage().pressKey(static_cast<Key>(upTo(static_cast<int>(Key::Character))));
    }

    void act() {
        const int roll = upTo(100);
        if (roll < 72) return stage().tap(anyControl());
        if (roll < 82) return stage().tap(anyPoint());
        if (roll < 90) return drag(anyControl(), anyPoint());
        if (roll < 93) return stage().scrollWheel(anyControl(), static_cast<float>(upTo(11) - 5));
        if (roll < 99) return type();
        stage().setPixelSize(960 + upTo(700), 720);
    }

    static Stage& stage() { return Stage::getInstance(); }

    std::mt19937_64 chance_;
    uint64_t digest_ = 14695981039346656037U;
};

TEST_P(RandomPlay, TapsDragsAndKeysCauseNoFailure) {
    const int64_t minutes = environment("PLAY_MINUTES", 2);
    size_t heapAfterFirst = 0, descriptorsAfterFirst = 0;
    for (int64_t minute = 1; minute <= minutes && !HasFailure(); ++minute) {
        play(60);
        // The profile's symbolizer keeps its pipes open, so it starts before the descriptors are counted. One every
        // ten minutes tells what a later stretch of play added.
        if (minute == 1 || minute % 10 == 0 || minute == minutes) printHeapProfile();
        const size_t heap = heapMebibytes(), descriptors = openDescriptors();
        if (minute == 1 || minute % 10 == 0) {
            fmt::print("minute {}: {}\n", minute, heapShares());
        }
        if (minute == 1) {
            heapAfterFirst = heap;
            descriptorsAfterFirst = descriptors;
            continue;
        }
        EXPECT_LE(heap, heapAfterFirst + HEAP_GROWTH_MEBIBYTES) << "minute " << minute;
        EXPECT_LE(descriptors, descriptorsAfterFirst + DESCRIPTOR_GROWTH) << "minute " << minute;
    }
    fmt::print("the touches' digest: {:016x}\n", touchesDigest());
}

double RandomPlay::playInEachTab(const std::vector<Node*>& before, double seconds) {
    constexpr double TURNING = 0.3;
    std::vector<Handle<TabBar>> bars;
    for (Node* view : PanelManager::views()) {
        if (std::ranges::find(before, view) != before.end()) continue;
        for (TabBar* bar : TabBar::findAll(*view)) bars.emplace_back(bar);
    }
    play(seconds);
    double played = seconds;
    for (const Handle<TabBar>& bar : bars) {
        for (int index = 1; bar && index <= bar->getTabCount() && !HasFailure(); ++index) {
            if (index == bar->getSelectedIndex() || !bar->isTabVisible(index)) continue;
            {
                // Whether a tab opens soundly is the panel sweep's business too.
                const ExpectedFailures ignored;
                if (!bar->select(index)) continue;
                advance(TURNING);
            }
            if (loginShown()) return played;
            play(seconds);
            played += TURNING + seconds;
        }
    }
    return played;
}

bool reconnectAsked() {
    return !screen::findAll("重连").empty();
}

/// Cuts the connection PLAY_DISCONNECTS times (`cuts` by default), each after `beforeEachCut`, and comes back each
/// time; no reconnect may leave a descriptor.
void RandomPlay::cutAndComeBack(int64_t cuts, const std::function<void()>& beforeEachCut) {
    const size_t descriptorsBefore = openDescriptors();
    const int64_t all = environment("PLAY_DISCONNECTS", cuts);
    // The heap is told before the first cut, after it, every fiftieth cut and at the end. What the first cut and its
    // login fill stays; beyond that a reconnect may leave no more than the random play allows a minute of play.
    size_t heapAfterFirst = 0;
    const auto tellHeap = [&heapAfterFirst](int64_t cut) {
        const size_t heap = heapMebibytes();
        fmt::print("cut {}: {}\n", cut, heapShares());
        std::fflush(stdout);
        if (cut == 1) heapAfterFirst = heap;
        if (cut > 1) EXPECT_LE(heap, heapAfterFirst + HEAP_GROWTH_MEBIBYTES) << "the heap grew over the reconnects";
    };
    tellHeap(0);
    // The button is tapped as a player taps it, and the touch goes where it goes, once the dispatcher says that a
    // touch there gets to it. Else the player moves aside what stands in front, as the dispatcher tells it: a window
    // that covers everything but lets some touches through (the unfolded error console, its texts over the button)
    // by a touch beside everything, which it lets through and the question, which only its button answers, lets
    // pass; any other (a goods tip left over the question) by the back key, which goes to the frontmost window.
    constexpr int MOVES_ASIDE = 4;
    int besides = 0, backKeys = 0;  // how often each way was taken, told at the end
    const auto answerReconnect = [&besides, &backKeys] {
        Node* button = nullptr;
        for (int moved = 0; moved <= MOVES_ASIDE; ++moved) {
            if (advanceUntil([&button] { return (button = screen::findTappable("重连")) != nullptr; }, 1)) break;
            if (!reconnectAsked()) return;
            if (screen::moveAsidePassingCover(screen::findAll("重连").front()->getWorldBox().center())) {
                ++besides;
            } else {
                Stage::getInstance().pressKey(Key::Back);
                ++backKeys;
            }
            frame();
        }
        if (!button && reconnectAsked()) button = screen::findAll("重连").front();
        if (button) tap(*button);
    };
    for (int64_t cut = 1; cut <= all && !HasFailure(); ++cut) {
        SCOPED_TRACE(fmt::format("cut {}", cut));
        beforeEachCut();
        server().dropConnections();
        ASSERT_TRUE(advanceUntil(reconnectAsked)) << screen::whyNotTappable("重连");
        answerReconnect();
        // Now and then the next drop falls into the login that follows.
        if (upTo(4) == 0) {
            advance(upTo(6) * 0.025);
            server().dropConnections();
            advance(5);
            if (reconnectAsked()) answerReconnect();
        }
        ASSERT_TRUE(advanceUntil([] { return gameGlobal().alreadyEnterGame; }))
            << (reconnectAsked() ? "the reconnect question was not answered: " + screen::whyNotTappable("重连") : "");
        EXPECT_LE(openDescriptors(), descriptorsBefore + DESCRIPTOR_GROWTH) << "a connection was left open";
        if (cut == 1 || cut % 50 == 0 || cut == all) tellHeap(cut);
    }
    fmt::print(
        "what stood over the reconnect button: moved aside {} times by a tap beside everything, {} by the back key\n",
        besides, backKeys);
}

TEST_P(RandomPlay, TheClientComesBackAfterEveryDisconnect) {
    cutAndComeBack(6, [this] { play(upTo(60) / 10.0); });
}

/// Each panel in turn, opened as its event opens it and played in for PLAY_PANEL_MILLISECONDS in each of its tabs;
/// whatever the taps open or close on the way is played in too. Whether a panel opens soundly without data is the
/// panel sweep's business. PLAY_HEAP_PROFILE prints the heap's profile after the first minute and at the end.
TEST_P(RandomPlay, TapsDragsAndKeysInEveryPanelCauseNoFailure) {
    const double seconds = static_cast<double>(environment("PLAY_PANEL_MILLISECONDS", 150)) / 1000;
    double played = 0;
    bool profiled = false;
    for (const EventType event : panelEvents()) {
        SCOPED_TRACE(EventName(event));
        const auto before = PanelManager::views();
        {
            const ExpectedFailures ignored;
            openPanel(event);
            advance(0.3);
        }
        // The login's screens are played before the world, in the login's own tests.
        if (!loginShown()) played += playInEachTab(before, seconds);
        if (HasFailure()) return;
        const ExpectedFailures ignored;
        closePanel(event);
        advance(0.3);
        // As in the random play above: after the first minute, and at the end.
        if (played >= 60 && !std::exchange(profiled, true)) printHeapProfile();
    }
    printHeapProfile();
    fmt::print("the touches' digest: {:016x}\n", touchesDigest());
}

/// The area of a panel is the folder of src/features that holds its layout, or else the layout that placed one of its
/// nodes (which the client remembers while it may edit layouts); "shared" stands for the shared layouts. Empty when
/// it was placed by none.
std::string areaOfPanel(const Node& view) {
    static const std::map<std::string, std::string> AREAS = [] {
        std::map<std::string, std::string> areas;
        // layouts/<area>/<feature>/<View>.json from a feature's folder, layouts/<View>.json from the shared ones
        for (const std::string& resource : Files::getInstance().list("layouts", ".json")) {
            const auto parts = text::split(resource, "/");
            areas.emplace(std::filesystem::path(resource).stem().string(), parts.size() == 4 ? parts[1] : "shared");
        }
        return areas;
    }();
    if (const auto found = AREAS.find(PanelManager::panelManagerTag(view)); found != AREAS.end()) return found->second;
    // A panel of a feature is often framed by shared pieces, so the feature's own layouts count first.
    std::map<std::string, int> placedBy;
    for (const LayoutStore::Tracked& placed : LayoutStore::getInstance().tracked()) {
        bool inView = false;
        for (const Node* node = placed.node.get(); node && !inView; node = node->getParent()) inView = node == &view;
        const std::string& viewName = placed.view->viewName;
        const auto found = AREAS.find(viewName.substr(0, viewName.find('.')));
        if (inView && found != AREAS.end()) placedBy[found->second] += found->second == "shared" ? 1 : 1000;
    }
    if (placedBy.empty()) return "";
    return std::ranges::max_element(placedBy, {}, [](const auto& each) { return each.second; })->first;
}

/// The panels of the areas that PLAY_AREAS names (folders of src/features, or "shared", separated by commas), each
/// opened by its event in turn and played in for PLAY_PANEL_MILLISECONDS in each of its tabs, round after round, until
/// PLAY_MINUTES of play. The heap and the descriptors are held as in the random play above, from the end of the first
/// minute; PLAY_HEAP_PROFILE prints the heap's profile then and at the end.
TEST_P(RandomPlay, TapsDragsAndKeysInAnAreasPanelsCauseNoFailure) {
    const auto areas = text::split(environment("PLAY_AREAS", "welfare"), ",");
    const double seconds = static_cast<double>(environment("PLAY_PANEL_MILLISECONDS", 3000)) / 1000;
    const double minutes = static_cast<double>(environment("PLAY_MINUTES", 1));

    std::vector<EventType> panels;
    const auto debug = std::exchange(gameGlobal().isDebug, true), desktop = std::exchange(gameGlobal().isDesktop, true);
    for (const EventType event : panelEvents()) {
        const ExpectedFailures ignored;
        const auto before = PanelManager::views();
        openPanel(event);
        advance(0.1);
        for (const Node* view : PanelManager::views()) {
            if (std::ranges::find(before, view) != before.end()) continue;
            if (std::ranges::find(areas, areaOfPanel(*view)) != areas.end() && !loginShown()) panels.push_back(event);
            break;
        }
        closePanel(event);
        // Closing one may close others, so each is looked for again.
        for (int left = 20; left > 0; --left) {
            const auto views = PanelManager::views();
            const auto added = std::ranges::find_if(
                views, [&](Node* view) { return std::ranges::find(before, view) == before.end(); });
            if (added == views.end()) break;
            PanelManager::popView(*added);
        }
        advance(0.1);
    }
    gameGlobal().isDebug = debug;
    gameGlobal().isDesktop = desktop;
    fmt::print("{} panels in {}, {} MiB on the heap before the first round\n", panels.size(), text::join(areas, ", "),
               heapMebibytes());
    ASSERT_FALSE(panels.empty());

    double played = 0;
    size_t heapAfterFirst = 0, descriptorsAfterFirst = 0;
    const auto start = std::chrono::steady_clock::now();
    for (int round = 1; played < minutes * 60 && !HasFailure(); ++round) {
        for (const EventType event : panels) {
            SCOPED_TRACE(EventName(event));
            const auto before = PanelManager::views();
            {
                const ExpectedFailures ignored;
                openPanel(event);
                advance(0.3);
            }
            played += (loginShown() ? 0 : playInEachTab(before, seconds)) + 0.6;
            if (HasFailure()) return;
            const ExpectedFailures ignored;
            closePanel(event);
            advance(0.3);
        }
        // The profile's symbolizer keeps its pipes open, so it starts before the descriptors are counted.
        const bool first = heapAfterFirst == 0 && played >= 60;
        if (first) printHeapProfile();
        const size_t heap = heapMebibytes(), descriptors = openDescriptors();
        const std::chrono::duration<double> wall = std::chrono::steady_clock::now() - start;
        fmt::print("round {}, minute {:.1f}: {} MiB on the heap, {:.0f} s of wall clock\n", round, played / 60, heap,
                   wall.count());
        std::fflush(stdout);
        if (first) {
            heapAfterFirst = heap;
            descriptorsAfterFirst = descriptors;
        } else if (heapAfterFirst != 0) {
            EXPECT_LE(heap, heapAfterFirst + HEAP_GROWTH_MEBIBYTES) << "minute " << played / 60;
            EXPECT_LE(descriptors, descriptorsAfterFirst + DESCRIPTOR_GROWTH) << "minute " << played / 60;
        }
    }
    printHeapProfile();
    fmt::print("the touches' digest: {:016x}\n", touchesDigest());
}

/// The disconnects above with the panels of both halves open in turn: before each cut the next few are opened and
/// played in, so that over 200 cuts every panel is open at one. The login's screens are left to the login.
TEST_P(RandomPlay, TheClientComesBackWithEachPanelOpen) {
    constexpr int PANELS_A_CUT = 3;
    const std::vector<EventType> events = panelEvents();
    size_t next = 0;
    cutAndComeBack(2, [&] {
        for (int opened = 0; opened < PANELS_A_CUT; ++opened) {
            const EventType event = events[next++ % events.size()];
            const ExpectedFailures ignored;
            openPanel(event);
            advance(0.3);
            if (!loginShown()) continue;
            closePanel(event);
            advance(0.3);
        }
        play(upTo(30) / 10.0);
    });
}

INSTANTIATE_TEST_SUITE_P(, RandomPlay, testing::Bool(),
                         [](const auto& veteran) { return veteran.param ? "Veteran" : "Beginner"; });

}  // namespace
