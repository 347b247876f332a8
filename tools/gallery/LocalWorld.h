#pragma once

#include <chrono>
#include <functional>
#include <optional>
#include <string>

#include "base/Lifetime.h"
#include "base/Singleton.h"
#include "devserver/core/Server.h"

namespace gallery {

/// The role that a LocalWorld plays.
struct RoleChoice {
    /// The ready-made role, or else one that has just been created.
    bool veteran = true;
    std::optional<int> level{};
    // Of a new role.
    int category = 1;
    int sex = 1;
    /// Edits the role on the server before the client gets it.
    std::function<void(devserver::Server&, devserver::Player&)> prepare{};
};

/// A preparation that plays a named rule of the local server's scripts for the role before it enters, as when the
/// server has something waiting for it: `enterWorld({.prepare = playing("loginGiftOffered")})`.
std::function<void(devserver::Server&, devserver::Player&)> playing(std::string rule);

/// Where a player's wait for what an opening by steps opens begins: the moment of its last tap, or where it taps
/// nothing, of the last message pushed as the server would send it. What the steps did before (another panel opened,
/// its answers waited for) is setup, not the wait. And where the steps' part of it ends: the end of the first frame
/// after that moment in which what the opening opens stands on the screen, for steps that run on once it does (the
/// escort's seconds on the road) are the player looking at it. A benchmark clears them before an opening, watches
/// its frames, and times the steps from `waitStart` to `firstShown`.
class StepMarks : public Singleton<StepMarks> {
public:
    struct Mark {
        std::chrono::steady_clock::time_point at;
        /// The stage's frame count then.
        long frame = 0;
        /// The main thread's processor time then, in seconds.
        double processor = 0;
    };
    /// The last tap, or the opening that steps marked as one (`LocalWorld::markOpening`).
    std::optional<Mark> lastTap;
    std::optional<Mark> lastPush;
    /// The end of the first frame after the wait's start at whose end the view stood shown (`noteFrame`).
    std::optional<Mark> firstShown;

    std::optional<Mark> waitStart() const { return lastTap ? lastTap : lastPush; }
    void clear() { lastTap = lastPush = firstShown = std::nullopt; }
    /// Called at the end of each frame, with what tells whether the view then stands shown, asked only until the wait
    /// has ended: the first such frame after the wait's start is kept. One before a later tap is no end of the wait
    /// from that tap.
    void noteFrame(const std::function<bool()>& shown);
    /// Notes the end of each frame with what `shown` says then, for as long as the result is kept.
    Subscription watchFrames(std::function<bool()> shown);
    static Mark now();
};

/// The local server beside the client in one process, joined by the real socket: for the gallery, tests and
/// benchmarks. The server works at the start of each of the client's frames, so a request is answered in the next one.
/// The clock must be manual and the client booted.
class LocalWorld : public Owner {
public:
    static constexpr int SERVER_DAY = 10;
    /// The server's time of day when the world starts: 09:00, which no window of the activity table covers (the
    /// nearest end at 08:25, the nearest start at 10:00), so that no activity starts and prompts the role over what a
    /// test or a picture looks at. The client's manual clock stands at noon, where its own tests want it; the day is
    /// the same, so the world starts on a Wednesday, on `SERVER_DAY`, fifteen hours before the day turns. A test of an
    /// activity moves the clock into its window (`time 20:05`).
    static constexpr int START_SECOND_OF_DAY = 9 * 3600;

    explicit LocalWorld(const devserver::ServerOptions& options = {.openingDay = SERVER_DAY});

    /// Logs in and runs until the role stands in the world. Throws when it does not get there.
    void enter(const RoleChoice& role = {});

    devserver::Server& server() { return server_; }
    template <class Domain>
    Domain& domain() {
        return server_.domain<Domain>();
    }
    /// The own role as the server keeps it. Throws before `enter`.
    devserver::Player& player() const;

    // Each of these returns once the client has had time to answer.

    /// Has the server send a message.
    void push(const devserver::Message& message);
    /// The same from Protocol Buffers text: push<m_bag_toc>("goods { id: 7 }").
    template <class Reply>
    void push(const std::string& fields = "") {
        Reply reply;
        parseInto(reply, fields);
        push(reply);
    }
    /// Follows the script rules of that name.
    void play(const std::string& rule);
    /// Puts the role on the shared copy of a map, whatever the map demands.
    void goTo(int64_t mapId);
    /// Touches the node with this text or layout name. Throws when no finger can reach one.
    static void tap(std::string_view textOrName, int which = 1);
    /// Marks the moment from which a player waits, in steps that open their view by a call after waits that set the
    /// world up rather than by a tap: it counts as their last tap (`StepMarks`).
    static void markOpening();
    /// Runs the world until `done` holds, as a tap waits for its button: where pictures are decoded in the background
    /// the world's clock stands while a thread decodes, as a panel waiting for them stands off the screen. False after
    /// 120 frames of the world or ten seconds.
    static bool waitFor(const std::function<bool()>& done);
    /// Waits (`waitFor`) until the panel of that name is on the screen, shown with its pictures: what a player sees
    /// before tapping in it. Throws when it does not come.
    static void waitUntilShown(std::string_view panel);

    /// Runs frames of a fortieth of a second.
    static void advance(double seconds);
    /// Runs frames of a twentieth of a second, as slow as the client still counts as smooth: for a wait whose frames
    /// are not looked at, only where it ends. Where nothing draws and nothing is on its way between the client and the
    /// server, and nothing can fight the role, it runs up to ten of them as one frame, which the client's frame-rate
    /// watch counts as the ten: timers fire by their deadlines and actions end where they would, a message that
    /// comes meanwhile is taken at its end, and the frame after it is a twentieth again.
    void pass(double seconds);
    /// Runs a few frames: enough for several requests to follow on each other's replies.
    static void settle();
    /// Runs frames until `done` holds; false when `seconds` of game time pass first.
    static bool advanceUntil(const std::function<bool()>& done, double seconds = 30);

private:
    /// Whether the role stands where a monster or another role may fight it: there a fight's course would follow the
    /// frames.
    bool isFought();
    static void parseInto(devserver::Message& message, const std::string& fields);
    devserver::Player& makeRole(const RoleChoice& role);
    void serveEachFrame();

    devserver::Server server_;
    devserver::Player* player_ = nullptr;
};

}  // namespace gallery
