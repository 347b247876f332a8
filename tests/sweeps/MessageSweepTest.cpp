#include <google/protobuf/message.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <set>

#include "base/Text.h"
#include "config/messages/MessageCatalog.h"
#include "engine/Stage.h"
#include "platform/net/Frame.h"
#include "proto/system.pb.h"
#include "runtime/net/NetManager.h"
#include "runtime/net/ProtoManager.h"
#include "runtime/screen/LayerManager.h"
#include "runtime/screen/PanelManager.h"
#include "runtime/state/GameGlobal.h"
#include "support/Environment.h"
#include "support/FakeSocket.h"
#include "support/MessageFuzzer.h"
#include "support/WorldTest.h"
#include "ui/windows/AlertView.h"

#if __has_feature(address_sanitizer)
#include <sanitizer/common_interface_defs.h>
#endif

namespace {

using Style = MessageFuzzer::Style;

constexpr Style SINGLE_STYLES[] = {Style::Ones, Style::Lowest, Style::Highest, Style::BrokenText};
constexpr int MIXED_ROUNDS = 6;
/// The absurd bodies of one kind in one pass: each single style, a cut and a corrupted body, and the mixed rounds.
constexpr int64_t ABSURD_BODIES = std::size(SINGLE_STYLES) + 2 + MIXED_ROUNDS;
constexpr int64_t PASS_SEED_STEP = int64_t{1} << 32;
/// A count or level of -1 or the largest `int`, a time or sum far below zero, the lowest `int`.
constexpr int64_t ONE_EXTREMES[] = {-1, INT32_MAX, INT32_MIN, -9'000'000'000'000'000'000};
constexpr int KNOWN_ERROR = 1;
constexpr int UNKNOWN_ERROR = 987654;

/// While one lives, a crash names the message kind that was being handled, and a hang becomes a crash.
class Watchdog {
public:
    explicit Watchdog(const std::string& kind) {
        std::snprintf(note_, sizeof note_, "\nThe message sweep died or hung at %s\n", kind.c_str());
        for (const int signal : FATAL_SIGNALS) std::signal(signal, die);
#if __has_feature(address_sanitizer)
        __sanitizer_set_death_callback(printNote);
#endif
        ::alarm(HANG_SECONDS);
    }

    ~Watchdog() {
        ::alarm(0);
        note_[0] = 0;
        for (const int signal : FATAL_SIGNALS) std::signal(signal, SIG_DFL);
    }

private:
    static constexpr unsigned HANG_SECONDS = 120;
#if __has_feature(address_sanitizer)
    static constexpr int FATAL_SIGNALS[] = {SIGALRM, SIGABRT};  // the sanitizer tells more about the others
#else
    static constexpr int FATAL_SIGNALS[] = {SIGALRM, SIGABRT, SIGSEGV, SIGFPE};
#endif

    static void printNote() {
        [[maybe_unused]] const auto written = ::write(STDERR_FILENO, note_, std::strlen(note_));
    }

    static void die(int signal) {
        printNote();
        std::signal(signal, SIG_DFL);
        std::raise(signal);
    }

    static inline char note_[160];
};

/// Gives every reply kind that has a handler to a client in the world. New kinds and panels join by themselves.
class MessageSweep : public WorldTest {
protected:
    void SetUp() override {
        enterWorld();
        leaveServer();
        known_ = MessageFuzzer::KnownIds::fromTables();
    }

    static std::vector<const MessageKind*> sweptKinds() {
        const std::string wanted = environment("SWEEP_ONLY", "");
        std::vector<const MessageKind*> kinds;
        for (const MessageKind& kind : MessageCatalog::all()) {
            if (kind.direction != MessageKind::Direction::Reply || !kind.name.starts_with(wanted)) continue;
            if (ProtoManager::hasListener(*kind.prototype)) kinds.push_back(&kind);
        }
        return kinds;
    }

    void forEachKind(const std::function<void(const MessageKind&)>& feed) {
        for (const MessageKind* each : sweptKinds()) {
            const MessageKind& kind = *each;
            SCOPED_TRACE(kind.name);
            const Watchdog watchdog(kind.name);
            const size_t open = panels().size();
            feed(kind);
            skip(1);  // count-downs now work on what the messages left behind
            socket().writes.clear();
            // A reply that takes the role to another map closes the panels (entering the cross-server map does), and
            // the kinds after it are to meet them open as well.
            if (panels().size() * 2 < open) openEveryPanel();
        }
    }

    /// Some replies rightly close the connection or pause handling, which would spare all that follow.
    void resume() {
        if (!NetManager::isNetAvailbale()) connect();
        gameGlobal().alreadyEnterGame = true;
        ProtoManager::enableHandler();
    }

    void deliverBody(const MessageKind& kind, std::string body) {
        ++delivered_;
        resume();
        deliverBytes(Frame{kind.moid, kind.miid, std::move(body)}.encode());
        frame();
    }

    void feedOrdinary(const MessageKind& kind) {
        deliverBody(kind, "");
        for (const int code : {KNOWN_ERROR, UNKNOWN_ERROR}) {
            const std::unique_ptr<Message> reply(kind.prototype->New());
            if (MessageFuzzer::refuse(*reply, code)) deliverBody(kind, reply->SerializeAsString());
        }
    }

    void feedAbsurd(const MessageKind& kind, std::uint64_t seed) {
        MessageFuzzer fuzzer(seed + kind.key(), known_);
        const auto body = [&](Style style) {
            const std::unique_ptr<Message> reply(kind.prototype->New());
            fuzzer.fill(*reply, style);
            return reply->SerializeAsString();
        };
        for (const Style style : SINGLE_STYLES) deliverBody(kind, body(style));
        deliverBody(kind, fuzzer.cut(body(Style::Mixed)));
        deliverBody(kind, fuzzer.corrupt(body(Style::Mixed)));
        for (int round = 0; round < MIXED_ROUNDS; ++round) deliverBody(kind, body(Style::Mixed));
    }

    /// The bodies of one kind with each number of the reply in turn at each extreme, the others 1 or a known id: past
    /// the checks that a body of extremes fails at once, to the loops, counts and sums behind them.
    std::vector<std::string> oneExtremeAtATime(const MessageKind& kind) const {
        MessageFuzzer fuzzer(kind.key(), known_);
        std::vector<std::string> bodies;
        for (int index = 0;; ++index) {
            for (const int64_t extreme : ONE_EXTREMES) {
                fuzzer.aimAt(index, extreme);
                const std::unique_ptr<Message> reply(kind.prototype->New());
                fuzzer.fill(*reply, Style::OneExtreme);
                if (fuzzer.numbersFilled() <= index) return bodies;
                if (extreme < INT32_MIN && fuzzer.aimedAtNarrow()) continue;  // the same as INT32_MIN there
                bodies.push_back(reply->SerializeAsString());
            }
        }
    }

    /// The boxes that a pass's messages asked about stay open, as they would for a player who never answers, and
    /// every frame after them would walk them: each pass starts from a screen with no panel or box.
    static void clearScreen() {
        PanelManager::clearView();
        for (Node* child : LayerManager::alertLayer().getChildren()) {
            if (dynamic_cast<AlertView*>(child)) child->removeFromParent();
        }
        frame();
    }

    /// Nodes on the screen: what every frame walks.
    static int nodeCount() {
        int nodes = 0;
        Stage::getInstance().getRoot().forEachNode([&nodes](Node&) { ++nodes; });
        return nodes;
    }

    void expectStillWorking() {
        resume();
        deliver<moxproto::m_system_heartbeat_toc>(fmt::format("server_time: {}", TEST_START_TIME));
        advance(2);
        EXPECT_NEAR(gameGlobal().serverTime, TEST_START_TIME + 2, 2);
    }

    int64_t delivered_ = 0;
    MessageFuzzer::KnownIds known_;
};

TEST_F(MessageSweep, EmptyAndRefusedRepliesCauseNoFailure) {
    forEachKind([this](const MessageKind& kind) { feedOrdinary(kind); });
    openEveryPanel();
    forEachKind([this](const MessageKind& kind) { feedOrdinary(kind); });
}

/// The sweep of one extreme number at a time is long, so it comes in parts that run side by side, each taking every
/// so many kinds: EXTREME_PARTS of them, or SWEEP_SHARDS where that is set.
class OneExtremeSweep : public MessageSweep, public testing::WithParamInterface<int64_t> {
public:
    static constexpr int64_t EXTREME_PARTS = 6;
    static int64_t parts() { return std::max<int64_t>(environment("SWEEP_SHARDS", EXTREME_PARTS), 1); }
};

TEST_P(OneExtremeSweep, OneExtremeNumberAtATimeLeavesTheClientWorking) {
    const int64_t shards = parts();
    const int64_t shard = GetParam();
    ExpectedFailures tolerated;
    openEveryPanel();
    int64_t kinds = 0;
    const auto start = std::chrono::steady_clock::now();
    forEachKind([&](const MessageKind& kind) {
        if (++kinds % 100 == 0) {
            const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
            fmt::print("{} kinds, {} messages in {:.0f} s\n", kinds, delivered_, took.count());
            std::fflush(stdout);
        }
        if ((kinds - 1) % shards != shard) return;
        for (std::string& body : oneExtremeAtATime(kind)) deliverBody(kind, std::move(body));
    });
    fmt::print("{} messages delivered, {} nodes left, {} caught errors, of which:\n", delivered_, nodeCount(),
               tolerated.collected.size());
    std::set<std::string> caught;
    for (const Failure& failure : tolerated.collected) caught.insert(failure.text.substr(0, 200));
    for (const std::string& text : caught) fmt::print("  {}\n", text);
    expectStillWorking();
}

INSTANTIATE_TEST_SUITE_P(, OneExtremeSweep, testing::Range<int64_t>(0, OneExtremeSweep::parts()));

/// A long sweep runs in SWEEP_SHARDS processes side by side. Each takes every so many passes, so that together they
/// deliver the very messages that one process would.
class AbsurdMessageSweep : public MessageSweep, public testing::WithParamInterface<int64_t> {
public:
    static int64_t shards() { return std::max<int64_t>(environment("SWEEP_SHARDS", 1), 1); }

protected:
    int64_t passes() const { return std::max<int64_t>(ceilDiv(environment("SWEEP_MESSAGES", 1), perPass()), 1); }

private:
    static int64_t ceilDiv(int64_t a, int64_t b) { return (a + b - 1) / b; }
    int64_t perPass() const { return ABSURD_BODIES * static_cast<int64_t>(sweptKinds().size()); }
};

TEST_P(AbsurdMessageSweep, LeavesTheClientWorking) {
    const auto seed = environment("SWEEP_SEED", 1);
    fmt::print("SWEEP_SEED={}\n", seed);
    std::fflush(stdout);

    ExpectedFailures tolerated;
    for (int64_t pass = GetParam(); pass < passes(); pass += shards()) {
        const auto start = std::chrono::steady_clock::now();
        const int64_t before = delivered_;
        clearScreen();
        openEveryPanel();
        forEachKind([&](const MessageKind& kind) { feedAbsurd(kind, seed + pass * PASS_SEED_STEP); });
        tolerated.collected.clear();
        const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
        fmt::print("pass {}: {} messages in {:.0f} s, {} nodes left\n", pass, delivered_ - before, took.count(),
                   nodeCount());
        std::fflush(stdout);
    }
    fmt::print("{} messages delivered\n", delivered_);
    expectStillWorking();
}

INSTANTIATE_TEST_SUITE_P(, AbsurdMessageSweep, testing::Range<int64_t>(0, AbsurdMessageSweep::shards()));

}  // namespace
