#pragma once

#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "platform/net/GameSocket.h"

/// Stands in for the game socket: keeps what the client writes, and plays the server's side at the next poll.
class FakeSocket : public GameSocket {
public:
    void connect(const std::string& address, int port) override {
        news_.clear();
        connects.push_back(address + ":" + std::to_string(port));
    }
    void close() override { news_.clear(); }
    void write(std::string_view bytes) override { writes.emplace_back(bytes); }

    void poll() override {
        while (!news_.empty()) {
            const auto next = std::move(news_.front());
            news_.pop_front();
            next();
        }
    }

    void accept() {
        news_.push_back([this] { onConnected(); });
    }
    void drop() {
        news_.push_back([this] { onClosed(); });
    }
    void push(std::string bytes) {
        news_.push_back([this, bytes = std::move(bytes)] { onData(bytes); });
    }

    /// "address:port" of every attempt.
    std::vector<std::string> connects;
    std::vector<std::string> writes;

private:
    std::deque<std::function<void()>> news_;
};
