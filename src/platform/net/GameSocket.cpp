/*
 * Runs one TCP connection over asio, driven by poll, from which its handlers run. connect begins
 * with close, then goes through the resolver, or straight to connectTo for a numeric address,
 * under one deadline for the whole attempt. Once connected, write queues bytes in unsent_ and
 * sends what the system takes; poll sends more of the rest and hands received bytes to onData.
 * Failures that poll or its handlers meet go to fail, which closes the connection and then calls
 * onClosed.
 */
#include "platform/net/GameSocket.h"

#include <netinet/tcp.h>
#include <asio/connect.hpp>
#include <asio/io_context.hpp>
#include <asio/ip/tcp.hpp>
#include <asio/steady_timer.hpp>

#include "base/Lifetime.h"
#include "base/Log.h"
#include "platform/net/ContextForks.h"

namespace {

using asio::ip::tcp;

constexpr auto CONNECT_TIMEOUT = std::chrono::seconds(10);
/// A host that vanishes closes nothing; left alone, the system would resend our heartbeats for a quarter of an hour.
constexpr unsigned UNACKNOWLEDGED_LIMIT_MS = 15'000;
constexpr size_t READ_CHUNK_BYTES = 64 * 1024;
/// A server that floods us must not keep one frame from ending.
constexpr int MAX_READS_PER_POLL = 8;
/// More than this unsent means that the server has stopped reading.
constexpr size_t MAX_UNSENT_BYTES = 8 * 1024 * 1024;

class TcpSocket : public GameSocket {
public:
    TcpSocket() { watchForks(forks_, context_); }

    void connect(const std::string& address, int port) override {
        close();
        deadline_.expires_after(CONNECT_TIMEOUT);
        deadline_.async_wait(attempt_.guard([this](const asio::error_code& error) {
            if (!error) fail(asio::error::timed_out);
        }));
        asio::error_code notNumeric;
        const auto numeric = asio::ip::make_address(address, notNumeric);
        if (!notNumeric) return connectTo(std::vector{tcp::endpoint(numeric, static_cast<uint16_t>(port))});
        resolver_.async_resolve(address, std::to_string(port),
                                attempt_.guard([this](const asio::error_code& error, const auto& found) {
                                    error ? fail(error) : connectTo({found.begin(), found.end()});
                                }));
    }

    void close() override {
        // Handlers guarded by the earlier life fall silent, so the cancellations below cannot
        // report the failure of a connection that was dropped on purpose.
        attempt_.restartLife();
        asio::error_code ignored;
        resolver_.cancel();
        deadline_.cancel();
        socket_.close(ignored);
        connected_ = false;
        unsent_.clear();
    }

    void write(std::string_view bytes) override {
        if (!connected_) return;
        unsent_ += bytes;
        flush();
    }

    void poll() override {
        // A context that ran out of work counts as stopped, and poll would return at once without
        // this.
        context_.restart();
        context_.poll();
        if (!connected_) return;
        flush();
        if (unsent_.size() > MAX_UNSENT_BYTES) return fail(asio::error::no_buffer_space);
        // onData may close the connection, so connected_ is tested before each read.
        for (int i = 0; i < MAX_READS_PER_POLL && connected_; ++i) {
            asio::error_code error;
            const size_t size = socket_.read_some(asio::buffer(chunk_), error);
            if (error == asio::error::would_block) return;
            if (error) return fail(error);
            onData({chunk_.data(), size});
        }
    }

private:
    void connectTo(const std::vector<tcp::endpoint>& endpoints) {
        auto done = attempt_.guard([this](asio::error_code error) {
            // poll reads with read_some, which would block the caller on an empty socket without
            // this.
            if (!error) socket_.non_blocking(true, error);
            if (error) return fail(error);
            socket_.set_option(tcp::no_delay(true), error);
            ::setsockopt(socket_.native_handle(), IPPROTO_TCP, TCP_USER_TIMEOUT, &UNACKNOWLEDGED_LIMIT_MS,
                         sizeof UNACKNOWLEDGED_LIMIT_MS);
            deadline_.cancel();
            connected_ = true;
            onConnected();
        });
        asio::async_connect(socket_, endpoints,
                            [done](const asio::error_code& error, const tcp::endpoint&) mutable { done(error); });
    }

    /// A failed write is left for the next read to discover, so that `onClosed` comes from `poll` alone.
    void flush() {
        asio::error_code error;
        // The system may take only part: of 1000 bytes with 400 taken, 600 stay for the next
        // flush. An error takes 0 and keeps them all.
        if (!unsent_.empty()) unsent_.erase(0, socket_.write_some(asio::buffer(unsent_), error));
    }

    void fail(const asio::error_code& error) {
        logWarning("game connection: {}", error.message());
        // Closing first lets onClosed call connect without having the new attempt closed behind
        // it.
        close();
        onClosed();
    }

    asio::io_context context_;
    tcp::resolver resolver_{context_};
    tcp::socket socket_{context_};
    asio::steady_timer deadline_{context_};
    Owner attempt_;
    bool connected_ = false;
    std::string unsent_;
    std::array<char, READ_CHUNK_BYTES> chunk_;
    // Declared last and so destroyed first, which ends the fork watch while context_ still exists.
    Owner forks_;
};

}  // namespace

std::unique_ptr<GameSocket> GameSocket::createTcp() {
    return std::make_unique<TcpSocket>();
}
