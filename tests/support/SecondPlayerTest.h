#pragma once

#include <optional>
#include <string>
#include <vector>

#include "devserver/domains/Accounts.h"
#include "support/SocketPeer.h"
#include "support/WorldTest.h"

/// A WorldTest with a second player of the same world, 路人甲, whom the test plays by a socket of his own: the
/// veteran is the client under test, the other speaks only messages.
class SecondPlayerTest : public WorldTest {
protected:
    /// Creates the other player's account and role, which a fixture may change before `joinOther`.
    devserver::Player& createOther() {
        other_ = &domain<devserver::Accounts>().create("other", {"路人甲"});
        return *other_;
    }
    /// Logs the other player in by the peer's socket and brings that role into the world.
    void joinOther() {
        peer_.emplace(server().port());
        joinWorld(*peer_, *other_);
    }

    /// The other player sends a request, given as Protocol Buffers text.
    template <class Request>
    void peerSends(const std::string& fields = "") {
        peer_->send(parse<Request>(fields));
    }
    /// What the other player has heard of that kind since last asked, oldest first, waiting for at least one.
    template <class Reply>
    std::vector<Reply> peerHears() {
        std::vector<Reply> heard;
        EXPECT_TRUE(advanceUntil([&] { return !(heard = peer_->template take<Reply>()).empty(); }, 5))
            << Reply::descriptor()->name();
        return heard;
    }
    /// The latest of those, or an empty reply when none came.
    template <class Reply>
    Reply awaitPeer() {
        const std::vector<Reply> heard = peerHears<Reply>();
        return heard.empty() ? Reply() : heard.back();
    }

    devserver::Player* other_ = nullptr;
    std::optional<SocketPeer> peer_;
};
