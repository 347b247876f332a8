/*
 * Plays a second client over a real socket. What is sent before the connection stands gathers
 * behind the hello in `unsent_` and goes out with it in one write. Arriving bytes feed the frame
 * reader, from which `takeBodies` sorts whole messages by kind.
 */
#include "support/SocketPeer.h"

#include <utility>

namespace {

/// What a client says before its first message.
constexpr char HELLO[25] = {};

}  // namespace

SocketPeer::SocketPeer(int port) : unsent_(HELLO, sizeof HELLO) {
    socket_->onConnected = [this] {
        connected_ = true;
        socket_->write(std::exchange(unsent_, {}));
    };
    socket_->onClosed = [this] { connected_ = false; };
    socket_->onData = [this](std::string_view bytes) { reader_.feed(bytes); };
    socket_->connect("127.0.0.1", port);
}

SocketPeer::~SocketPeer() {
    socket_->close();
}

void SocketPeer::send(const google::protobuf::Message& request) {
    const std::string frame = MessageCatalog::frame(request);
    if (connected_)
        socket_->write(frame);
    else
        unsent_ += frame;
}

std::vector<std::string> SocketPeer::takeBodies(uint32_t key) {
    socket_->poll();
    // NOLINTNEXTLINE(bugprone-unchecked-optional-access): the loop's condition tests each frame
    while (auto frame = reader_.next()) bodies_[messageKey(frame->moid, frame->miid)].push_back(std::move(frame->body));
    // Empties the queue of this kind only; bodies of other kinds stay in the map until they are
    // asked for.
    return std::exchange(bodies_[key], {});
}
