#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

/// A byte stream to the game server. Nothing blocks, and the callbacks come only from inside `poll`.
class GameSocket {
public:
    /// The real thing; a test may put a stand-in in its place.
    static std::unique_ptr<GameSocket> createTcp();

    virtual ~GameSocket() = default;

    /// Drops any earlier connection without a word and opens a new one.
    virtual void connect(const std::string& address, int port) = 0;
    /// Ends the connection without calling `onClosed`.
    virtual void close() = 0;
    virtual void write(std::string_view bytes) = 0;
    virtual void poll() = 0;

    std::function<void()> onConnected;
    /// The connection could not be made, or was lost.
    std::function<void()> onClosed;
    std::function<void(std::string_view bytes)> onData;
};
