#include <google/protobuf/message.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <cstring>

#include "base/Text.h"
#include "config/messages/MessageCatalog.h"
#include "platform/net/Frame.h"
#include "proto/system.pb.h"
#include "runtime/events/Dispatcher.h"
#include "runtime/net/NetManager.h"
#include "runtime/net/ProtoManager.h"
#include "runtime/state/GameGlobal.h"
#include "support/Environment.h"
#include "support/FakeSocket.h"
#include "support/MessageFuzzer.h"
#include "support/WorldTest.h"

#if __has_feature(address_sanitizer)
#include <sanitizer/common_interface_defs.h>
#endif

namespace {

using Style = MessageFuzzer::Style;

constexpr int MIXED_ROUNDS = 6;
constexpr int64_t PASS_SEED_STEP = int64_t{1} << 32;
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
    }

    /// Whether a panel opens soundly without any data is the panel sweep's business.
    static void openAllPanels() {
        const ExpectedFailures ignored;
        for (const EventType event : allEvents()) {
            if (kindOf(event) == EventKind::Panel && event != EventType::CLOSE_MISSION_VIEW) openPanel(event);
        }
        advance(0.1);
    }

    void forEachKind(const std::function<void(const MessageKind&)>& feed) {
        const std::string wanted = environment("SWEEP_ONLY", "");
        for (const MessageKind& kind : MessageCatalog::all()) {
            if (kind.direction != MessageKind::Direction::Reply || !kind.name.starts_with(wanted)) continue;
            if (!ProtoManager::hasListener(*kind.prototype)) continue;
            SCOPED_TRACE(kind.name);
            const Watchdog watchdog(kind.name);
            feed(kind);
            skip(1);  // count-downs now work on what the messages left behind
            socket().writes.clear();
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
        MessageFuzzer fuzzer(seed + kind.key());
        const auto body = [&](Style style) {
            const std::unique_ptr<Message> reply(kind.prototype->New());
            fuzzer.fill(*reply, style);
            return reply->SerializeAsString();
        };
        for (const Style style : {Style::Ones, Style::Lowest, Style::Highest, Style::BrokenText}) {
            deliverBody(kind, body(style));
        }
        deliverBody(kind, fuzzer.cut(body(Style::Mixed)));
        deliverBody(kind, fuzzer.corrupt(body(Style::Mixed)));
        for (int round = 0; round < MIXED_ROUNDS; ++round) deliverBody(kind, body(Style::Mixed));
    }

    void expectStillWorking() {
        resume();
        deliver<moxproto::m_system_heartbeat_toc>(fmt::format("server_time: {}", TEST_START_TIME));
        advance(2);
        EXPECT_NEAR(gameGlobal().serverTime, TEST_START_TIME + 2, 2);
    }

    int64_t delivered_ = 0;
};

TEST_F(MessageSweep, EmptyAndRefusedRepliesCauseNoFailure) {
    forEachKind([this](const MessageKind& kind) { feedOrdinary(kind); });
    openAllPanels();
    forEachKind([this](const MessageKind& kind) { feedOrdinary(kind); });
}

TEST_F(MessageSweep, AbsurdRepliesLeaveTheClientWorking) {
    const auto seed = environment("SWEEP_SEED", 1);
    fmt::print("SWEEP_SEED={}\n", seed);
    std::fflush(stdout);

    ExpectedFailures tolerated;
    const int64_t wanted = environment("SWEEP_MESSAGES", 1);
    for (int64_t pass = 0; delivered_ < wanted; ++pass) {
        openAllPanels();
        forEachKind([&](const MessageKind& kind) { feedAbsurd(kind, seed + pass * PASS_SEED_STEP); });
        tolerated.collected.clear();
    }
    expectStillWorking();
}

}  // namespace
