/*
 * Drives the client and the local server together on the client's frames: a task that keeps
 * posting itself polls the server, and the waits tick the stage until a condition holds or their
 * time runs out. A world is built, then entered with a role, and only then pushed to or moved,
 * since those calls need the player that `enter` keeps. Acting steps end by settling, so that
 * answers have had frames to arrive. Taps and pushes also mark their moment in the shared
 * StepMarks.
 */
#include "gallery/LocalWorld.h"

#include <google/protobuf/text_format.h>

#include <chrono>
#include <ctime>
#include <thread>

#include "base/Inbox.h"
#include "devserver/core/Scripts.h"
#include "devserver/domains/Accounts.h"
#include "devserver/domains/Combat.h"
#include "devserver/domains/Maps.h"
#include "devserver/domains/Roles.h"
#include "devserver/domains/Web.h"
#include "engine/FrameEnd.h"
#include "engine/Stage.h"
#include "engine/TextureCache.h"
#include "gallery/Screen.h"
#include "platform/LaunchOptions.h"
#include "runtime/net/NetManager.h"
#include "runtime/net/ProtoManager.h"
#include "runtime/state/CommonConfig.h"
#include "runtime/state/GameGlobal.h"
#include "runtime/time/FrameWatch.h"
#include "ui/windows/PanelOpener.h"

namespace gallery {
namespace {

constexpr double FRAME_SECONDS = 0.025;
/// Slower than 20 frames a second over five seconds, the client would hide the scene to save its time.
constexpr float PASSING_FRAME_SECONDS = 0.05F;
constexpr int SETTLING_FRAMES = 6;
/// What a tap waits at most for a panel shown late, in frames of the world.
constexpr int WAITING_FRAMES = 120;
/// Of a wait, where nothing draws: no longer than the longest step that the game takes after a stall.
constexpr long MOST_MERGED_FRAMES = 10;

void require(bool reached, const std::string& what) {
    if (!reached) throw std::runtime_error("the client did not " + what);
}

}  // namespace

// Goes through the server's scripts and not `LocalWorld::play`, because `prepare` runs inside
// `makeRole`, before `enter` has kept the player.
std::function<void(devserver::Server&, devserver::Player&)> playing(std::string rule) {
    return [rule = std::move(rule)](devserver::Server& server, devserver::Player& player) {
        server.scripts().play(player, rule);
    };
}

namespace {

devserver::ServerOptions startingQuietly(devserver::ServerOptions options) {
    if (!options.startSecondOfDay) options.startSecondOfDay = LocalWorld::START_SECOND_OF_DAY;
    return options;
}

}  // namespace

StepMarks::Mark StepMarks::now() {
    // This clock counts the calling thread's work only, so marks can be compared only when taken
    // on one thread; 2 s and 500,000,000 ns give 2.5.
    timespec processor{};
    ::clock_gettime(CLOCK_THREAD_CPUTIME_ID, &processor);
    return {.at = std::chrono::steady_clock::now(),
            .frame = Stage::getInstance().getFrameCount(),
            .processor = static_cast<double>(processor.tv_sec) + static_cast<double>(processor.tv_nsec) / 1e9};
}

// A kept mark stands while its frame is later than the wait's start, and `shown` is then not
// asked. With a tap at frame 100 and the view shown at 103, 103 stays; a second tap at frame 110
// makes it stale, so the next call replaces it, or clears it if the view is not shown.
void StepMarks::noteFrame(const std::function<bool()>& shown) {
    const auto start = waitStart();
    if (firstShown && (!start || firstShown->frame > start->frame)) return;
    firstShown = shown() ? std::optional(now()) : std::nullopt;
}

Subscription StepMarks::watchFrames(std::function<bool()> shown) {
    return FrameEnd::getInstance().ending.subscribe([this, shown = std::move(shown)] { noteFrame(shown); });
}

LocalWorld::LocalWorld(const devserver::ServerOptions& options) : server_(startingQuietly(options)) {
    commonConfig().ip = "127.0.0.1";
    commonConfig().port = server_.port();
    // The client holds what the local login service would have issued to it.
    LaunchOptions::getInstance().loginToken = domain<devserver::Accounts>().loginToken();
    if (auto& intercept = Http::getInstance().intercept; !intercept) {
        // The intercept stays in the Http singleton and may outlive the world, hence the handle:
        // once the world is gone, requests end in a network error.
        intercept = [self = Handle(*this)](const HttpRequest& request) {
            return self ? self->domain<devserver::Web>().fetch(request.url)
                        : HttpResponse{.error = HttpResponse::Error::Network};
        };
    }
    serveEachFrame();
}

/// Posted ahead of the socket's own poll, which therefore finds the replies in the same frame.
void LocalWorld::serveEachFrame() {
    Inbox::post(guard([this] {
        // Posting the next turn before polling keeps the chain going even if the poll throws.
        serveEachFrame();
        server_.poll();
    }));
}

devserver::Player& LocalWorld::makeRole(const RoleChoice& role) {
    auto& accounts = domain<devserver::Accounts>();
    devserver::Player& player =
        role.veteran ? accounts.veteran() : accounts.create("beginner", {"初来乍到", role.category, role.sex});
    // The level is set before `prepare` runs, so a preparation finds it in place and may still
    // change it.
    if (role.level) domain<devserver::Roles>().setLevel(player, *role.level);
    if (role.prepare) role.prepare(server_, player);
    return player;
}

void LocalWorld::enter(const RoleChoice& role) {
    // The role is made and edited before the login, so the client's first data already holds the
    // edits. Each wait below may take 30 seconds of game time, 1200 frames.
    player_ = &makeRole(role);
    NetManager::getInstance().currentAccount = player_->account;
    NetManager::getInstance().loginLinkServerSocket();
    require(advanceUntil(NetManager::isNetAvailbale), "connect");
    require(advanceUntil([] { return gameGlobal().alreadyEnterGame; }), "enter the world");
    settle();
}

devserver::Player& LocalWorld::player() const {
    if (!player_) throw std::logic_error("no role has entered the world");
    return *player_;
}

void LocalWorld::parseInto(devserver::Message& message, const std::string& fields) {
    // Parsing fails on bad syntax or an unknown field, so a mistyped text stops here, before
    // anything is sent.
    if (!google::protobuf::TextFormat::ParseFromString(fields, &message)) {
        throw std::invalid_argument("not a " + message.GetTypeName() + ": " + fields);
    }
}

void LocalWorld::push(const devserver::Message& message) {
    // Marked before sending, so the frames that `settle` runs count towards the wait.
    StepMarks::getInstance().lastPush = StepMarks::now();
    player().send(message);
    settle();
}

void LocalWorld::play(const std::string& rule) {
    server_.scripts().play(player(), rule);
    settle();
}

void LocalWorld::goTo(int64_t mapId) {
    auto& maps = domain<devserver::Maps>();
    maps.moveTo(player(), maps.shared(mapId));
    settle();
}

void LocalWorld::tap(std::string_view textOrName, int which) {
    // A panel whose pictures are decoded in the background waits off the screen for them: what it holds is tapped
    // once it is shown, as a player would.
    Node* node = screen::findTappable(textOrName, which);
    // Without background decoding a missing node is an error at once; with it, the condition
    // itself stores the node it finds.
    if (!node && Stage::getInstance().decodesInBackground())
        waitFor([&] { return (node = screen::findTappable(textOrName, which)) != nullptr; });
    if (!node) throw std::runtime_error(screen::whyNotTappable(textOrName, which));
    StepMarks::getInstance().lastTap = StepMarks::now();
    screen::tap(*node);
    settle();
}

void LocalWorld::markOpening() {
    StepMarks::getInstance().lastTap = StepMarks::now();
}

// Two limits are needed: 120 frames are 3 seconds of game time, but frames are not counted while a
// picture decodes, so only the real ten seconds can end a decoding that hangs. If `done` holds at
// the start, no frame runs.
bool LocalWorld::waitFor(const std::function<bool()>& done) {
    constexpr auto MOST_WAITED = std::chrono::seconds(10);
    const auto start = std::chrono::steady_clock::now();
    for (int frames = 0; !done();) {
        if (frames >= WAITING_FRAMES || std::chrono::steady_clock::now() - start >= MOST_WAITED) return false;
        if (Stage::getInstance().decodesInBackground() && TextureCache::getInstance().isDecoding()) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            Inbox::drain();
        } else {
            Stage::getInstance().tick(FRAME_SECONDS);
            ++frames;
        }
    }
    return true;
}

void LocalWorld::waitUntilShown(std::string_view panel) {
    const PanelSlot* slot = PanelRegistry::find(panel);
    if (!slot) throw std::logic_error("no panel is named " + std::string(panel));
    const auto shown = [slot] {
        return slot->getNode() && slot->getNode()->isShown() && !slot->isWaitingForPictures() &&
               Stage::getInstance().getPicturesLeftOut() == 0;
    };
    if (!waitFor(shown)) throw std::runtime_error(std::string(panel) + " was not shown");
}

void LocalWorld::advance(double seconds) {
    advanceUntil([] { return false; }, seconds);
}

void LocalWorld::pass(double seconds) {
    // The first frame answers what came before the wait.
    bool quiet = false;
    // Counts in twentieths of a second: 0.25 s is 5 frames, run as one of 0.05 s and, if that one
    // was quiet and nobody can fight the role, one of 0.2 s.
    for (auto frames = std::lround(seconds / PASSING_FRAME_SECONDS); frames > 0;) {
        const long merged = quiet && !isFought() ? std::min(frames, MOST_MERGED_FRAMES) : 1;
        // Traffic in either direction during the tick changes this sum, and the next step is then
        // a single frame again.
        const auto traffic = ProtoManager::getSSize() + ProtoManager::getRSize();
        FrameWatch::getInstance().countMergedFrames(static_cast<int>(merged - 1));
        Stage::getInstance().tick(static_cast<float>(merged) * PASSING_FRAME_SECONDS);
        quiet = ProtoManager::getSSize() + ProtoManager::getRSize() == traffic;
        frames -= merged;
    }
}

bool LocalWorld::isFought() {
    return player_ && domain<devserver::Combat>().isExposed(*player_);
}

void LocalWorld::settle() {
    advance(SETTLING_FRAMES * FRAME_SECONDS);
}

// `done` is asked before the first frame and again after the last, so a condition met by the final
// frame still counts. Rounding keeps a quotient just below a whole number from losing a frame.
bool LocalWorld::advanceUntil(const std::function<bool()>& done, double seconds) {
    for (auto frames = std::lround(seconds / FRAME_SECONDS); !done(); --frames) {
        if (frames <= 0) return false;
        Stage::getInstance().tick(FRAME_SECONDS);
    }
    return true;
}

}  // namespace gallery
