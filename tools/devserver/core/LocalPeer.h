#pragma once

#include <memory>
#include <vector>

#include "devserver/core/Server.h"

namespace devserver {

/// A client inside the server's own process, without a socket: the other player of a test, or a crowd.
class LocalPeer {
public:
    explicit LocalPeer(Server& server);
    ~LocalPeer();

    /// Logs in as that role and enters the world, as its client would; to play another player beside the own.
    void play(Player& player);

    /// The request is answered before this returns.
    void send(const Message& request) { server_.dispatch(*session_, request); }

    /// The replies of that kind which have come since it was last asked for, oldest first.
    template <class Reply>
    std::vector<Reply> take() {
        std::vector<Reply> replies;
        for (const std::string& body : takeBodies(Reply::default_instance()))
            replies.emplace_back().ParseFromString(body);
        return replies;
    }

    bool isConnected() const { return session_ && !session_->isClosing(); }
    Session& session() const { return *session_; }
    /// Throws before the peer has a role.
    Player& player() const;

private:
    std::vector<std::string> takeBodies(const Message& prototype);

    Server& server_;
    Handle<Session> session_;
    std::map<uint32_t, std::vector<std::string>> bodies_;
};

}  // namespace devserver
