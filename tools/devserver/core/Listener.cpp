#include "devserver/core/Listener.h"

#include <poll.h>

#include <asio/io_context.hpp>
#include <asio/ip/tcp.hpp>

#include "devserver/core/Server.h"
#include "platform/net/ContextForks.h"

namespace devserver {

using asio::ip::tcp;

/// A client that lets more than this pile up has stopped reading.
constexpr size_t MAX_OUTBOX_BYTES = 32 * 1024 * 1024;
/// Read from one connection in one poll.
constexpr size_t READ_BUDGET_BYTES = 64 * 1024;

struct Listener::State {
    struct Connection {
        tcp::socket socket;
        Handle<Session> session;
    };

    asio::io_context context;
    tcp::acceptor acceptor{context};
    std::vector<Connection> connections;
    std::array<char, 16 * 1024> chunk;
    Owner forks;
};

Listener::Listener(Server& server, int port) : server_(server), state_(std::make_unique<State>()) {
    state_->acceptor = tcp::acceptor(state_->context, {asio::ip::address_v4::loopback(), static_cast<uint16_t>(port)});
    state_->acceptor.non_blocking(true);
    watchForks(state_->forks, state_->context);
}

Listener::~Listener() = default;

int Listener::port() const {
    return state_->acceptor.local_endpoint().port();
}

namespace {

/// Whether a connection waits to be accepted. An accept that finds none still makes and frees a socket in the kernel,
/// which costs more than the rest of a quiet poll; asking first does not.
bool hasWaiting(tcp::acceptor& acceptor) {
    pollfd waiting{.fd = acceptor.native_handle(), .events = POLLIN, .revents = 0};
    return ::poll(&waiting, 1, 0) != 0;
}

}  // namespace

void Listener::receive() {
    asio::error_code error;
    for (tcp::socket socket(state_->context);
         hasWaiting(state_->acceptor) && (state_->acceptor.accept(socket, error), !error);) {
        socket.non_blocking(true, error);
        socket.set_option(tcp::no_delay(true), error);
        state_->connections.push_back({std::move(socket), server_.openSession()});
    }
    for (auto& [socket, session] : state_->connections) {
        for (size_t budget = READ_BUDGET_BYTES; session && session->wantsBytes() && budget > 0;) {
            const size_t size = socket.read_some(asio::buffer(state_->chunk), error);
            if (error && error != asio::error::would_block) session->close();
            if (error) break;
            session->feed({state_->chunk.data(), size});
            budget -= std::min(budget, size);
        }
    }
}

void Listener::send() {
    for (auto& [socket, session] : state_->connections) {
        if (!session || session->outbox.empty()) continue;
        asio::error_code error;
        session->outbox.erase(0, socket.write_some(asio::buffer(session->outbox), error));
        if (session->outbox.size() > MAX_OUTBOX_BYTES) session->close();
    }
    std::erase_if(state_->connections, [](const auto& each) { return !each.session || each.session->isClosing(); });
}

}  // namespace devserver
