/*
 * Runs the client's start against a development server living in the same test process, reached
 * through real HTTP. powerOn() restarts both sides over one scratch folder and hooks the client's
 * HTTP so that requests are logged in `fetched`. A test then publishes files or sets routes,
 * launches, and pumps runUntil() until a text or the login appears. powerOn() empties the log and
 * the login count but leaves `cutsOff` as the test set it.
 */
#pragma once

#include <fmt/format.h>

#include "base/Text.h"
#include "devserver/domains/Web.h"
#include "engine/Stage.h"
#include "platform/Files.h"
#include "platform/LaunchOptions.h"
#include "platform/storage/UserDefault.h"
#include "runtime/events/Dispatcher.h"
#include "runtime/state/Version.h"
#include "support/ClientTest.h"
#include "support/Waiting.h"

/// A phone that has not booted yet, and the local server's web side over real HTTP.
class StartupTest : public ClientTest {
protected:
    void SetUp() override { powerOn(); }
    void TearDown() override {
        // The client is torn down while the server still exists; the server goes last.
        ClientTest::TearDown();
        server_.reset();
    }

    /// Starts both programs afresh; what they have on disk stays.
    void powerOn(PlatformKind platform = PlatformKind::Android, std::string channel = "qudaoceshi") {
        // The old server is gone before the new one is built, so two of them do not work on the
        // scratch folder at once.
        server_.reset();
        restartProcess();
        server_.emplace(devserver::ServerOptions{.web = true, .dataFolder = scratchFolder()});
        // `argv` holds pointers into these strings, so `arguments` has to live until parse()
        // returns.
        const auto arguments = server_->clientOptions();
        std::vector<const char*> argv{"embersong"};
        for (const std::string& argument : arguments) argv.push_back(argument.c_str());
        options().parse(static_cast<int>(argv.size()), argv.data());
        // Set after parse(), so that the test's choice wins over what the arguments may have set.
        options().platform = platform;
        options().channel = std::move(channel);

        fetched.clear();
        Http::getInstance().intercept = [this](const HttpRequest& request) -> std::optional<HttpResponse> {
            // Logged before the cut is decided, so requests that fail count in `fetched` too.
            fetched.push_back(request);
            if (!cutsOff || !cutsOff(request)) return std::nullopt;
            return HttpResponse{.error = HttpResponse::Error::Network, .status = 0};
        };
        loginsOpened = 0;
        listenAny(this, {EventType::OPEN_CLOSE_LOGIN_VIEW}, [this] { ++loginsOpened; });
    }

    static LaunchOptions& options() { return LaunchOptions::getInstance(); }
    devserver::Web& web() { return server_->domain<devserver::Web>(); }
    static void publish(const std::string& name, const std::string& content = "") {
        files::write(scratchFolder() / "updates" / name, content);
    }
    static std::filesystem::path downloaded(const std::string& name) {
        return Files::getInstance().downloadFolder() / name;
    }
    static std::string resource(std::string_view name) { return Files::getInstance().read(name).value_or("absent"); }
    static const std::string& version() { return Version::getInstance().currentVersion; }

    bool runUntil(const std::function<bool()>& done) {
        return drainUntil([&] {
            // Server and client take turns here: without the poll, the client's requests would
            // wait for an answer while only the stage moves on.
            server_->poll();
            Stage::getInstance().tick(0.05f);
            return done();
        });
    }
    testing::AssertionResult comesToShow(std::string_view piece) {
        // The result of the wait is dropped on purpose, since shows() afterwards gives the verdict
        // together with its message.
        runUntil([&] { return static_cast<bool>(shows(piece)); });
        return shows(piece);
    }
    testing::AssertionResult reachesLogin() {
        if (runUntil([&] { return loginsOpened > 0; })) return testing::AssertionSuccess();
        return shows("the login");
    }
    static void tapAnywhere() { Stage::getInstance().tap({100, 400}); }

    /// The requests whose address holds `piece`.
    std::vector<HttpRequest> requestsFor(std::string_view piece) const {
        auto found = fetched;
        std::erase_if(found, [&](const HttpRequest& request) { return !text::contains(request.url, piece); });
        return found;
    }
    /// Each transfer into a file, as its path below the host and the byte at which it started.
    Texts downloads() {
        Texts lines;
        for (const HttpRequest& request : fetched) {
            if (request.saveTo.empty()) continue;
            // Cutting by the origin's length takes for granted that the address begins with the
            // local server's origin. A resumed transfer reads like
            // "/hotupdate/1700/1648/update.zip 40".
            lines.push_back(fmt::format("{} {}", request.url.substr(web().origin().size()), request.resumeFrom));
        }
        return lines;
    }

    std::vector<HttpRequest> fetched;
    /// Fails the requests that it picks.
    std::function<bool(const HttpRequest&)> cutsOff;
    int loginsOpened = 0;

private:
    std::optional<devserver::Server> server_;
};
