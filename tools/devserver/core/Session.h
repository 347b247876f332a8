#pragma once

#include <string>
#include <string_view>

#include "base/Lifetime.h"
#include "devserver/core/Player.h"
#include "platform/net/Frame.h"

namespace devserver {

/// One client's connection, apart from how its bytes travel.
class Session : public Owner {
public:
    void send(const Message& message);
    /// Ends the connection once what has been sent is on its way.
    void close() { closing_ = true; }
    bool isClosing() const { return closing_ || reader_.broken(); }

    /// Takes bytes from the client; the first 25 are its hello.
    void feed(std::string_view bytes);
    std::optional<Frame> nextFrame() { return closing_ ? std::nullopt : reader_.next(); }
    /// Until what waits to be served would be more than the largest frame and a little: the socket keeps the rest.
    bool wantsBytes() const { return !closing_ && reader_.pending() < MAX_PENDING_BYTES; }

    /// Bytes that wait to go to the client.
    std::string outbox;
    /// Empty until the client has authenticated.
    std::string account;
    /// Null until it has a role.
    Player* player = nullptr;

    static constexpr size_t HELLO_BYTES = 25;
    static constexpr size_t MAX_PENDING_BYTES = FrameReader::MAX_FRAME_LENGTH + 64 * 1024;

private:
    FrameReader reader_;
    size_t helloLeft_ = HELLO_BYTES;
    bool closing_ = false;
};

}  // namespace devserver
