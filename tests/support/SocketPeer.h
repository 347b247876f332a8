#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "config/messages/MessageCatalog.h"
#include "platform/net/Frame.h"
#include "platform/net/GameSocket.h"

namespace google::protobuf {
class Message;
}

/// A second client that reaches the local server by the real socket, as another player's game would, but speaks
/// only messages: the test plays that player.
class SocketPeer {
public:
    /// Connects on loopback, which takes a few of the world's frames; the hello and requests wait for it.
    explicit SocketPeer(int port);
    ~SocketPeer();

    void send(const google::protobuf::Message& request);
    /// Moves bytes both ways.
    void poll() { socket_->poll(); }

    /// The replies of that kind which have arrived since it was last asked for, oldest first.
    template <class Reply>
    std::vector<Reply> take() {
        std::vector<Reply> replies;
        for (const std::string& body : takeBodies(MessageCatalog::of(Reply::default_instance()).key()))
            replies.emplace_back().ParseFromString(body);
        return replies;
    }

    bool isConnected() const { return connected_; }

private:
    std::vector<std::string> takeBodies(uint32_t key);

    std::unique_ptr<GameSocket> socket_ = GameSocket::createTcp();
    FrameReader reader_;
    std::string unsent_;
    std::map<uint32_t, std::vector<std::string>> bodies_;
    bool connected_ = false;
};
