/*
 * Runs the frame reader on split streams, then the game's connection and its web requests against
 * servers that the tests open on the loopback address. The servers of the web tests listen on a
 * thread of their own, while the test's thread waits through drainUntil for the callbacks. These
 * write plain locals and members without a lock, so they must run on the thread that drains.
 */
#include <fmt/format.h>
#include <gtest/gtest.h>
#include <httplib.h>
#include <openssl/evp.h>
#include <openssl/x509.h>
#include <asio/ip/tcp.hpp>
#include <asio/write.hpp>

#include "base/Bytes.h"
#include "base/Inbox.h"
#include "platform/Files.h"
#include "platform/MessageDispatcher.h"
#include "platform/net/Http.h"
#include "support/Sandbox.h"
#include "support/Waiting.h"

namespace {

using asio::ip::tcp;

// An ordinary frame, one with the largest 16-bit number and no body, and one whose body of 300
// bytes is longer than one byte can count.
const std::vector<Frame> FRAMES = {{1, 2, "hello"}, {65535, 0, ""}, {3, 4, std::string(300, 'x')}};

std::string encodedFrames() {
    std::string stream;
    for (const Frame& frame : FRAMES) stream += frame.encode();
    return stream;
}

TEST(FrameReader, FramesSplitAtAnyByteArriveWhole) {
    const std::string stream = encodedFrames();
    // The cuts at 0 and at the stream's size feed an empty piece first or last, which must change
    // nothing.
    for (size_t cut = 0; cut <= stream.size(); ++cut) {
        FrameReader reader;
        std::vector<Frame> frames;
        for (const std::string& piece : {stream.substr(0, cut), stream.substr(cut)}) {
            reader.feed(piece);
            // NOLINTNEXTLINE(bugprone-unchecked-optional-access): the loop's condition tests each frame
            while (const auto frame = reader.next()) frames.push_back(*frame);
        }
        ASSERT_EQ(frames, FRAMES) << "cut at " << cut;
    }
}

class GameConnection : public testing::Test {
protected:
    void SetUp() override {
        native.handlers.netState = [this](int state) { states.push_back(state); };
        native.handlers.message = [this](const Frame& frame) { frames.push_back(frame); };
    }

    // The old states go first, or the wait would end at once on those of the connection before.
    // The system completes a connection to a listening port by itself, so the client can report it
    // before accept() takes it.
    tcp::socket connect() {
        states.clear();
        native.startNetWork("127.0.0.1", acceptor.local_endpoint().port());
        EXPECT_TRUE(drainUntil([&] { return !states.empty(); }));
        return acceptor.accept();
    }

    asio::io_context context;
    // Port 0 lets the system choose a free one; connect() asks the acceptor which it was.
    tcp::acceptor acceptor{context, {asio::ip::address_v4::loopback(), 0}};
    MessageDispatcher& native = MessageDispatcher::getInstance();
    std::vector<int> states;
    std::vector<Frame> frames;
};

TEST_F(GameConnection, CarriesBytesBothWaysAndReportsTheDrop) {
    tcp::socket server = connect();
    native.sendMessageToServer("ping");
    std::string received(4, '\0');
    server.read_some(asio::buffer(received));
    EXPECT_EQ(received, "ping");

    asio::write(server, asio::buffer(encodedFrames()));
    server.close();
    // State 0 reports the connection and 1 its end. The frames are compared right after the 1, so
    // those sent before the close must be delivered before it is reported.
    ASSERT_TRUE(drainUntil([&] { return states.size() == 2; }));
    EXPECT_EQ(frames, FRAMES);
    EXPECT_EQ(states, (std::vector{0, 1}));
}

TEST_F(GameConnection, AnImpossibleLengthClosesIt) {
    // Two lengths over the maximum, and 5, which is refused for being too small.
    for (const uint32_t length : {0xFFFFFFFFu, 5u, FrameReader::MAX_FRAME_LENGTH + 1}) {
        tcp::socket server = connect();
        // Good frames follow the bad length, and none may come out: without a length to trust, the
        // reader cannot tell where the next frame starts.
        asio::write(server, asio::buffer(ByteWriter().u32(length).bytes() + encodedFrames()));
        ASSERT_TRUE(drainUntil([&] { return states.size() == 2; })) << length;
        EXPECT_TRUE(frames.empty());
    }
}

TEST_F(GameConnection, ARefusedConnectionIsReported) {
    // Read before the close, since a closed acceptor has no endpoint to ask.
    const int port = acceptor.local_endpoint().port();
    acceptor.close();
    native.startNetWork("127.0.0.1", port);
    ASSERT_TRUE(drainUntil([&] { return !states.empty(); }));
    EXPECT_EQ(states, std::vector{1});
}

/// A byte every tenth of a second, for longer in all than the two seconds that a transfer may stall.
constexpr int TRICKLED_BYTES = 30;

class Web : public testing::Test {
protected:
    void SetUp() override {
        server.Get("/file", [](const auto&, httplib::Response& response) {
            response.set_header("X-Version", "1.2");
            response.set_content("0123456789", "text/plain");
        });
        server.Get("/away",
                   [](const auto&, httplib::Response& response) { response.set_redirect("file:///etc/passwd"); });
        // Silent for a second longer than the two that the test's request allows.
        server.Get("/silent", [](const auto&, httplib::Response& response) {
            std::this_thread::sleep_for(std::chrono::seconds(3));
            response.set_content("late", "text/plain");
        });
        server.Get("/trickle", [](const auto&, httplib::Response& response) {
            response.set_chunked_content_provider("text/plain", [sent = 0](size_t, httplib::DataSink& sink) mutable {
                std::this_thread::sleep_for(std::chrono::milliseconds(100));
                // Thirty pieces a tenth of a second apart take about three seconds; the call after
                // them ends the body.
                if (sent++ < TRICKLED_BYTES) return sink.write("x", 1);
                sink.done();
                return true;
            });
        });
        // One answer per connection, so that no idle connection keeps a server thread waiting when
        // the test stops the server.
        server.set_keep_alive_max_count(1);
        // Bound before the thread starts, so the port is known and the address complete.
        base = fmt::format("http://127.0.0.1:{}", server.bind_to_any_port("127.0.0.1"));
        thread = std::thread([this] { server.listen_after_bind(); });
        drainUntil([this] { return server.is_running(); });
    }
    void TearDown() override {
        // The thread's listening call returns only once the server is stopped, so stopping comes
        // before the join.
        server.stop();
        thread.join();
    }

    // Turns the callback into a return value. The owner is declared after the answer and so goes
    // first, ending a request that outlasted the wait before its callback could write to a dead
    // local. With no answer, value() throws and the test fails.
    HttpResponse fetch(HttpRequest request) {
        std::optional<HttpResponse> answer;
        Owner owner;
        Http::get(owner, std::move(request), [&](const HttpResponse& response) { answer = response; });
        drainUntil([&] { return answer.has_value(); });
        return answer.value();
    }

    httplib::Server server;
    std::thread thread;
    std::string base;
};

TEST_F(Web, GivesBodyOrHeaders) {
    EXPECT_EQ(fetch({.url = base + "/file"}).body, "0123456789");
    const HttpResponse head = fetch({.url = base + "/file", .headersOnly = true});
    EXPECT_TRUE(head.ok());
    EXPECT_EQ(head.contentLength, 10);
    // The server wrote X-Version: names of headers are found whatever their case.
    EXPECT_EQ(head.header("x-version"), "1.2");
}

TEST_F(Web, ResumesADownloadAndKeepsErrorPagesOutOfIt) {
    const auto path = scratchFolder() / "package.zip";
    files::write(path, "0123");
    // The error page's text must not be appended to the part already on disk.
    EXPECT_EQ(fetch({.url = base + "/missing", .saveTo = path, .resumeFrom = 4}).status, 404);
    EXPECT_EQ(files::read(path), "0123");
    // From offset 4 the server sends "456789", which completes the "0123" on disk; a download from
    // the start would leave "01230123456789".
    EXPECT_TRUE(fetch({.url = base + "/file", .saveTo = path, .resumeFrom = 4}).ok());
    EXPECT_EQ(files::read(path), "0123456789");
}

TEST_F(Web, FollowsOnlyWebAddresses) {
    // The second address is a web address itself, but redirects to a file: the rule holds for each
    // step, not just the first.
    for (const std::string& url : {std::string("file:///etc/passwd"), base + "/away"}) {
        EXPECT_EQ(fetch({.url = url}).error, HttpResponse::Error::BadAddress) << url;
    }
}

TEST_F(Web, GivesUpOnASilentServerButNotOnASlowOne) {
    std::optional<HttpResponse> silent, slow;
    Owner owner;
    // The timeout counts silence, not the whole transfer: both answers take about three seconds,
    // but the slow one never pauses for two. Started together, they share one wait.
    Http::get(owner, {.url = base + "/silent", .timeoutSeconds = 2},
              [&](const HttpResponse& answer) { silent = answer; });
    Http::get(owner, {.url = base + "/trickle", .timeoutSeconds = 2},
              [&](const HttpResponse& answer) { slow = answer; });
    ASSERT_TRUE(drainUntil([&] { return silent && slow; }));
    EXPECT_EQ(silent->error, HttpResponse::Error::Network);
    EXPECT_EQ(slow->body, std::string(TRICKLED_BYTES, 'x'));
}

TEST(WebCertificates, AServerThatVouchesForItselfIsRefused) {
    EVP_PKEY* key = EVP_EC_gen("P-256");
    X509* certificate = X509_new();
    ASN1_INTEGER_set(X509_get_serialNumber(certificate), 1);
    X509_gmtime_adj(X509_getm_notBefore(certificate), 0);
    X509_gmtime_adj(X509_getm_notAfter(certificate), 3600);
    X509_set_pubkey(certificate, key);
    X509_NAME* name = X509_get_subject_name(certificate);
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>("127.0.0.1"), -1, -1,
                               0);
    X509_set_issuer_name(certificate, name);
    // Signed last, as the signature covers the fields set above, and with the certificate's own
    // key: it names itself as its issuer.
    X509_sign(certificate, key, EVP_sha256());

    httplib::SSLServer server(certificate, key);
    // The server's TLS context holds references of its own, so these can be released here.
    X509_free(certificate);
    EVP_PKEY_free(key);
    ASSERT_TRUE(server.is_valid());
    server.Get("/notice",
               [](const auto&, httplib::Response& response) { response.set_content("forged", "text/plain"); });
    const int port = server.bind_to_any_port("127.0.0.1");
    std::thread thread([&] { server.listen_after_bind(); });
    drainUntil([&] { return server.is_running(); });

    std::optional<HttpResponse> answer;
    Owner owner;
    Http::get(owner, {.url = fmt::format("https://127.0.0.1:{}/notice", port)},
              [&](const HttpResponse& response) { answer = response; });
    drainUntil([&] { return answer.has_value(); });
    server.stop();
    thread.join();
    // Checked only after the join: a failed assertion returns from the test, and destroying a
    // thread not yet joined would end the process.
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->error, HttpResponse::Error::Network);
    EXPECT_EQ(answer->body, "");
}

TEST_F(Web, AReportToASilentServerHoldsUpNoFrame) {
    using Clock = std::chrono::steady_clock;
    const auto start = Clock::now();
    Http::notify(base + "/silent");
    for (int frames = 0; frames < 20; ++frames) {
        Inbox::drain();
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    // Twenty rounds of 10 ms take about 0.2 seconds, while the server stays silent for three: a
    // drain that waited for it would pass the bound. The report is then still pending.
    EXPECT_LT(Clock::now() - start, std::chrono::seconds(1));
    EXPECT_EQ(Http::pending(), 1u);
}

TEST_F(Web, ARequestEndsWithItsOwner) {
    // The temporary owner is gone at the end of this statement, before anything is drained, so the
    // callback must never run and the request must still leave the pending count.
    Http::get(Owner(), {.url = base + "/file"}, [](const HttpResponse&) { ADD_FAILURE(); });
    EXPECT_TRUE(drainUntil([] { return Http::pending() == 0; }));
}

}  // namespace
