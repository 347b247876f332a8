/*
 * Keeps the tests of a process apart and holds the `main` that runs them. A listener calls
 * `restartProcess` before each test and `removeSandbox` after it, and both destroy the singletons.
 * The failure watch is one of these, so each restart makes it anew; it hands reported failures to
 * the innermost `ExpectedFailures`, or fails the test when there is none.
 */
#include "support/Sandbox.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include "base/Clock.h"
#include "base/Log.h"
#include "base/Random.h"
#include "base/Text.h"
#include "platform/LaunchOptions.h"

namespace {

ExpectedFailures* collector = nullptr;

// The process id in the name keeps apart the folders of test processes that run at once.
std::filesystem::path sandboxRoot() {
    static const auto root = std::filesystem::temp_directory_path() / fmt::format("embersong-test-{}", ::getpid());
    return root;
}

struct FailureWatch : Singleton<FailureWatch>, Owner {
    FailureWatch() {
        Failures::getInstance().reported.connect(*this, [](const Failure& failure) {
            if (collector) {
                collector->collected.push_back(failure);
            } else {
                ADD_FAILURE() << failure.text;
            }
        });
    }
};

class Sandbox : public testing::EmptyTestEventListener {
    void OnTestStart(const testing::TestInfo&) override { restartProcess(); }
    void OnTestEnd(const testing::TestInfo&) override { removeSandbox(); }
};

}  // namespace

std::filesystem::path scratchFolder() {
    auto folder = sandboxRoot() / "scratch";
    std::filesystem::create_directories(folder);
    return folder;
}

void restartProcess() {
    // Comes first, as it would otherwise take the options and the failure watch set up below with
    // it.
    Singletons::destroyAll();
    LaunchOptions::getInstance().dataFolder = sandboxRoot() / "user";
    LaunchOptions::getInstance().mute = true;
    if (!std::getenv("EMBERSONG_TEST_LOG")) {
        Log::redirect([](std::string_view) {});
    } else {
        Log::open();
    }
    Clock::setManual(TEST_START_TIME);
    Random::seed(1);
    FailureWatch::getInstance();
}

void removeSandbox() {
    Singletons::destroyAll();
    std::filesystem::remove_all(sandboxRoot());
}

// These nest: B made while A lives keeps A in `outer_` and collects alone until it ends, then A
// collects again. They must therefore end in the reverse order of their making.
ExpectedFailures::ExpectedFailures() : outer_(std::exchange(collector, this)) {}

ExpectedFailures::~ExpectedFailures() {
    collector = outer_;
}

bool ExpectedFailures::mention(std::string_view piece) const {
    return std::ranges::any_of(collected, [&](const Failure& failure) { return text::contains(failure.text, piece); });
}

int main(int argc, char** argv) {
    // No display, no sound device, no proxy and the same time zone on every machine.
    ::setenv("SDL_VIDEODRIVER", "dummy", 1);
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    ::setenv("no_proxy", "*", 1);
    ::setenv("TZ", "CST-8", 1);
    ::tzset();
    // Evaluates the parameters of parameterised tests, which may already boot a client, so the
    // environment has to be set before.
    testing::InitGoogleTest(&argc, argv);
    testing::UnitTest::GetInstance()->listeners().Append(new Sandbox);
    return RUN_ALL_TESTS();
}
